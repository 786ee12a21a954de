#pragma once
// FTBLLabelInputGroup: the isotopomer rows of one LABEL_INPUT metabolite, one
// FTBLLabel per row in row order, the row that carries the name first.
#include <vector>

#include "ftbldata/ftblentryframe.h"
#include "ftbldata/ftbllabel.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLLabelInputGroup : public FTBLEntryFrame {
 public:
  FTBLLabelInputGroup() = default;
  // The metabolite's rows without the name column, the metabolite's label,
  // and the caller's strings. Row j (from 1) is labelled label + ">LABEL#" + j.
  FTBLLabelInputGroup(const StringMatrix& m, String label, String& errors, String& warnings);

  int noOfLabels() const { return (int)_labels.size(); }
  // Row i (from 0); i must be below noOfLabels().
  const FTBLLabel& label(unsigned int i) const;

 private:
  // Nothing to check.
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLLabel> _labels;
};
