/*
 * Checks one FLUX_MEASUREMENTS row. Only if the row passed does it keep the flux name and read
 * value and deviation with atof. A failed row keeps an empty name and zero values.
 */
#include "ftbldata/ftblfluxmeasurement.h"

#include <cstdlib>

#include "ftbldata/ftblframe.h"
#include "ftbldata/ftblnumber.h"

namespace {
const int kName = 0;
const int kValue = 1;
const int kDeviation = 2;
}  // namespace

FTBLFluxMeasurement::FTBLFluxMeasurement(const StringMatrix& m, String label, String& errors,
                                         String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  _blockName = label;
  _fluxName = m(0, kName);
  _value = std::atof(m(0, kValue).chars());
  _deviation = std::atof(m(0, kDeviation).chars());
}

void FTBLFluxMeasurement::checkSyntax(const StringMatrix& m, String label) {
  const String name = m(0, kName);
  if (name.length() == 0) {
    addError("0502", label, "FLUX_NAME", "In FLUX_NAME a flux name must be given.");
    // A nameless row is checked no further, so a bad VALUE or DEVIATION in it is not reported.
    return;
  }
  // Both number messages use this label, e.g. FLUX_MEASUREMENTS:FLUX_NAME#2=upt.
  const String named = FTBLFrame::withFirstCell(label, name);
  if (!FTBLNumber::isFinite(m(0, kValue)))
    addError("0503", named, "VALUE", "VALUE must be a floating-point number.");
  if (!FTBLNumber::isFinite(m(0, kDeviation)))
    addError("0504", named, "DEVIATION", "DEVIATION must be a floating-point number.");
}
