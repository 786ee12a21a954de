/*
 * Builds the esfit option table on top of the shared front-end rows and checks the parsed values
 * in two stages. refusal runs right after option parsing and tests only the signs of the counts
 * and the radius. populationRefusal can run only once the model gives the number of free fluxes,
 * and tests whether one generation fits in an int. It gets its parent count from parents, so the
 * -np default of 0 is resolved the same way wherever it is used.
 */
#include "esfit/esfitoptions.h"

#include <climits>
#include <sstream>

ArgTable esfitTable(EsfitOptions& o) {
  // Each row binds an option to a field of o, so o must outlive the returned table. The text after
  // the pointer is the row's default, and -np "0" stands for one parent per free flux. The two
  // flags take no value and write into int fields.
  return frontEndTable(
      o, {ArgRow::integer("-np", " number parents", &o.noOfParents, "0",
                          "\t\t\tnumber of parents (default: number of free fluxes)."),
          ArgRow::integer("-nc", " number childs", &o.noOfChilds, "2",
                          "\t\t\tnumber of childs per parent (default: 2)."),
          ArgRow::integer("-ng", " number generations", &o.noOfGenerations, "1000",
                          "\t\t\tnumber of generations (default: 1000)."),
          ArgRow::real("-vr", " variation radius", &o.variation, "0.1",
                       "\t\t\tvariation radius for childs (default: 0.1)."),
          ArgRow::flag("-dontAdaptVR", &o.dontAdaptVR,
                       "\t\t\t\t\tdo not adapt variation radius (default: adapt)."),
          ArgRow::flag("-logAllF", &o.logall, "\t\t\t\t\t1 -> log all residuum function calls.")});
}

std::string EsfitOptions::refusal(const char* program) const {
  // A refusal from the shared options is returned alone, so the esfit checks only see options that
  // the shared rows accept.
  const std::string shared = FrontEndOptions::refusal(program);
  if (!shared.empty()) return shared;
  // All four checks run, so several negative values give several lines. Zero passes every check,
  // and an empty result means the values are accepted.
  std::ostringstream err;
  if (noOfParents < 0)
    err << program << ": the number of parents (-np) must not be negative: " << noOfParents << "\n";
  if (noOfChilds < 0)
    err << program << ": the number of childs per parent (-nc) must not be negative: " << noOfChilds
        << "\n";
  if (noOfGenerations < 0)
    err << program << ": the number of generations (-ng) must not be negative: " << noOfGenerations
        << "\n";
  if (variation < 0)
    err << program << ": the variation radius (-vr) must not be negative: " << variation << "\n";
  return err.str();
}

int EsfitOptions::parents(int freeFluxes) const {
  return noOfParents == 0 ? freeFluxes : noOfParents;
}

std::string EsfitOptions::populationRefusal(const char* program, int freeFluxes) const {
  const int parentCount = parents(freeFluxes);
  // The product is tested by dividing, so it is never formed and cannot overflow. For example,
  // with nc 2, INT_MAX / 2 is 1073741823, so 1073741823 parents pass and 1073741824 are refused.
  // An nc of 0 makes no children and always passes, and the test also keeps the division from
  // dividing by zero.
  if (noOfChilds == 0 || parentCount <= INT_MAX / noOfChilds) return "";
  std::ostringstream err;
  err << program << ": " << parentCount << " parents with " << noOfChilds
      << " childs each make more childs than one generation can hold (" << INT_MAX << ")\n";
  return err.str();
}
