#pragma once
// One row of the NET or XCH sub-block of FLUXES: whether the flux is free,
// constrained or dependent, its value, its weight in the experimental design
// and, for a free flux, an optional range (lower bound, increment, upper bound).
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLIndependentFlux : public FTBLEntryFrame {
 public:
  FTBLIndependentFlux() = default;
  // m is the row as a one-row matrix; label is FLUXES>NET:NAME#i (or >XCH).
  FTBLIndependentFlux(const StringMatrix& m, String label, String& errors, String& warnings);

  const String& fluxName() const;
  double value() const;
  const String& fluxFlag() const;
  double weightInED() const;
  double lowerBound() const;
  double upperBound() const;
  // Step width (stepFlag 1) or number of steps (stepFlag 2); stepFlag 0: no range.
  double step() const;
  int stepFlag() const;

 private:
  void checkSyntax(const StringMatrix& m, String label);

  // A row that failed its checks keeps 0 in every number; a row without a
  // range keeps 0 in the range fields.
  double _value = 0.0;
  String _fluxName;
  String _fluxFlag;
  double _weightInED = 0.0;
  double _lowerBound = 0.0;
  double _upperBound = 0.0;
  double _step = 0.0;
  int _stepFlag = 0;
};
