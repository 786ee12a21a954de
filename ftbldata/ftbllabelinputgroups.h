#pragma once
// FTBLLabelInputGroups: the list of label input groups of one LABEL_INPUT
// metabolite. A metabolite's rows form exactly one group; the list level is
// kept because the checker and the FLX writer walk it.
#include <vector>

#include "ftbldata/ftblentryframe.h"
#include "ftbldata/ftbllabelinputgroup.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLLabelInputGroups : public FTBLEntryFrame {
 public:
  FTBLLabelInputGroups() = default;
  // The metabolite's rows without the name column, the metabolite's label
  // (with "=" and its name), and the caller's strings.
  FTBLLabelInputGroups(const StringMatrix& m, String label, String& errors, String& warnings);

  int noOfGroups() const { return (int)_labelInputGroups.size(); }
  // Group i (from 0); i must be below noOfGroups().
  const FTBLLabelInputGroup& labelInputGroup(unsigned int i) const;

 private:
  // Nothing to check.
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLLabelInputGroup> _labelInputGroups;
};
