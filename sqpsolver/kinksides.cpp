/*
 * Keeps per-kink state in slots numbered by row minus the first kink row, and caches the gradient
 * taken from each side of a kink, keyed by the count of steps taken to the point. A cached
 * gradient is only reused while that count is unchanged; a new count triggers a new egradfside
 * call that marks the requested kink alone.
 */
#include "sqpsolver/kinksides.h"

#include <algorithm>

namespace activeset {

void KinkSides::reset(int firstRow, int kinks, int variables) {
  _first = firstRow;
  _committed.assign(static_cast<std::size_t>(kinks), 0);
  _on.assign(static_cast<std::size_t>(kinks), 0);
  // One entry more than kinks: the sides array is 1-based, entry 0 unused.
  _sides.assign(static_cast<std::size_t>(kinks) + 1, 0);
  _kinkGrad.assign(static_cast<std::size_t>(2 * kinks),
                   Vec(static_cast<std::size_t>(variables) + 1, 0.0));
  // -1 marks a slot with no gradient kept.
  _kinkGradAt.assign(static_cast<std::size_t>(2 * kinks), -1);
}

int KinkSides::side(int i, double slack) const {
  const std::size_t kk = index(i);
  // While the point lies on the kink, its committed side wins over the slack's sign; committed 0
  // gives 0.
  if (_on[kk]) return _committed[kk];
  return slack > 0.0 ? 1 : (slack < 0.0 ? -1 : 0);
}

void KinkSides::join(int i, double slack) {
  const std::size_t kk = index(i);
  _committed[kk] = side(i, slack);
  _on[kk] = 1;
}

void KinkSides::afterStep(const WorkingSet& set, int landed, int side) {
  for (std::size_t kk = 0; kk < _on.size(); ++kk) {
    const int i = _first + static_cast<int>(kk);
    if (set.contains(i)) continue;
    // Every kink outside the working set is left, except the landed one, which keeps the side it
    // came from.
    _on[kk] = i == landed ? 1 : 0;
    _committed[kk] = i == landed ? side : 0;
  }
}

const Vec& KinkSides::sideGradient(int i, int side, const Vec& x, long stepsTaken) {
  const std::size_t kk = index(i);
  const std::size_t slot = 2 * kk + (side > 0 ? 1 : 0);
  Vec& g = _kinkGrad[slot];
  // A hit only for the same point: a step raises the count.
  if (_kinkGradAt[slot] == stepsTaken) return g;
  std::fill(_sides.begin(), _sides.end(), 0);
  // Only kink kk is taken from a side; every other kink gets 0.
  _sides[kk + 1] = side;
  std::fill(g.begin(), g.end(), 0.0);
  _values.sideGradient(x, _sides.data(), g);
  _kinkGradAt[slot] = stepsTaken;
  return g;
}

}  // namespace activeset
