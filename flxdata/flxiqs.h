#pragma once
// The INEQUALITIES sub-block of a flux section: linear inequalities in the order written.
#include <ostream>
#include <vector>

#include "flxdata/flxerr.h"
#include "flxdata/flxiq.h"
#include "string_gpp/String_gpp.h"

class FLXInequalities {
 public:
  FLXInequalities();
  // Parses the items of the sub-block text (between its braces).
  FLXInequalities(const String& text, FLXError& err);

  const FLXInequality& inequality(int i) const;
  int noOfInequalities() const;

  void printOut(std::ostream& os) const;

 private:
  std::vector<FLXInequality> _inequalities;
};
