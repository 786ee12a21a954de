/*
 * Builds tabtrans's option table from four shared front-end rows and derives names for output
 * files left empty.
 */
#include "tabtrans/tabtransoptions.h"

ArgTable tabtransTable(FrontEndOptions& o) {
  return ArgTable{frontEndRow(FrontEndRow::ModelFile, o), frontEndRow(FrontEndRow::OutputFlx, o),
                  frontEndRow(FrontEndRow::OutputLog, o), frontEndRow(FrontEndRow::OutputDebug, o)};
}

// Example: "" with "m.ftbl" and ".log" gives "m.ftbl.log".
String tabtransOutputName(const String& value, const String& ftblFileName, const char* suffix) {
  if (value.length() > 0) return value;
  return ftblFileName + suffix;
}
