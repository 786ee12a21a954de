/*
 * Reads one row of a FLUXES NET or XCH sub-block into an FTBLIndependentFlux. The constructor
 * first runs checkSyntax, which records coded errors with addError, then hands them to the
 * caller's strings with passOn. Only if the row's own checks passed are the cells converted with
 * atof into the name, flag, value, weight and optional range. The column constants follow the
 * header order NAME, FCD, VALUE(F/C), ED_WEIGHT, LOW(F), INC(F), UP(F).
 */
#include "ftbldata/ftblindepflux.h"

#include <cstdlib>

#include "ftbldata/ftblframe.h"
#include "ftbldata/ftblnumber.h"
#include "string_gpp/Regex_gpp.h"

namespace {
// Columns of a flux row.
const int kName = 0;
const int kFcd = 1;
const int kValue = 2;
const int kWeight = 3;
const int kLow = 4;
const int kInc = 5;
const int kUp = 6;

// "#" and a number of steps.
const Regex& stepCountPattern() {
  // An INC written as "#" and digits, such as "#20", gives a number of steps instead of a step
  // width.
  static const Regex rx("#[0-9]+");
  return rx;
}

bool isDouble(const String& cell) { return FTBLNumber::isFinite(cell); }

// Exactly one of F, C, D in either case.
bool isFcd(const String& cell) {
  if (cell.length() != 1) return false;
  switch (cell[0]) {
    case 'F':
    case 'f':
    case 'C':
    case 'c':
    case 'D':
    case 'd':
      return true;
    default:
      return false;
  }
}
}  // namespace

FTBLIndependentFlux::FTBLIndependentFlux(const StringMatrix& m, String label, String& errors,
                                         String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;

  _blockName = label;
  _fluxName = m(0, kName);
  _fluxFlag = m(0, kFcd);
  // A dependent flux may leave its value empty or write anything: atof gives 0.
  _value = std::atof(m(0, kValue).chars());
  const String weight = m(0, kWeight);
  // An empty ED_WEIGHT counts as weight 1; a written weight has already passed the number check.
  _weightInED = weight.length() == 0 ? 1.0 : std::atof(weight.chars());
  const String low = m(0, kLow);
  // The range is read only when LOW is written, and then INC and UP were checked too, so stepFlag
  // ends as 1 or 2. For example, INC "0.1" gives stepFlag 1 and step 0.1, while "#20" gives
  // stepFlag 2 and step 20.
  if (low.length() != 0) {
    const String inc = m(0, kInc);
    if (inc[0] == '#') {
      _stepFlag = 2;
      // Skipping the "#" turns "#20" into 20.
      _step = std::atof(inc.chars() + 1);
    } else {
      _stepFlag = 1;
      _step = std::atof(inc.chars());
    }
    _lowerBound = std::atof(low.chars());
    _upperBound = std::atof(m(0, kUp).chars());
  }
}

// All checks after the name run, in column order; each writes at most one line.
void FTBLIndependentFlux::checkSyntax(const StringMatrix& m, String label) {
  const String name = m(0, kName);
  if (name.length() == 0) {
    addError("0202", label, "NAME", "In NAME the Flux name is missing.");
    return;
  }
  const String where = FTBLFrame::withFirstCell(label, name);
  const String fcd = m(0, kFcd);
  if (label.contains("NET") && !isFcd(fcd)) {
    addError("0203", where, "FCD", "The entry of FCD must be F, C or D.");
  }
  if (label.contains("XCH") && !isFcd(fcd)) {
    addError("0204", where, "FCD", "The entry of FC must be either F, C or D.");
  }
  // VALUE must be a number only for F and C rows; a D row may leave it empty or write anything.
  if (fcd[0] != 'd' && fcd[0] != 'D' && !isDouble(m(0, kValue))) {
    addError("0205", where, "VALUE(F/C)", "VALUE must be a floating-point number.");
  }
  const String low = m(0, kLow);
  const String inc = m(0, kInc);
  const String up = m(0, kUp);
  // Writing any one of LOW, INC and UP is enough to check all three, including those left empty.
  if (low.length() != 0 || inc.length() != 0 || up.length() != 0) {
    if (!isDouble(low)) {
      addError("0206", where, "LOW(F)", "LOW must be a floating-point number.");
    }
    if (!isDouble(inc) && inc.matches(stepCountPattern()) == 0) {
      addError("0207", where, "INC(F)",
               "INC muste be a floating-point number or have to match the regular expression "
               "#[0-9]*.");
    }
    if (!isDouble(up)) {
      addError("0208", where, "UP(F)", "UP must be a floating-point number.");
    }
  }
  const String weight = m(0, kWeight);
  // An empty weight is allowed here and read as 1 by the constructor.
  if (weight.length() != 0 && !isDouble(weight)) {
    addError("0215", where, "ED_WEIGHT",
             "Experimental Design WEIGHT must be a floating-point number.");
  }
}

const String& FTBLIndependentFlux::fluxName() const { return _fluxName; }
double FTBLIndependentFlux::value() const { return _value; }
const String& FTBLIndependentFlux::fluxFlag() const { return _fluxFlag; }
double FTBLIndependentFlux::weightInED() const { return _weightInED; }
double FTBLIndependentFlux::lowerBound() const { return _lowerBound; }
double FTBLIndependentFlux::upperBound() const { return _upperBound; }
double FTBLIndependentFlux::step() const { return _step; }
int FTBLIndependentFlux::stepFlag() const { return _stepFlag; }
