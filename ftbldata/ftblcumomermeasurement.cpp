/*
 * Reads one cumomer measurement row. The value and deviation must be finite numbers, and the
 * constraint cell must be a sum of cumomer patterns. All three checks run and report their own
 * lines before any field is set. A row that fails any check keeps zero values and an empty
 * formula.
 */
#include "ftbldata/ftblcumomermeasurement.h"

#include <cstdlib>

#include "ftbldata/ftblnumber.h"
#include "string_gpp/Regex_gpp.h"

namespace {
// These are column positions after the name and group columns were removed.
const int kValue = 0;
const int kDeviation = 1;
const int kConstraints = 2;

// #[01x]+(\+#[01x]+)*
const Regex& cumomerSumPattern() {
  // Compiled once on first use and shared by every row.
  static const Regex rx("#[01x]+\\(\\+#[01x]+\\)*");
  return rx;
}
}  // namespace

FTBLCumomerMeasurement::FTBLCumomerMeasurement(const StringMatrix& m, String label, String& errors,
                                               String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  _blockName = label;
  // atof is reliable here because checkSyntax already required finite numbers.
  _value = std::atof(m(0, kValue).chars());
  _deviation = std::atof(m(0, kDeviation).chars());
  _formula = FTBLFormula(m(0, kConstraints));
}

void FTBLCumomerMeasurement::checkSyntax(const StringMatrix& m, String label) {
  if (!FTBLNumber::isFinite(m(0, kValue)))
    addError("0703", label, "VALUE", "VALUE must be a floating-point number.");
  if (!FTBLNumber::isFinite(m(0, kDeviation)))
    addError("0704", label, "DEVIATION", "DEVIATION must be a floating-point number.");
  const String sum = m(0, kConstraints);
  // For example, "#xx1+#x1x" passes, while "#xX1" fails because only lower-case x is allowed.
  if (!cumomerMatch(sum))
    addError("0705", label, "CUM_CONSTRAINTS",
             String("The expression of CUMOMER ") + sum +
                 " must match the regular expression #[01x]+(\\+#[01x]+)*.");
}

int FTBLCumomerMeasurement::cumomerMatch(String text) const {
  return text.matches(cumomerSumPattern()) ? 1 : 0;
}
