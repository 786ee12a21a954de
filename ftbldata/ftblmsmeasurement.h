#pragma once
// FTBLMassSpectrometryMeasurement: one weight row of a MASS_SPECTROMETRY
// fragment, the measured value and deviation at one mass weight.
//
//   WEIGHT  VALUE  DEVIATION      (the name and fragment columns removed)
//   0       0.35   0.01
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLMassSpectrometryMeasurement : public FTBLEntryFrame {
 public:
  FTBLMassSpectrometryMeasurement() = default;
  // One row (WEIGHT, VALUE, DEVIATION), its label (...>FRACTION#j>WEIGHT#i),
  // and the caller's strings.
  FTBLMassSpectrometryMeasurement(const StringMatrix& m, String label, String& errors,
                                  String& warnings);

  // The WEIGHT read as a decimal number; a number above the largest unsigned
  // int reads as the largest unsigned int.
  unsigned int weight() const { return _weight; }
  double value() const { return _value; }
  double deviation() const { return _deviation; }

 private:
  // SYN_0904 when WEIGHT is not digits only (and nothing more); otherwise
  // SYN_0905 and SYN_0906, labelled with "=" and the WEIGHT cell, for a value
  // or deviation that is not a number. None of them has a column field.
  void checkSyntax(const StringMatrix& m, String label);

  unsigned int _weight = 0;
  double _value = 0.0;
  double _deviation = 0.0;
};
