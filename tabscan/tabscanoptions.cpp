/*
 * Builds tabscan's option table, with four text rows that store into the caller's TabscanOptions,
 * and turns the output rows' value "default" into names derived from the FTBL file.
 */
#include "tabscan/tabscanoptions.h"

#include "argtable/argrow.h"

ArgTable tabscanTable(TabscanOptions& o) {
  // Each row gets the address of one field of o.
  return ArgTable{
      ArgRow::text("-f ", "FTBL-filename", &o.FTBLFileName, ArgRow::REQUIRED,
                   "\t This FTBL-file, which should be analysed"),
      ArgRow::text("-e ", "ERROR-filename", &o.ERRFileName, "default",
                   "\t This file contains the error messages (default: FTBL-filename.error) "),
      ArgRow::text("-w ", "WARNING-filename", &o.WARFileName, "default",
                   "\t This file contains the warning messages (default: FTBL-filename.warning) "),
      ArgRow::text("-b ", "BLK-filename", &o.BLKFileName, "default",
                   "\t This file containts block informations (default: FTBL-filename.blk)"),
  };
}

// Example: "default" with "a.ftbl" and ".error" gives "a.ftbl.error"; any other value, even an
// empty one, is returned unchanged.
String outputFileName(const String& value, const String& ftblFileName, const char* suffix) {
  if (value == "default") return ftblFileName + suffix;
  return value;
}
