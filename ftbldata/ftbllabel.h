#pragma once
// FTBLLabel: one row of a LABEL_INPUT metabolite, the fraction of one
// isotopomer of an input substrate.
//
//   ISOTOPOMER  VALUE        (the metabolite's name column removed)
//   #100        0.5
//
// The isotopomer is "#" followed by zeros and ones; the value is a number. Its
// length against the metabolite's atoms and its range are checked later.
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLLabel : public FTBLEntryFrame {
 public:
  FTBLLabel() = default;
  // One row (ISOTOPOMER, VALUE), its label, and the caller's strings.
  FTBLLabel(const StringMatrix& m, String label, String& errors, String& warnings);

  double value() const { return _value; }
  const String& isotopomer() const { return _isotopomer; }

 private:
  // SYN_0603 for an isotopomer that is not "#" and zeros and ones, then
  // SYN_0604 for a value that is not a number.
  void checkSyntax(const StringMatrix& m, String label);
  // 1 when the whole text is "#" followed by at least one 0 or 1, else 0.
  int isotopomerMatch(String text) const;

  double _value = 0.0;
  String _isotopomer;
};
