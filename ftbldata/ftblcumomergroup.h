#pragma once
// FTBLCumomerGroup: one named cumomer group of a LABEL_MEASUREMENTS
// metabolite, the row with the group name and the rows after it up to the
// next group name; every row is one FTBLCumomerMeasurement. Group names are
// any text and may repeat.
#include <vector>

#include "ftbldata/ftblcumomermeasurement.h"
#include "ftbldata/ftblentryframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLCumomerGroup : public FTBLEntryFrame {
 public:
  FTBLCumomerGroup() = default;
  // The group's rows from CUM_GROUP on, its label (...>CUM_GROUP#g), and the
  // caller's strings. Its own label becomes label + "=" + the group name; row
  // m (from 1) is labelled with that + ">MEASUREMENT#" + m.
  FTBLCumomerGroup(const StringMatrix& m, String label, String& errors, String& warnings);

  int noOfCumomerMeasurements() const { return (int)_cumomerMeasurements.size(); }
  // Row i (from 0); i must be below noOfCumomerMeasurements().
  const FTBLCumomerMeasurement& cumomerMeasurement(unsigned int i) const;
  const String& groupName() const { return _groupName; }

 private:
  // Nothing to check.
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLCumomerMeasurement> _cumomerMeasurements;
  String _groupName;
};
