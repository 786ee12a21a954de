/*
 * Builds one mass-spectrometry fragment. Its FRAGMENT cell is checked against an atom-list
 * pattern, and a failure stops the build. Otherwise the cell is kept as written and the block name
 * is extended with it. Each row, without the FRAGMENT column, then becomes one weight row.
 */
#include "ftbldata/ftblmsfraction.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"
#include "string_gpp/Regex_gpp.h"

namespace {
// ([0-9]|([0-9]~[0-9]))(,([0-9]|([0-9]~[0-9])))*
const Regex& atomListPattern() {
  // Written in escaped syntax, where \( groups and \| separates alternatives. Each item is one
  // digit or digit~digit, so "1~2,4" matches and "12" does not.
  static const Regex rx("\\([0-9]\\|\\([0-9]~[0-9]\\)\\)\\(,\\([0-9]\\|\\([0-9]~[0-9]\\)\\)\\)*");
  return rx;
}
}  // namespace

FTBLMassSpectrometryFraction::FTBLMassSpectrometryFraction(const StringMatrix& m, String label,
                                                           String& errors, String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  _fraction = m(0, 0);
  // From here on the fragment's messages carry "=" and its atom list.
  _blockName = FTBLFrame::withFirstCell(label, _fraction);
  // Column 1 on is WEIGHT, VALUE, DEVIATION, as the weight rows expect.
  FTBLFrame::buildNestedRows(m, 1, label, "WEIGHT", _massSpectrometryMeasurements, errors,
                             warnings);
}

const FTBLMassSpectrometryMeasurement& FTBLMassSpectrometryFraction::massSpectrometryMeasurement(
    unsigned int i) const {
  FLUX_CHECK(i < _massSpectrometryMeasurements.size());
  return _massSpectrometryMeasurements[i];
}

void FTBLMassSpectrometryFraction::checkSyntax(const StringMatrix& m, String label) {
  // Only the cell in row 0 is tested. The message names FRACTION even when the header reads
  // FRAGMENT.
  if (!m(0, 0).matches(atomListPattern()))
    addError("0903", label, "FRACTION",
             "FRACTION must match the regular expression "
             "([0-9]|([0-9]~[0-9]))(,([0-9]|([0-9]~[0-9])))*.");
}
