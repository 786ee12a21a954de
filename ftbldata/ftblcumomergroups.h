#pragma once
// FTBLCumomerGroups: the cumomer groups of one LABEL_MEASUREMENTS metabolite,
// one per non-empty CUM_GROUP cell in row order. Rows above the first
// CUM_GROUP are dropped.
#include <vector>

#include "ftbldata/ftblcumomergroup.h"
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLCumomerGroups : public FTBLEntryFrame {
 public:
  FTBLCumomerGroups() = default;
  // The metabolite's rows without the name column, the metabolite's label
  // (with "=" and its name), and the caller's strings. Group g (from 1) is
  // labelled label + ">CUM_GROUP#" + g.
  FTBLCumomerGroups(const StringMatrix& m, String label, String& errors, String& warnings);

  int noOfGroups() const { return (int)_cumomerGroups.size(); }
  // Group i (from 0); i must be below noOfGroups().
  const FTBLCumomerGroup& cumomerGroup(unsigned int i) const;

 private:
  // Nothing to check.
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLCumomerGroup> _cumomerGroups;
};
