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

ArgTable esfitTable(EsfitOptions& o) {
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
