/*
 * Builds sqpfit's argument table from the shared front-end rows plus -m, -bootstrap and -logAllF,
 * and adds a refusal of a negative -m to the shared one.
 */
#include "sqpfit/sqpfitoptions.h"

#include <sstream>

ArgTable sqpfitTable(SqpfitOptions& o) {
  return frontEndTable(
      o, {ArgRow::integer("-m", " monte carlo", &o.montecarlo, "0",
                          "\t\t\tnumber of monte carlo games."),
          ArgRow::flag("-bootstrap", &o.bootstrap,
                       "\t\t\t\t\tvariates monte carlos around given measurements."),
          ArgRow::flag("-logAllF", &o.logall, "\t\t\t\t\t1 -> log all residuum function calls.")});
}

std::string SqpfitOptions::refusal(const char* program) const {
  const std::string shared = FrontEndOptions::refusal(program);
  // The shared refusal takes precedence, so a negative -m is reported only when the shared options
  // pass.
  if (!shared.empty() || montecarlo >= 0) return shared;
  std::ostringstream err;
  err << program << ": the number of monte carlo games (-m) must not be negative: " << montecarlo
      << "\n";
  return err.str();
}
