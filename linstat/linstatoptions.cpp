#include "linstat/linstatoptions.h"

ArgTable linstatTable(LinstatOptions& o) {
  return ArgTable{
      frontEndRow(0, o.fe),
      frontEndRow(1, o.fe),
      frontEndRow(2, o.fe),
      frontEndRow(3, o.fe),
      frontEndRow(4, o.fe),
      ArgRow::text("-r", " Ref-Flx-filename", &o.RefFlxFileName, "",
                   "\t\t\tReference-FLX-File-name without .flx suffix for Group Scales."),
      ArgRow::integer(
          "-s", " stopFlag", &o.stopFlag, "1",
          "\t\t\t\tStop if System is rang deficient (1=on (default), 0=try it anyway)."),
      frontEndRow(5, o.fe),
  };
}
