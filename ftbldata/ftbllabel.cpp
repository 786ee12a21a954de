/*
 * Reads one ISOTOPOMER VALUE row of a LABEL_INPUT metabolite. The two cells are checked and the
 * errors passed on. Only on success are the isotopomer text and its fraction, converted with atof,
 * stored.
 */
#include "ftbldata/ftbllabel.h"

#include <cstdlib>

#include "ftbldata/ftblnumber.h"
#include "string_gpp/Regex_gpp.h"

namespace {
const int kIsotopomer = 0;
const int kValue = 1;

const Regex& isotopomerPattern() {
  // Matches "#" and at least one 0 or 1, so "#100" passes and "#" or "#12" do not.
  static const Regex rx("#[01]+");
  return rx;
}
}  // namespace

FTBLLabel::FTBLLabel(const StringMatrix& m, String label, String& errors, String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  _blockName = label;
  _isotopomer = m(0, kIsotopomer);
  _value = std::atof(m(0, kValue).chars());
}

void FTBLLabel::checkSyntax(const StringMatrix& m, String label) {
  const String isotopomer = m(0, kIsotopomer);
  // Both checks always run, so one row can report 0603 and 0604 together.
  if (!isotopomerMatch(isotopomer))
    addError("0603", label, "ISOTOPOMER",
             String("The expression of ISOTOPOMER ") + isotopomer +
                 " must match the regular expression #[01]+.");
  if (!FTBLNumber::isFinite(m(0, kValue)))
    addError("0604", label, "VALUE", "VALUE must be a floating-point number.");
}

int FTBLLabel::isotopomerMatch(String text) const {
  return text.matches(isotopomerPattern()) ? 1 : 0;
}
