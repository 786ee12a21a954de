#pragma once
// The ratio test of the active-set method (activeset.h): the first row a
// step d from the current point would cross, and the step length to it. A
// row outside the working set is crossed when a_i . d is below -crossing
// |a_i| |d| (a row along the step within rounding is not); a kink when the
// step passes to its other side. Rows that joined the working set only
// within rounding (combinations of its rows, which the step keeps) are left
// out until the next step.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "sqpsolver/activesetoptions.h"
#include "sqpsolver/constraintrows.h"
#include "sqpsolver/kinksides.h"
#include "sqpsolver/vectorops.h"
#include "sqpsolver/workingset.h"

namespace activeset {

class RatioTest {
 public:
  // The first row the step crosses (-1: none) and the step length to it.
  struct Blocking {
    int row = -1;
    double alphaMax = HUGE_VAL;
  };

  RatioTest(const ConstraintRows& rows, const WorkingSet& set, const KinkSides& kinks,
            const ActiveSetOptions& options)
      : _rows(rows),
        _set(set),
        _kinks(kinks),
        _options(options),
        _leftOut(static_cast<std::size_t>(rows.capacity()), false) {}

  Blocking firstBlockingRow(const Vec& d) const;
  // Row i is left out until the next step.
  void leaveOut(int i) { _leftOut[i] = true; }
  // A step was taken: every row counts again.
  void stepTaken() { std::fill(_leftOut.begin(), _leftOut.end(), false); }

 private:
  const ConstraintRows& _rows;
  const WorkingSet& _set;
  const KinkSides& _kinks;
  const ActiveSetOptions& _options;
  std::vector<bool> _leftOut;
};

}  // namespace activeset
