/*
 * Builds one cumomer group: the first cell of its rows gives the group name, and
 * FTBLFrame::buildNestedRows turns the rows into FTBLCumomerMeasurement entries labelled under the
 * group's own label. A failed own check leaves the name empty and no rows.
 */
#include "ftbldata/ftblcumomergroup.h"

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

FTBLCumomerGroup::FTBLCumomerGroup(const StringMatrix& m, String label, String& errors,
                                   String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;
  _groupName = m(0, 0);
  // Measurement labels are built from this, so the name must be set before the rows are built.
  _blockName = FTBLFrame::withFirstCell(label, _groupName);
  FTBLFrame::buildNestedRows(m, 1, _blockName, "MEASUREMENT", _cumomerMeasurements, errors,
                             warnings);
}

const FTBLCumomerMeasurement& FTBLCumomerGroup::cumomerMeasurement(unsigned int i) const {
  // Stops on an index at or above the row count instead of reading past the vector.
  FLUX_CHECK(i < _cumomerMeasurements.size());
  return _cumomerMeasurements[i];
}

void FTBLCumomerGroup::checkSyntax(const StringMatrix&, String) {}
