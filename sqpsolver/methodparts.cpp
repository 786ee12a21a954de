/*
 * Ties the active-set method's parts together over one problem, so that its points, working set,
 * kinks and models are shared. The working set is built anew from the rows active at x, then
 * measured. Rows join and are released through Attempts, which records released and re-held rows.
 * takeStep accepts the trial point into every part, and settleAfterStep then clears the attempts
 * and adds the blocking row.
 */
#include "sqpsolver/methodparts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace activeset {

MethodParts::MethodParts(SqpProblem& problem, const ActiveSetOptions& methodOptions)
    : p(problem),
      options(methodOptions),
      n(problem.n),
      values(problem),
      rows(problem, options),
      set(rows, options),
      kinks(values),
      stop(problem, options, rows, shape),
      ratio(rows, set, kinks, options),
      search(values, options, stop),
      face(set),
      quasi(rows, set, face, shape),
      gauss(values, options, rows, set, face, shape),
      damping(options),
      points(problem.n),
      d(static_cast<std::size_t>(problem.n)) {}

double MethodParts::tolerance() const {
  // The Gauss-Newton tolerance also takes the noise of f seen at this point.
  if (gaussNewton) return stop.gaussNewtonTolerance(points.f, search.pointNoise());
  return stop.quasiNewtonTolerance(points.f);
}

bool MethodParts::measureGaussNewton() {
  // Must precede measure: it sets f, _top and _roundingTop, which the model matrix and the unseen
  // test read.
  gauss.atPoint(points.x, points.f, points.g);
  return gauss.measure(
      points.g, d, [this](int i, int side) -> const Vec& { return kinkSideGradient(i, side); },
      opt);
}

bool MethodParts::resolvedAsMeasured(double tol) const {
  // Resolved: no row's leaving gains more than tol, and a whole step d changes no variable beyond
  // its resolution.
  return opt.worstGain <= tol && stop.belowResolutionOfEach(1.0, d, points.x);
}

void MethodParts::takeWorkingSetAnew() {
  set.clear();
  kinks.reset(rows.inequalities(), rows.count() - rows.inequalities(), n);
  // Active inequalities come first, then the kinks the start lies on; each joins only if
  // independent of the rows already in.
  std::vector<int> order = rows.activeAtStart(points.x);
  for (int i = rows.inequalities(); i < rows.count(); ++i)
    if (rows.onKinkAtStart(i, points.x)) {
      order.push_back(i);
      kinks.setOn(i);
    }
  for (int i : order)
    if (set.independent(i)) set.add(i);
}

bool MethodParts::blocksAtOnce(const RatioTest::Blocking& blocking, double xScale) const {
  // A blocking row so near that the step to it is below the resolution of x.
  return blocking.row >= 0 && stop.belowResolution(blocking.alphaMax, d, xScale);
}

void MethodParts::joinWorkingSet(int row, Attempts& a) {
  if (rows.isKink(row)) kinks.join(row, rows.slack(row));
  // A row released earlier in these attempts that joins again is recorded as held.
  if (row == a.released) a.held = row;
  if (std::find(a.releasedRows.begin(), a.releasedRows.end(), row) != a.releasedRows.end())
    a.heldRows.push_back(row);
  if (set.independent(row)) {
    set.add(row);
  } else {
    // Within rounding a combination of the set's rows, which the step
    // keeps: it cannot be crossed by more than rounding. Left out of the
    // ratio test until the next step.
    ratio.leaveOut(row);
  }
}

void MethodParts::release(std::size_t position, Attempts& a, int side) {
  const int i = set.rowAt(position);
  a.released = i;
  a.releasedRows.push_back(i);
  set.drop(position);
  // With side 0 the kink leaves without a side and the gradient is kept; otherwise g becomes that
  // side's gradient.
  if (rows.isKink(i) && side != 0) {
    kinks.keepTo(i, side);
    points.g = kinkSideGradient(i, side);
  }
}

void MethodParts::takeStep() {
  // The quasi-Newton update reads both points, so it runs before the swap makes the trial current.
  if (!gaussNewton) quasi.update(points);
  points.acceptTrial();
  if (gaussNewton) {
    gauss.acceptTrial();
    // Where f falls below range, f, g and H are scaled by the same power of two to stay
    // consistent.
    const int change =
        ValueScale::belowRange(points.f) ? values.keepWithinRange(points.f, gauss.top()) : 0;
    if (change != 0) {
      ValueScale::scale(points.f, change);
      ValueScale::scale(points.g.data() + 1, n, change);
      gauss.scaleCurrent(change);
    }
  }
  rows.computeSlacks(points.x);
  // Raising the count makes every cached side gradient stale.
  ++stepsTaken;
  search.stepTaken();
}

void MethodParts::settleAfterStep(bool atRow, const RatioTest::Blocking& blocking, Attempts& a) {
  a = Attempts();
  stop.stepTaken();
  ratio.stepTaken();
  if (atRow && blocking.row >= 0 && set.independent(blocking.row)) set.add(blocking.row);
}

int MethodParts::kinkUnderStep() const {
  const double dNorm = std::sqrt(dot(d.data(), d.data(), n));
  for (int i = rows.inequalities(); i < rows.count(); ++i) {
    // Candidates: kinks outside the set, not lain on, with the point within resolution of them.
    if (set.contains(i) || kinks.isOn(i) || !rows.onKinkWithinResolution(i)) continue;
    const double ad = dot(rows.row(i), d.data(), n);
    // Returned only where d crosses the kink at more than crossing of the product of the norms.
    if (std::fabs(ad) > options.crossing * rows.norm(i) * dNorm && set.independent(i)) return i;
  }
  return -1;
}

const Vec& MethodParts::kinkSideGradient(int i, int side) {
  return kinks.sideGradient(i, side, points.x, stepsTaken);
}

}  // namespace activeset
