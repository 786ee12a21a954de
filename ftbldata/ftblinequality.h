#pragma once
// One row of the NET or XCH sub-block of INEQUALITIES. The row reads from
// left to right as VALUE COMP FORMULA; the comparison is kept as seen from
// the formula:
//
//   VALUE  COMP  FORMULA
//   0      <=    pyk              pyk >= 0    comparison() FTBL::GE
//   10     >=    out_ace+out_lac  ... <= 10   comparison() FTBL::LE
#include "ftbldata/ftblcomptype.h"
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/ftblformula.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLInequality : public FTBLEntryFrame {
 public:
  FTBLInequality() = default;
  // m is the row as a one-row matrix; label is INEQUALITIES>NET:INEQUALITY#i
  // or INEQUALITIES>XCH:INEQUALITY# i.
  FTBLInequality(const StringMatrix& m, String label, String& errors, String& warnings);

  double value() const;
  // GE for "<=", LE for ">=" (the relation of the formula to the value).
  FTBL::COMPTYPE comparison() const;
  const FTBLFormula& formula() const;

 private:
  // All three checks run: VALUE (SYN_0402), COMP (SYN_0403), FORMULA (SYN_0404).
  void checkSyntax(const StringMatrix& m, String label);
  // 1 when the whole text is a linear combination of flux names, with the
  // pattern of an equality's formula; 0 otherwise.
  static int formulaMatch(String text);

  // A row that failed its checks keeps the value 0, NA and an empty formula.
  double _value = 0.0;
  FTBL::COMPTYPE _comparison = FTBL::NA;
  FTBLFormula _formula;
};
