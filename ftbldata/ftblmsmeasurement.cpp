/*
 * Reads one weight row of a fragment. The check runs first. Only when it passes are WEIGHT, VALUE
 * and DEVIATION converted to numbers.
 */
#include "ftbldata/ftblmsmeasurement.h"

#include <climits>
#include <cstdlib>

#include "ftbldata/ftbldigits.h"
#include "ftbldata/ftblnumber.h"

namespace {
// Column positions after the name and fragment columns have been removed.
const int kWeight = 0;
const int kValue = 1;
const int kDeviation = 2;
}  // namespace

FTBLMassSpectrometryMeasurement::FTBLMassSpectrometryMeasurement(const StringMatrix& m,
                                                                 String label, String& errors,
                                                                 String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  _blockName = label;
  // A weight too large for unsigned int is held at UINT_MAX.
  _weight = (unsigned int)FTBLDigits::value(m(0, kWeight), UINT_MAX);
  // The check has already proved the cell a finite number, so atof's silent zero on bad text
  // cannot occur here.
  _value = std::atof(m(0, kValue).chars());
  _deviation = std::atof(m(0, kDeviation).chars());
}

void FTBLMassSpectrometryMeasurement::checkSyntax(const StringMatrix& m, String label) {
  const String weight = m(0, kWeight);
  // A bad WEIGHT stops the check. VALUE and DEVIATION go unchecked, because their messages name
  // the weight. With WEIGHT 2 a message reads "SYN_0905:<label>=2:VALUE ...".
  if (!FTBLDigits::isDigits(weight)) {
    _errorMessages += String("SYN_0904:") + label + ":WEIGHT must be an integer number.\n";
    return;
  }
  if (!FTBLNumber::isFinite(m(0, kValue)))
    _errorMessages +=
        String("SYN_0905:") + label + "=" + weight + ":VALUE must be a floating-point number.\n";
  if (!FTBLNumber::isFinite(m(0, kDeviation)))
    _errorMessages += String("SYN_0906:") + label + "=" + weight +
                      ":DEVIATION must be a floating-point number.\n";
}
