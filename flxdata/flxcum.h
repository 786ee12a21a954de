/*
 * Holds the cumomer measurement groups of one block, inheriting the brace scanner privately and
 * giving read access to the groups by index.
 */
#pragma once
// The groups of a CUMOMERS block, in the order written.
#include <ostream>
#include <vector>

#include "flxdata/flxbrck.h"
#include "flxdata/flxcgp.h"
#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXCumomers : private FLXBracket {
 public:
  FLXCumomers();
  FLXCumomers(String text, FLXError& err);

  const FLXCumMeasGroup& cumMeasGroup(int i) const;
  int noOfCumMeasGroups() const { return static_cast<int>(_cumMeasGroups.size()); }

  void printOut(std::ostream& os) const;

 private:
  std::vector<FLXCumMeasGroup> _cumMeasGroups;
};
