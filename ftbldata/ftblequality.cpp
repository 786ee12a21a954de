/*
 * Checks one equality row. Both cells are always checked. Only a row with no error gets its label,
 * its VALUE read with atof and its FORMULA parsed into factors and names.
 */
#include "ftbldata/ftblequality.h"

#include <cstdlib>
#include <string>

#include "ftbldata/ftblnumber.h"
#include "ftbldata/ftblpatterns.h"
#include "string_gpp/Regex_gpp.h"

namespace {
// Columns of an equality row.
const int kValue = 0;
const int kFormula = 1;

// Terms "[factor][*]name" joined by "+" or "-".
const Regex& formulaPattern() {
  // Every part of the number prefix is optional, so a bare name is also a term.
  static const std::string term = std::string("[0-9]*\\.?[0-9]*\\*?") + kFtblNameRegex;
  // The rest repeats sign-led terms, so a-1.28*b+3c matches as a, -1.28*b and +3c.
  static const Regex rx((term + "\\(\\(\\+\\|\\-\\)" + term + "\\)*").c_str());
  return rx;
}
}  // namespace

FTBLEquality::FTBLEquality(const StringMatrix& m, String label, String& errors, String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;

  _blockName = label;
  // VALUE has already passed the finite-number check before atof reads it.
  _value = std::atof(m(0, kValue).chars());
  _formula = FTBLFormula(m(0, kFormula));
}

void FTBLEquality::checkSyntax(const StringMatrix& m, String label) {
  if (!FTBLNumber::isFinite(m(0, kValue))) {
    addError("0302", label, "VALUE", "VALUE must be a floating-point number.");
  }
  if (formulaMatch(m(0, kFormula)) == 0) {
    addError("0303", label, "FORMULA",
             "FORMULA must be a linear combination of fluxes, e.g. a-1.28*b+3c.");
  }
}

int FTBLEquality::formulaMatch(String text) { return text.matches(formulaPattern()) != 0 ? 1 : 0; }

double FTBLEquality::value() const { return _value; }
const FTBLFormula& FTBLEquality::formula() const { return _formula; }
