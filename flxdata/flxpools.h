#pragma once
// The POOLS section: one item per metabolite pool, in the order written; two
// items of one name are both kept.
#include <ostream>
#include <vector>

#include "flxdata/flxbrck.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxmeta.h"
#include "string_gpp/String_gpp.h"

class FLXPools : private FLXBracket {
 public:
  FLXPools();
  FLXPools(String text, FLXError& err);

  const FLXMetabolite& metabolite(int i) const;
  int noOfMetabolites() const { return static_cast<int>(_metabolites.size()); }

  void printOut(std::ostream& os) const;

 private:
  std::vector<FLXMetabolite> _metabolites;
};
