#include "programtables.h"

ArgTable sqpfitTable(SqpfitOptions& o) {
  return ArgTable{
      frontEndRow(0, o.fe),
      frontEndRow(1, o.fe),
      frontEndRow(2, o.fe),
      frontEndRow(3, o.fe),
      frontEndRow(4, o.fe),
      frontEndRow(5, o.fe),
      ArgRow::integer("-m", " monte carlo", &o.montecarlo, "0",
                      "\t\t\tnumber of monte carlo games."),
      ArgRow::flag("-bootstrap", &o.bootstrap,
                   "\t\t\t\t\tvariates monte carlos around given measurements."),
      ArgRow::flag("-logAllF", &o.logall, "\t\t\t\t\t1 -> log all residuum function calls."),
  };
}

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
