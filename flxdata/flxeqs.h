/*
 * Holds the parsed reactions in a vector that only the parsing constructor fills. Afterwards it is
 * read only through the bounds-checked equation(i) and noOfEquations.
 */
#pragma once
// The EQUATIONS section: the reactions in the order written.
#include <ostream>
#include <vector>

#include "flxdata/flxeq.h"
#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXEquations {
 public:
  FLXEquations();
  FLXEquations(String block, FLXError& err);

  const FLXEquation& equation(int i) const;
  int noOfEquations() const { return static_cast<int>(_equations.size()); }

  std::ostream& printOut(std::ostream& os) const;

 private:
  std::vector<FLXEquation> _equations;
};
