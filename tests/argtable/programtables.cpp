/*
 * Builds the esfit and linstat tables from the six shared front-end rows and each program's own
 * rows. Row order sets the order of the syntax line and the glossary. Every row stores a pointer
 * to a field of o, so o must outlive the table.
 */
#include "programtables.h"

ArgTable esfitTable(EsfitOptions& o) {
  // The esfit rows follow all six front-end rows. The default texts "0", "2", "1000" and "0.1" are
  // stored whenever these options are missing.
  return ArgTable{
      frontEndRow(0, o.fe),
      frontEndRow(1, o.fe),
      frontEndRow(2, o.fe),
      frontEndRow(3, o.fe),
      frontEndRow(4, o.fe),
      frontEndRow(5, o.fe),
      ArgRow::integer("-np", " number parents", &o.noOfParents, "0",
                      "\t\t\tnumber of parents (default: number of free fluxes)."),
      ArgRow::integer("-nc", " number childs", &o.noOfChilds, "2",
                      "\t\t\tnumber of childs per parent (default: 2)."),
      ArgRow::integer("-ng", " number generations", &o.noOfGenerations, "1000",
                      "\t\t\tnumber of generations (default: 1000)."),
      ArgRow::real("-vr", " variation radius", &o.variation, "0.1",
                   "\t\t\tvariation radius for childs (default: 0.1)."),
      ArgRow::flag("-dontAdaptVR", &o.dontAdaptVR,
                   "\t\t\t\t\tdo not adapt variation radius (default: adapt)."),
      ArgRow::flag("-logAllF", &o.logall, "\t\t\t\t\t1 -> log all residuum function calls."),
  };
}

ArgTable linstatTable(LinstatOptions& o) {
  // Front-end row 5, the -a alpha row, is placed after -r and -s so that the usage text ends with
  // [-a alpha].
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
