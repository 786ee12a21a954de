#pragma once
// The entries of an ISOTOPOMERS block, in the order written.
#include <ostream>
#include <vector>

#include "flxdata/flxerr.h"
#include "flxdata/flxims.h"
#include "string_gpp/String_gpp.h"

class FLXIsotopomers {
 public:
  FLXIsotopomers();
  FLXIsotopomers(String text, FLXError& err);

  const FLXIsoMeas& isoMeas(int i) const;
  int noOfIsotopomers() const { return static_cast<int>(_isotopomers.size()); }

  void printOut(std::ostream& os) const;

 private:
  std::vector<FLXIsoMeas> _isotopomers;
};
