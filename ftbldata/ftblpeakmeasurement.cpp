/*
 * Reads one peak row of nine cells. checkSyntax rejects each cell that is not empty, "-" or a
 * finite number, and only a row that passes has its five values copied and its four deviations
 * derived. The kColumns table pairs each column with its message code, name and text, so one loop
 * checks all cells. value() and deviation() then hand out the stored texts by index.
 */
#include "ftbldata/ftblpeakmeasurement.h"

#include "ftbldata/ftblnumber.h"
#include "misc/check.h"

namespace {
// Columns of the nine cells.
const int kValueS = 0;
const int kValueDminus = 1;
const int kValueDplus = 2;
const int kValueDD = 3;
const int kValueT = 4;
const int kDeviationS = 5;
const int kDeviationDminus = 6;
const int kDeviationDplus = 7;
const int kDeviationDDT = 8;
// kCells bounds both the check loop and kColumns, whose entries must stay in the same column order
// as the indices above.
const int kCells = 9;

struct Column {
  const char* code;
  const char* name;
  const char* text;
};

const Column kColumns[kCells] = {
    {"0804", "VALUE_S", "VALUE_S must be a floating-point number, - or must be empty."},
    {"0805", "VALUE_D-", "VALUE_D- must be a floating-point number, - or must be empty."},
    {"0806", "VALUE_D+", "VALUE_D+ must be a floating-point number, - or must be empty."},
    {"0807", "VALUE_DD", "VALUE_DD must be a floating-point number, - or must be empty."},
    {"0808", "VALUE_T", "VALUE_T must be a floating-point number, - or must be empty."},
    {"0809", "DEVIATION_S", "DEVIATION_S must be a floating-point number or must be empty."},
    {"0810", "DEVIATION_D-", "DEVIATION_D- must be a floating-point number or must be empty."},
    {"0811", "DEVIATION_D+", "DEVIATION_D+ must be a floating-point number or must be empty."},
    {"0812", "DEVIATION_DD/T", "DEVIATION_DD/T must be a floating-point number or must be empty."},
};

bool isEmptyDashOrNumber(const String& cell) {
  return cell.length() == 0 || cell == "-" || FTBLNumber::isFinite(cell);
}

// A value is given when its cell is neither empty nor "-".
bool isGiven(const String& cell) { return cell.length() != 0 && cell != "-"; }

// The own deviation cell, else the row's default deviation when the value is
// given, else "".
String deviationFor(const String& own, bool given, const String& fallback) {
  // A cell of its own wins even when its value is not given; e.g. DEVIATION_D- 0.02 with VALUE_D-
  // "-" still gives "0.02".
  if (own.length() != 0) return own;
  return given ? fallback : String();
}
}  // namespace

FTBLPeakMeasurement::FTBLPeakMeasurement(const StringMatrix& m, String label, String& errors,
                                         String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  // After a failed check both vectors stay empty, so value() and deviation() then accept no index
  // at all.
  if (!ownCheckPassed()) return;
  _blockName = label;
  for (int c = kValueS; c <= kValueT; ++c) _values.push_back(m(0, c));
  const String deviationS = m(0, kDeviationS);
  _deviations.push_back(deviationS);
  _deviations.push_back(
      deviationFor(m(0, kDeviationDminus), isGiven(m(0, kValueDminus)), deviationS));
  _deviations.push_back(
      deviationFor(m(0, kDeviationDplus), isGiven(m(0, kValueDplus)), deviationS));
  // One deviation serves VALUE_DD and VALUE_T together; e.g. VALUE_DD empty, VALUE_T 0.4,
  // DEVIATION_DD/T empty and DEVIATION_S 0.01 gives 0.01.
  _deviations.push_back(deviationFor(
      m(0, kDeviationDDT), isGiven(m(0, kValueDD)) || isGiven(m(0, kValueT)), deviationS));
}

const String& FTBLPeakMeasurement::value(unsigned int i) const {
  FLUX_CHECK(i < _values.size());
  return _values[i];
}

const String& FTBLPeakMeasurement::deviation(unsigned int i) const {
  FLUX_CHECK(i < _deviations.size());
  return _deviations[i];
}

void FTBLPeakMeasurement::checkSyntax(const StringMatrix& m, String label) {
  // Each failing cell adds its own line, so a row with three bad cells reports three codes in
  // column order.
  for (int c = 0; c < kCells; ++c)
    if (!isEmptyDashOrNumber(m(0, c)))
      addError(kColumns[c].code, label, kColumns[c].name, kColumns[c].text);
}
