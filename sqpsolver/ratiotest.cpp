#include "sqpsolver/ratiotest.h"

#include <algorithm>

namespace activeset {

RatioTest::Blocking RatioTest::firstBlockingRow(const Vec& d) const {
  const int n = _rows.variables();
  Blocking first;
  const double dNorm = std::sqrt(dot(d.data(), d.data(), n));
  for (int i = 0; i < _rows.count(); ++i) {
    if (_set.contains(i) || _leftOut[i]) continue;
    double ad = dot(_rows.row(i), d.data(), n);
    double slack = _rows.slack(i);
    if (_rows.isKink(i)) {
      // A kink is crossed by passing to its other side: seen from the side
      // the point lies on (or keeps to, on the kink) it is a row like the
      // others.
      const int side = _kinks.side(i, slack);
      if (side == 0) continue;
      ad *= side;
      slack = _kinks.isOn(i) ? 0.0 : side * slack;
    }
    if (!(ad < -_options.crossing * _rows.norm(i) * dNorm)) continue;
    const double a = std::max(slack, 0.0) / -ad;
    if (a < first.alphaMax) {
      first.alphaMax = a;
      first.row = i;
    }
  }
  return first;
}

}  // namespace activeset
