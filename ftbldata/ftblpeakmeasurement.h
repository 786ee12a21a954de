#pragma once
// FTBLPeakMeasurement: the five peak values of one peak group and their
// deviations, kept as cell texts so that an empty cell, "-" and a number stay
// apart (a value is given when its cell is neither empty nor "-").
//
//   VALUE_S VALUE_D- VALUE_D+ VALUE_DD VALUE_T DEVIATION_S DEVIATION_D-
//   DEVIATION_D+ DEVIATION_DD/T            (the nine cells of the row)
//
// A measurement built without errors always holds five values and four
// deviations, one per slot:
//   deviation(0)  the DEVIATION_S cell (may be empty)
//   deviation(1)  the DEVIATION_D- cell; if empty, deviation(0) when VALUE_D-
//                 is given, else ""
//   deviation(2)  the same for DEVIATION_D+ and VALUE_D+
//   deviation(3)  the DEVIATION_DD/T cell; if empty, deviation(0) when
//                 VALUE_DD or VALUE_T is given, else ""
// so DEVIATION_S serves as the default deviation of the row.
#include <vector>

#include "ftbldata/ftblentryframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLPeakMeasurement : public FTBLEntryFrame {
 public:
  FTBLPeakMeasurement() = default;
  // The nine cells VALUE_S to DEVIATION_DD/T of a peak group's first row, the
  // group's label (without "=" and PEAK_NO), and the caller's strings.
  FTBLPeakMeasurement(const StringMatrix& m, String label, String& errors, String& warnings);

  // Value i: 0 VALUE_S, 1 VALUE_D-, 2 VALUE_D+, 3 VALUE_DD, 4 VALUE_T; i must
  // be below the number of values (5, none after a failed check).
  const String& value(unsigned int i) const;
  // Deviation i: 0 to 2 for VALUE_S, VALUE_D-, VALUE_D+, 3 for VALUE_DD and
  // VALUE_T; i must be below the number of deviations (4, none after a failed
  // check).
  const String& deviation(unsigned int i) const;

 private:
  // Each of the nine cells must be empty, "-" or a number; every failing
  // cell adds its line, SYN_0804 (VALUE_S) to SYN_0812 (DEVIATION_DD/T).
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<String> _values;
  std::vector<String> _deviations;
};
