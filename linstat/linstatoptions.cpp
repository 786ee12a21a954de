/*
 * Builds the argument table of linstat, each row bound to a field of o: the shared front-end rows,
 * then -r and -s, then the shared alpha row.
 */
#include "linstat/linstatoptions.h"

// -r and -s get pointers to o's own fields, and "1" is the default text given for -s.
ArgTable linstatTable(LinstatOptions& o) {
  return ArgTable{
      frontEndRow(FrontEndRow::ModelFile, o),
      frontEndRow(FrontEndRow::FlxFormat, o),
      frontEndRow(FrontEndRow::OutputFlx, o),
      frontEndRow(FrontEndRow::OutputLog, o),
      frontEndRow(FrontEndRow::OutputDebug, o),
      ArgRow::text("-r", " Ref-Flx-filename", &o.RefFlxFileName, "",
                   "\t\t\tReference-FLX-File-name without .flx suffix for Group Scales."),
      ArgRow::integer(
          "-s", " stopFlag", &o.stopFlag, "1",
          "\t\t\t\tStop if System is rang deficient (1=on (default), 0=try it anyway)."),
      frontEndRow(FrontEndRow::Alpha, o),
  };
}
