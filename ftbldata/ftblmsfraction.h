#pragma once
// FTBLMassSpectrometryFraction: one fragment of a MASS_SPECTROMETRY
// metabolite, its atom list and one weight row per row of the fragment.
//
//   FRAGMENT  WEIGHT  VALUE  DEVIATION   (the name column removed)
//   1~3       0       0.35   0.01
//             1       0.4    0.01
//
// An atom list is one or more items separated by ",", each one digit or two
// digits joined by "~" (1,2,3 or 1~3 or 1~2,4); it is kept as written.
#include <vector>

#include "ftbldata/ftblentryframe.h"
#include "ftbldata/ftblmsmeasurement.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLMassSpectrometryFraction : public FTBLEntryFrame {
 public:
  FTBLMassSpectrometryFraction() = default;
  // The fragment's rows from FRAGMENT on, its label (...>FRACTION#j), and the
  // caller's strings. Its own label becomes label + "=" + the FRAGMENT cell;
  // weight row i (from 1) is labelled label + ">WEIGHT#" + i.
  FTBLMassSpectrometryFraction(const StringMatrix& m, String label, String& errors,
                               String& warnings);

  int noOfMassSpectrometryMeasurements() const { return (int)_massSpectrometryMeasurements.size(); }
  // Weight row i (from 0); i must be below noOfMassSpectrometryMeasurements().
  const FTBLMassSpectrometryMeasurement& massSpectrometryMeasurement(unsigned int i) const;
  // The FRAGMENT cell as written.
  const String& fraction() const { return _fraction; }

 private:
  // SYN_0903 when the FRAGMENT cell is not an atom list.
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLMassSpectrometryMeasurement> _massSpectrometryMeasurements;
  String _fraction;
};
