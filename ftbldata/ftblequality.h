#pragma once
// One row of the NET or XCH sub-block of EQUALITIES: a linear combination of
// fluxes, the FORMULA, equals a number, the VALUE.
//
//   VALUE  FORMULA
//   1.5    out_ace+0.5*out_lac
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/ftblformula.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLEquality : public FTBLEntryFrame {
 public:
  FTBLEquality() = default;
  // m is the row as a one-row matrix; label is EQUALITIES>NET:EQUALITY#i (or >XCH).
  FTBLEquality(const StringMatrix& m, String label, String& errors, String& warnings);

  double value() const;
  const FTBLFormula& formula() const;

 private:
  // The inequality rows accept the same formulas.
  friend class FTBLInequality;

  // Both checks run: VALUE (SYN_0302), then FORMULA (SYN_0303).
  void checkSyntax(const StringMatrix& m, String label);
  // 1 when the whole text is a linear combination of flux names: terms of an
  // optional factor, an optional "*" and a name that begins with a letter; the
  // first term without a sign, every further one led by "+" or "-". No blank,
  // no leading sign, no exponent. 0 otherwise.
  static int formulaMatch(String text);

  // A row that failed its checks keeps the value 0 and an empty formula.
  double _value = 0.0;
  FTBLFormula _formula;
};
