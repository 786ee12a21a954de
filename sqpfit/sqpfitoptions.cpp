#include "sqpfit/sqpfitoptions.h"

#include <ostream>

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

bool sqpfitOptionsUsable(const SqpfitOptions& o, std::ostream& err) {
  if (o.montecarlo >= 0) return true;
  err << "sqpfit: the number of monte carlo games (-m) must not be negative: " << o.montecarlo
      << "\n";
  return false;
}
