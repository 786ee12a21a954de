#pragma once
// FTBLCumomerMeasurement: one row of a LABEL_MEASUREMENTS cumomer group, a
// measured value, its deviation and the cumomer sum it measures.
//
//   VALUE  DEVIATION  CUM_CONSTRAINTS    (name and group columns removed)
//   0.5    0.02       #xx1+#x1x
//
// A cumomer sum is one or more patterns joined by "+", each "#" followed by
// 0, 1 or x (lower case only) per atom position; it becomes a formula with
// one term of factor 1 per pattern.
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/ftblformula.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLCumomerMeasurement : public FTBLEntryFrame {
 public:
  FTBLCumomerMeasurement() = default;
  // One row (VALUE, DEVIATION, CUM_CONSTRAINTS), its label, and the caller's
  // strings.
  FTBLCumomerMeasurement(const StringMatrix& m, String label, String& errors, String& warnings);

  double value() const { return _value; }
  double deviation() const { return _deviation; }
  const FTBLFormula& formula() const { return _formula; }

 private:
  // SYN_0703, SYN_0704 for a value or deviation that is not a number, then
  // SYN_0705 for a cell that is not a cumomer sum; all three always run.
  void checkSyntax(const StringMatrix& m, String label);
  // 1 when the whole text is a cumomer sum, else 0.
  int cumomerMatch(String text) const;

  double _value = 0.0;
  double _deviation = 0.0;
  FTBLFormula _formula;
};
