/*
 * Reads one VALUE COMP FORMULA row of an INEQUALITIES sub-block. checkSyntax checks all three
 * cells and records any error. passOn forwards these errors, and only a row that passed every
 * check is converted. The comparison is then flipped so that it reads from the formula's side, and
 * the formula text is parsed into an FTBLFormula.
 */
#include "ftbldata/ftblinequality.h"

#include <cstdlib>

#include "ftbldata/ftblequality.h"
#include "ftbldata/ftblnumber.h"

namespace {
// Columns of an inequality row.
const int kValue = 0;
const int kComp = 1;
const int kFormula = 2;
}  // namespace

FTBLInequality::FTBLInequality(const StringMatrix& m, String label, String& errors,
                               String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;

  _blockName = label;
  _value = std::atof(m(0, kValue).chars());
  // VALUE <= FORMULA: the formula is at least the value.
  const String comp = m(0, kComp);
  // The relation is turned around: "<=" stores GE, because VALUE <= FORMULA means FORMULA >=
  // VALUE. So "10 >= out_ace" stores LE.
  if (comp == "<=") {
    _comparison = FTBL::GE;
  } else if (comp == ">=") {
    _comparison = FTBL::LE;
  } else {
    // Any other text leaves NA, the same as a row that failed its checks.
    _comparison = FTBL::NA;
  }
  _formula = FTBLFormula(m(0, kFormula));
}

void FTBLInequality::checkSyntax(const StringMatrix& m, String label) {
  if (!FTBLNumber::isFinite(m(0, kValue))) {
    addError("0402", label, "VALUE", "VALUE must be a floating-point number.");
  }
  const String comp = m(0, kComp);
  if (comp != ">=" && comp != "<=") {
    addError("0403", label, "COMP", "The entry of COMP must be either >= or <=.");
  }
  // Using the equality's pattern means that both blocks accept the same linear combinations of
  // fluxes.
  if (formulaMatch(m(0, kFormula)) == 0) {
    addError("0404", label, "FORMULA",
             "FORMULA must be a linear combination of fluxes, e.g. a-1.28*b+3c..");
  }
}

// Delegates to FTBLEquality so that there is one definition of a valid formula.
int FTBLInequality::formulaMatch(String text) { return FTBLEquality::formulaMatch(text); }

double FTBLInequality::value() const { return _value; }
FTBL::COMPTYPE FTBLInequality::comparison() const { return _comparison; }
const FTBLFormula& FTBLInequality::formula() const { return _formula; }
