#pragma once
// FTBLLabelMeasurementMetabolite: one measured metabolite of the
// LABEL_MEASUREMENTS block, the row that carries its name and the rows after
// it up to the next name.
#include "ftbldata/ftblcumomergroups.h"
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLLabelMeasurementMetabolite : public FTBLEntryFrame {
 public:
  FTBLLabelMeasurementMetabolite() = default;
  // The metabolite's rows over all columns of the block, its label
  // (LABEL_MEASUREMENTS:METABOLITE#k), and the caller's strings. Its own label
  // becomes label + "=" + the name.
  FTBLLabelMeasurementMetabolite(const StringMatrix& m, String label, String& errors,
                                 String& warnings);

  const FTBLCumomerGroups& cumomerGroups() const { return _cumomerGroups; }
  const String& metaName() const { return _metaName; }

 private:
  // Nothing to check: the name cell that opened the metabolite is not empty.
  void checkSyntax(const StringMatrix& m, String label);

  FTBLCumomerGroups _cumomerGroups;
  String _metaName;
};
