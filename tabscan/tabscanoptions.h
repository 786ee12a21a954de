#pragma once
// The command line of tabscan: four tagged text rows.
//
//   tabscan -f FTBL-filename [-e ERROR-filename] [-w WARNING-filename] [-b BLK-filename]
//
// Every tag ends with a blank (the value is the next word of the command
// line), and the FTBL file is tagged too. The three output rows default to
// the word "default", which stands for the FTBL file name with ".error",
// ".warning" or ".blk" appended (outputFileName).
#include "argtable/argtable.h"
#include "string_gpp/String_gpp.h"

struct TabscanOptions {
  String FTBLFileName;  // -f, the FTBL file to analyse
  String ERRFileName;   // -e, the error file
  String WARFileName;   // -w, the warning file
  String BLKFileName;   // -b, the block-information file
};

ArgTable tabscanTable(TabscanOptions& o);

// The name of an output file: value, or, when value is exactly "default",
// the FTBL file name with suffix appended.
String outputFileName(const String& value, const String& ftblFileName, const char* suffix);
