#pragma once
// FTBLLabelInputMetabolite: one input substrate of the LABEL_INPUT block, the
// row that carries its name and the rows after it up to the next name.
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/ftbllabelinputgroups.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLLabelInputMetabolite : public FTBLEntryFrame {
 public:
  FTBLLabelInputMetabolite() = default;
  // The metabolite's rows over all columns of the block, its label
  // (LABEL_INPUT:METABOLITE#k), and the caller's strings. Its own label
  // becomes label + "=" + the name.
  FTBLLabelInputMetabolite(const StringMatrix& m, String label, String& errors, String& warnings);

  const FTBLLabelInputGroups& labelInputGroups() const { return _labelInputGroups; }
  const String& metaName() const { return _metaName; }

 private:
  // Nothing to check: the name cell that opened the metabolite is not empty.
  void checkSyntax(const StringMatrix& m, String label);

  FTBLLabelInputGroups _labelInputGroups;
  String _metaName;
};
