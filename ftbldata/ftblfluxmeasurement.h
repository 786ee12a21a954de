#pragma once
// FTBLFluxMeasurement: one row of the FLUX_MEASUREMENTS block, a flux that was
// measured directly, with its value and standard deviation.
//
//   FLUX_NAME  VALUE  DEVIATION
//   upt        1.0    0.05
//
// The row's label (FLUX_MEASUREMENTS:FLUX_NAME#i) does not hold the flux name;
// the messages about VALUE and DEVIATION add "=" and the name.
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLFluxMeasurement : public FTBLEntryFrame {
 public:
  FTBLFluxMeasurement() = default;
  // One row (FLUX_NAME, VALUE, DEVIATION), its label, and the caller's strings.
  FTBLFluxMeasurement(const StringMatrix& m, String label, String& errors, String& warnings);

  const String& fluxName() const { return _fluxName; }
  double value() const { return _value; }
  double deviation() const { return _deviation; }

 private:
  // SYN_0502 for an empty name (and nothing more); otherwise SYN_0503 and
  // SYN_0504 for a value or deviation that is not a number.
  void checkSyntax(const StringMatrix& m, String label);

  double _value = 0.0;
  double _deviation = 0.0;
  String _fluxName;
};
