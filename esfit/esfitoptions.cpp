#include "esfit/esfitoptions.h"

#include <climits>
#include <ostream>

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

bool esfitOptionsUsable(const EsfitOptions& o, std::ostream& err) {
  bool usable = true;
  if (o.noOfParents < 0) {
    err << "esfit: the number of parents (-np) must not be negative: " << o.noOfParents << "\n";
    usable = false;
  }
  if (o.noOfChilds < 0) {
    err << "esfit: the number of childs per parent (-nc) must not be negative: " << o.noOfChilds
        << "\n";
    usable = false;
  }
  if (o.noOfGenerations < 0) {
    err << "esfit: the number of generations (-ng) must not be negative: " << o.noOfGenerations
        << "\n";
    usable = false;
  }
  if (o.variation < 0) {
    err << "esfit: the variation radius (-vr) must not be negative: " << o.variation << "\n";
    usable = false;
  }
  return usable;
}

bool esfitPopulationFits(int parents, int childs, std::ostream& err) {
  if (childs == 0 || parents <= INT_MAX / childs) return true;
  err << "esfit: " << parents << " parents with " << childs
      << " childs each make more childs than one generation can hold (" << INT_MAX << ")\n";
  return false;
}
