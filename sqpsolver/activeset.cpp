#include "sqpsolver/activeset.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "misc/check.h"
#include "misc/rowrounding.h"
#include "sqpsolver/feasiblestart.h"

namespace {

// The tolerances of the method.
struct ActiveSetOptions {
  // Armijo constant of the line search.
  double armijo = 1e-4;
  // Backtracking steps before the line search gives up.
  int maxBacktracks = 40;
  // A row is active at the start point when its slack is at most this share
  // of |b_i| + sum_j |a_ij| |x_j| (a moved start point lies inside by 1e-9 of
  // a similar scale).
  double activeShare = 1e-8;
  // A normalised row is independent of the working set when its part outside
  // the set's span is longer than this.
  double independent = 1e-9;
  // The rounding of a row's sum, relative to |b_i| + sum_j |a_ij x_j|.
  double rounding = kRowRounding;
  // The optimality tolerance: a point is optimal when its optimality error
  // (see Optimality) is at most this share of the objective's scale
  // max(|f|, 1).
  double optimality = 1e-12;
  // The quasi-Newton model sees no resolvable progress when the decrease its
  // step promises is at most this many times the noise of f.
  double noiseShare = 4.0;
  // A row whose multiplier has the wrong sign leaves the working set once the
  // error on the face is at most this share of the row's own error (or
  // within the tolerance).
  double release = 0.1;
  // The ratio test counts a row as crossed by the step d when a_i . d is
  // below -crossing |a_i| |d| (a row along the step within rounding is not).
  double crossing = 1e-14;

  // The Gauss-Newton model (a problem that gives its Gauss-Newton matrix H):
  // the model matrix is B = H + mu diag(h), h the diagonal of H, at least
  // diagonalFloor of its largest entry in the variables scaled by their
  // size. mu is gnDamping, raised by gnRaise after a line search that found
  // no decrease (up to gnMaxDamping, near a steepest descent scaled by h) and
  // lowered again by it after every accepted step.
  double gnDamping = 1e-8;
  double gnStartDamping = 0.1;
  double gnRaise = 100.0;
  double gnMaxDamping = 1e8;
  double diagonalFloor = 1e-12;
  // A variable whose Gauss-Newton diagonal is at most this share of the
  // largest (in the variables scaled by their size) is not seen by the
  // residuals: its column of J is rounding, about 1e-10 of the largest.
  double unseen = 1e-20;
  // The optimality tolerance of the Gauss-Newton model: the decrease of f
  // that the model still promises is at most this share of f.
  double gnOptimality = 1e-12;
  // A correction of the model's curvature along a step is made when the
  // curvature f showed differs from the model's by more than this share.
  double curvatureChange = 0.01;
  // One correction raises the curvature along a step by at most this factor
  // (it may be made again at the next attempt).
  double curvatureRaise = 1e6;
};

using Vec = std::vector<double>;

double dot(const double* a, const double* b, int n) {
  double s = 0.0;
  for (int j = 0; j < n; ++j) s += a[j] * b[j];
  return s;
}

double maxAbs(const Vec& v) {
  double m = 0.0;
  for (double e : v) m = std::max(m, std::fabs(e));
  return m;
}

bool allFinite(const double* v, int n) {
  for (int j = 0; j < n; ++j)
    if (!std::isfinite(v[j])) return false;
  return true;
}

class ActiveSet {
 public:
  explicit ActiveSet(SqpProblem& p)
      : _p(p),
        _n(p.n),
        _m(p.ng),
        _a(static_cast<std::size_t>(p.ng + p.nk) * p.n),
        _norm(static_cast<std::size_t>(p.ng + p.nk)),
        _slack(static_cast<std::size_t>(p.ng + p.nk)),
        _x(static_cast<std::size_t>(p.n) + 1, 0.0),
        _xt(static_cast<std::size_t>(p.n) + 1, 0.0),
        _g(static_cast<std::size_t>(p.n) + 1, 0.0),
        _gt(static_cast<std::size_t>(p.n) + 1, 0.0),
        _d(static_cast<std::size_t>(p.n)),
        _h(static_cast<std::size_t>(p.n) * p.n, 0.0),
        _rowScale(static_cast<std::size_t>(p.ng + p.nk)),
        _bound(static_cast<std::size_t>(p.ng + p.nk), -1),
        _inW(static_cast<std::size_t>(p.ng + p.nk), false),
        _ignored(static_cast<std::size_t>(p.ng + p.nk), false),
        _t(static_cast<std::size_t>(p.n)),
        _pg(static_cast<std::size_t>(p.n)) {}

  SqpStatus run();

 private:
  // What kind of step the method takes next: the quasi-Newton step on the
  // face, the step of a freshly reset matrix, or the projected steepest
  // descent. A failed line search moves on to the next kind; an accepted step
  // returns to the first.
  enum class Mode { QuasiNewton, FreshMatrix, SteepestDescent };
  // How a line search ended: a step accepted; the first step already too
  // short to change x (below epsx of its size: the model sees no resolvable
  // progress); no decrease along the step down to that length.
  enum class Search { Accepted, BelowResolution, Failed };
  // What chooseStep decided: a step to search along, a row released instead,
  // or a failure.
  enum class Choice { Step, Released, Failure };
  // The state of the attempts at a step from the current point: the kind of
  // step tried next, the row released last and a released row that blocked
  // the next step at once (both until the next step), and how the method ends
  // when no kind of step makes progress.
  struct Attempts {
    Mode mode = Mode::QuasiNewton;
    int released = -1;
    int held = -1;
    // The Gauss-Newton method keeps every row released since the last step,
    // and holds every one of them that blocked the next step at once.
    std::vector<int> releasedRows;
    std::vector<int> heldRows;
    bool isHeld(int row) const {
      return std::find(heldRows.begin(), heldRows.end(), row) != heldRows.end();
    }
    SqpStatus endOfAttempts = SqpStatus::Roundoff;
  };
  // The first row a step would cross (-1: none) and the step length to it.
  struct Blocking {
    int row = -1;
    double alphaMax = HUGE_VAL;
  };

  // The first-order optimality of the current point on its working set: the
  // gradient is split into the rows' part, N lambda (N the normalised rows of
  // the set, lambda their multipliers), and its projection on the face, pg.
  // Quasi-Newton model: both parts are measured as changes of f for a move of
  // the size of the variables (max(|x0_j|, 1)): face = max_j |pg_j| size_j,
  // and for a row with a negative multiplier, -lambda_i times the length of a
  // move along its normal that changes the variables by their size; the
  // error is the larger of the face's and the worst row's. Gauss-Newton
  // model: both parts are decreases of f that the model promises: face =
  // -g.d / 2 for the model's step d on the face, and per row of the working
  // set whose multiplier (at the model's minimum on the face) has the wrong
  // sign, the gain of leaving it; a kink counts with the side that gains
  // more. The error is the face's part plus the rows'.
  struct Optimality {
    double face = 0.0;
    double rows = 0.0;  // quasi-Newton: the worst row's error; Gauss-Newton: the rows' gains
    int worst = -1;     // the position in the working set of the row to leave; -1 for none
    int worstSide = 0;  // Gauss-Newton, the worst row a kink: the side to leave it to
    double worstGain = 0.0;  // Gauss-Newton: the gain of leaving the worst row
    double total = 0.0;      // the optimality error
  };

  double row(int i, int j) const { return _a[static_cast<std::size_t>(i) * _n + j]; }
  const double* rowPtr(int i) const { return _a.data() + static_cast<std::size_t>(i) * _n; }
  double& h(int i, int j) { return _h[static_cast<std::size_t>(i) * _n + j]; }
  bool isKink(int i) const { return i >= _m; }
  int rowCount() const { return _m + _k; }

  // Reads the rows (egradg) and their slacks at x (eg); the right-hand sides
  // follow from both.
  void readRows();
  // Reads the kinks (ekink) into the rows after the inequalities.
  void readKinks();
  // The slacks at x from eg (the start and the end point) or from the rows
  // read (the points in between, without a callback); a kink's slack is
  // k . x - c, of either sign.
  void readSlacks(const Vec& x);
  void computeSlacks(const Vec& x);
  // The scale of the rounding of row i's sum at the current point:
  // |b_i| + sum_j |a_ij x_j|.
  double sumScale(int i) const;
  // Whether the start point lies on kink i, within the rounding of its sum.
  // Later the method knows it: a point lies on a kink that it reached by the
  // ratio test or that is in the working set (_on), whatever the rounding of
  // the kink's sum says.
  bool onKink(int i) const;
  // The side of kink i the point is on, or keeps to when it lies on it (0:
  // none yet).
  int kinkSide(int i) const;
  // Moves a start point outside the rows inside them; false when no point
  // satisfies the rows.
  bool moveStartInside();
  // ef and egradf at x (1-based); false when either is not a finite number.
  bool evaluate(const Vec& x, double& f, Vec& g, bool withGradient);
  // Whether the problem gives a Gauss-Newton matrix at x (into _hgnt), and
  // whether it is finite.
  enum class GaussNewton { None, Finite, NotFinite };
  GaussNewton loadGaussNewton(const Vec& x);
  // B = H + S + mu diag(h).
  void setModelMatrix(double mu);
  // The face step of the Gauss-Newton model with damping mu, raised where
  // the reduced matrix is not positive definite; false when no damping up
  // to the largest makes it so.
  bool dampedFaceStep(double& mu);
  // The gradient at the current point with kink i (a row index) taken from
  // side (+1, -1), into out (1-based); kept until the next step.
  const Vec& kinkSideGradient(int i, int side);

  // The QR factors of the working set's normalised rows (as columns): Q
  // (n x n, column-major), R (k x k, upper, column-major with leading
  // dimension n), kept up to date by addRow (one Householder reflection) and
  // dropRow (Givens rotations). emptyWorkingSet: no rows, Q = I.
  void emptyWorkingSet();
  // Whether row i is independent of the working set's rows.
  bool independentOfWorkingSet(int i) const;
  void addRow(int i);
  void dropRow(std::size_t position);
  // The step d on the face of the working set for the model matrix B; false
  // when the reduced matrix Z'BZ is not positive definite. Keeps the
  // Cholesky factor of Z'BZ in _faceL.
  bool faceStep();
  // A move v on the face keeps a variable that a row of the working set
  // bounds exactly where it is: v_j = 0 (the face's basis has it 0 only
  // within rounding, and a variable pinned by two rows must not drift).
  void keepBounds(Vec& v) const;
  // _opt at the current point and working set; fills _pg.
  void measureOptimality();
  // The same for the Gauss-Newton model; leaves the model's face step in _d.
  // false when the reduced model matrix is not positive definite.
  bool measureGaussNewton();
  // R lambda = t for the first k entries of t, in place.
  void solveR(Vec& t) const;
  // The multipliers of the working set's rows from t = Q1' v (v = N lambda
  // + a part on the face), in place: R lambda = t. Returns the position of
  // the row whose error (-lambda_i times its move scale) is largest above
  // floor, with that error; -1 and 0 when there is none.
  int multipliers(Vec& t, double floor, double& worstError) const;
  // The curvature of the model along the move that leaves the row at
  // position c of the working set while the others hold, made B-orthogonal
  // to the face (after faceStep): p'Bp - (Z'Bp)' (Z'BZ)^-1 (Z'Bp) with
  // p = Q1 R^-T e_c.
  double leavingCurvature(int c);
  // After faceStep: the position in the working set of the row to release
  // because the quadratic model gains more by leaving it than by the step on
  // the face, or -1. Its multiplier (of the model's minimum on the face) has
  // the wrong sign beyond the tolerance; the gain of leaving it is estimated
  // as mu^2 / (2 n'Bn) (n its normalised row), that of the face step as
  // -g.d / 2.
  int rowToRelease(double tol);
  // The largest error that counts as optimal at the current value of f.
  double tolerance() const;
  // Damped BFGS update with s = x+ - x and y = g+ - g.
  void updateHessian(const Vec& s, const Vec& y);
  void resetHessian(double scale);
  // B = c diag(shape): the identity in the variables scaled by their size,
  // scaled by the curvature c of the last step that showed one (1 before).
  void resetToScaledIdentity();
  // The minimisation from the start point; its end status.
  SqpStatus iterate();
  SqpStatus iterateGaussNewton();
  // The backtracking line search along _d from _x, first at alpha; alpha
  // gets the step length accepted. A point is accepted where f decreases
  // enough and f and its gradient (and the Gauss-Newton matrix) are finite
  // numbers; a point where they are not is a failed trial, and the search
  // goes on at a shorter step. _xt, ft, _gt: the point accepted, its value
  // and gradient (and _hgn its Gauss-Newton matrix).
  Search lineSearch(double& alpha, double slope, double xScale, double& ft);
  // Gauss-Newton model, after a line search along _d: where f departed from
  // its linear model by more than its noise, the model's curvature along d
  // is corrected to the one f showed (never below the Gauss-Newton
  // matrix's): a rank-one change of the correction S of B = H + S. So a
  // direction in which the residuals vary to higher than first order (a
  // Jacobian that does not see it) gets the curvature f has there.
  void correctCurvature(double slope);
  // Whether the step alpha _d is below the resolution of x: it changes x by
  // at most epsx of its largest entry (quasi-Newton model), or every x_j by
  // at most epsx of its own size (Gauss-Newton model, whose steps are
  // scaled to each variable).
  bool belowResolution(double alpha, double xScale) const;
  // The stages of one iteration of iterate(), in their order:
  // A row whose multiplier has the wrong sign leaves the working set once the
  // face has little more to give (not a row held there); true when one left.
  bool releaseBeforeStep(double tol, Attempts& a);
  // The step _d of the mode and the length alpha the line search starts
  // from; or a row released because the model gains more by leaving it; or
  // a failure of the face step even with a fresh matrix.
  Choice chooseStep(double tol, Attempts& a, double& alpha);
  // The ratio test: the first row the step _d would cross; a kink is
  // crossed when the step passes to its other side.
  Blocking firstBlockingRow() const;
  // A row the point lies on (within the resolution of x) that blocks the
  // step at once joins the working set (a row just released then stays until
  // the next step), or is left out of the ratio test when it depends on the
  // set's rows.
  void joinWorkingSet(int row, Attempts& a);
  // How the method ends when the line search along the quasi-Newton step
  // found no decrease: where its step is below the resolution of x, or
  // promises no more than the noise of f, the point is optimal as far as x
  // and f can be resolved; where it asks for a step that brings no decrease,
  // rounding errors (or a kink of f) stop the progress.
  SqpStatus endOfFruitlessSearch(Search search, double slope) const;
  // The step to the accepted point _xt with value ft and gradient _gt: the
  // slacks and, with the quasi-Newton model, its update (s, y work space).
  void takeStep(double ft, Vec& s, Vec& y);
  // After a step of the Gauss-Newton method: the point has left every kink
  // outside the working set but the one it was stopped at (landed, -1 for
  // none), whose side it keeps (side, the side it came from) until the kink
  // joins the working set.
  void kinksAfterStep(int landed, int side);
  // After a failed step of the mode: the next kind of step, or, when every
  // kind failed, a row with a wrong-sign multiplier released; false when
  // none is left to try (the method stops with a.endOfAttempts). end: how
  // the method ends when the failed step was the quasi-Newton step.
  bool nextAttempt(Attempts& a, SqpStatus end);
  // The row at position in the working set leaves it, remembered as the row
  // released last. A kink leaves it to side: the point keeps to that side
  // and takes its gradient.
  void release(std::size_t position, Attempts& a, int side = 0);
  // B starts anew as the scaled identity; the next step is the fresh matrix's.
  void freshMatrix(Attempts& a);
  // One more change of the working set without a step; true when there have
  // been more than rows and variables together (the method stops).
  bool tooLongWithoutMove();

  const ActiveSetOptions _tol;
  SqpProblem& _p;
  int _n;
  int _m;      // the inequality rows; the kinks follow them
  int _k = 0;  // the kinks read (with the Gauss-Newton model only)
  Vec _a;      // (m + k) x n rows, row-major
  Vec _norm;   // |a_i|
  Vec _slack;  // a_i . x - b_i at the current point, from eg
  Vec _b;      // right-hand sides a_i . x0 - g_i(x0), for the start move; c_i of a kink
  Vec _x, _xt;  // current and trial point, 1-based
  Vec _g, _gt;  // their gradients, 1-based
  double _f = 0.0;
  Vec _d;         // the face step, 0-based
  Vec _h;         // B, row-major
  Vec _shape;     // 1 / size_j^2, size_j = max(|x0_j|, 1)
  Vec _rowScale;  // per row: 1 / |a_i ./ size| times |a_i|, the normal move of the variables' size
  std::vector<int> _bound;  // per row: the variable of a row of one entry (a bound), else -1
  bool _hScaled = false;
  bool _freshHessian = true;  // B has not been updated since it was set
  double _curvature = 1.0;    // the factor c of the scaled identity
  std::vector<int> _w;        // the working set, in order of entry
  std::vector<bool> _inW;
  std::vector<bool> _ignored;  // rows left out of the ratio test until the next step
  Optimality _opt;
  int _withoutMove = 0;  // changes of the working set since the last step
  double _noise = 0.0;   // the noise of f seen at the shortest step of a failed line search
  double _pointNoise = 0.0;  // Gauss-Newton model: the largest noise of f seen at the point
  double _fNoise = 0.0;      // Gauss-Newton model: the noise of f seen last
  // The trials of the last line search with a finite value.
  struct Trial {
    double alpha;
    double f;
  };
  std::vector<Trial> _trials;
  Vec _sCorr;  // Gauss-Newton model: the correction S of B = H + S, row-major
  bool _nonFinite = false;  // the last line search met a value that is not finite

  // The Gauss-Newton model.
  bool _gn = false;
  Vec _hgn;           // H at the current point, row-major
  Vec _hgnt;          // H at the trial point
  Vec _dg;            // the diagonal of the damping
  std::vector<char> _unseen;  // per variable: the residuals do not see it (not moved)
  double _mu = 0.0;   // the damping of the next step
  std::vector<int> _committed;   // per kink: the side the point keeps to while it lies on it (0: none)
  std::vector<char> _on;         // per kink: whether the point lies on it
  std::vector<int> _sides;       // work: the sides handed to egradfside, 1-based
  std::vector<Vec> _kinkGrad;    // per kink and side (2 i + (side > 0)): its gradient at the point
  std::vector<long> _kinkGradAt; // the step the gradient belongs to (-1: none)
  long _steps = 0;               // the steps taken

  // Work space of the linear algebra, grown to its size once.
  Vec _work1, _work2, _work3;
  Vec _faceL;  // the Cholesky factor of Z'BZ, r x r, column-major
  Vec _q;      // n x n, column-major
  Vec _r;      // k x k in n x n, column-major
  Vec _t;      // Q' g
  Vec _pg;     // the gradient projected on the face
};

void ActiveSet::readRows() {
  Vec grad(static_cast<std::size_t>(_n) + 1, 0.0);
  for (int i = 0; i < _m; ++i) {
    std::fill(grad.begin(), grad.end(), 0.0);
    _p.egradg(i + 1, _x.data(), grad.data());
    double norm2 = 0.0;
    for (int j = 0; j < _n; ++j) {
      _a[static_cast<std::size_t>(i) * _n + j] = grad[j + 1];
      norm2 += grad[j + 1] * grad[j + 1];
    }
    _norm[i] = std::sqrt(norm2);
    _bound[i] = boundVariable(rowPtr(i), _n);
  }
  readSlacks(_x);
  _b.assign(static_cast<std::size_t>(_m + _p.nk), 0.0);
  for (int i = 0; i < _m; ++i) _b[i] = dot(rowPtr(i), _x.data() + 1, _n) - _slack[i];
}

void ActiveSet::readKinks() {
  Vec grad(static_cast<std::size_t>(_n) + 1, 0.0);
  for (int kk = 0; kk < _p.nk; ++kk) {
    const int i = _m + kk;
    std::fill(grad.begin(), grad.end(), 0.0);
    double c = 0.0;
    _p.ekink(kk + 1, grad.data(), c);
    double norm2 = 0.0;
    for (int j = 0; j < _n; ++j) {
      _a[static_cast<std::size_t>(i) * _n + j] = grad[j + 1];
      norm2 += grad[j + 1] * grad[j + 1];
    }
    _norm[i] = std::sqrt(norm2);
    _bound[i] = boundVariable(rowPtr(i), _n);
    _b[i] = c;
    double scaled2 = 0.0;
    for (int j = 0; j < _n; ++j) scaled2 += row(i, j) * row(i, j) * _shape[j];
    _rowScale[i] = scaled2 > 0.0 ? _norm[i] / std::sqrt(scaled2) : 0.0;
  }
  _k = _p.nk;
  _committed.assign(static_cast<std::size_t>(_k), 0);
  _on.assign(static_cast<std::size_t>(_k), 0);
  _sides.assign(static_cast<std::size_t>(_k) + 1, 0);
  _kinkGrad.assign(static_cast<std::size_t>(2 * _k), Vec(static_cast<std::size_t>(_n) + 1, 0.0));
  _kinkGradAt.assign(static_cast<std::size_t>(2 * _k), -1);
  computeSlacks(_x);
}

void ActiveSet::readSlacks(const Vec& x) {
  for (int i = 0; i < _m; ++i) _p.eg(i + 1, x.data(), _slack[i]);
  for (int i = _m; i < rowCount(); ++i) _slack[i] = dot(rowPtr(i), x.data() + 1, _n) - _b[i];
}

void ActiveSet::computeSlacks(const Vec& x) {
  for (int i = 0; i < rowCount(); ++i) _slack[i] = dot(rowPtr(i), x.data() + 1, _n) - _b[i];
}

double ActiveSet::sumScale(int i) const {
  double scale = std::fabs(_b[i]);
  for (int j = 0; j < _n; ++j) scale += std::fabs(row(i, j) * _x[j + 1]);
  return scale;
}

int ActiveSet::kinkSide(int i) const {
  const std::size_t kk = static_cast<std::size_t>(i - _m);
  if (_on[kk]) return _committed[kk];
  return _slack[i] > 0.0 ? 1 : (_slack[i] < 0.0 ? -1 : 0);
}

bool ActiveSet::onKink(int i) const {
  return std::fabs(_slack[i]) <= _tol.rounding * sumScale(i);
}

bool ActiveSet::moveStartInside() {
  // Slacks down to the rounding of the rows' sums count as satisfied (a
  // start moved onto rows that leave no room lies on them within it).
  bool inside = true;
  for (int i = 0; i < _m; ++i)
    if (!(_slack[i] >= -_tol.rounding * sumScale(i))) inside = false;
  if (inside) return true;
  LaGenMatDouble A(_m, _n);
  LaVectorDouble b(_m);
  for (int i = 0; i < _m; ++i) {
    for (int j = 0; j < _n; ++j) A(i, j) = row(i, j);
    b(i) = _b[i];
  }
  const FeasibleStart moved = moveIntoFeasible(A, b, _x);
  if (moved.status != SqpStatus::Converged) return false;
  _x = moved.x;
  readSlacks(_x);
  return true;
}

bool ActiveSet::evaluate(const Vec& x, double& f, Vec& g, bool withGradient) {
  _p.ef(x.data(), f);
  if (!std::isfinite(f)) return false;
  if (!withGradient) return true;
  _p.egradf(x.data(), g.data());
  ++_p.itstep;
  return allFinite(g.data() + 1, _n);
}

ActiveSet::GaussNewton ActiveSet::loadGaussNewton(const Vec& x) {
  _hgnt.assign(static_cast<std::size_t>(_n) * _n, 0.0);
  if (!_p.egaussnewton(x.data(), _hgnt.data())) return GaussNewton::None;
  return allFinite(_hgnt.data(), _n * _n) ? GaussNewton::Finite : GaussNewton::NotFinite;
}

void ActiveSet::setModelMatrix(double mu) {
  // The damping's diagonal: that of H, with a floor below the largest entry
  // in the scaled variables.
  _dg.assign(static_cast<std::size_t>(_n), 0.0);
  _unseen.assign(static_cast<std::size_t>(_n), 0);
  double top = 0.0;
  for (int j = 0; j < _n; ++j)
    top = std::max(top, _hgn[static_cast<std::size_t>(j) * _n + j] / _shape[j]);
  for (int j = 0; j < _n; ++j) {
    const double hjj = _hgn[static_cast<std::size_t>(j) * _n + j];
    _dg[j] = top > 0.0 ? std::max(hjj, _tol.diagonalFloor * top * _shape[j]) : _shape[j];
    // A variable that the residuals see only within the rounding of the
    // others' derivatives: its gradient is noise, and it is not moved.
    _unseen[j] = hjj <= _tol.unseen * top * _shape[j] ? 1 : 0;
  }
  for (std::size_t e = 0; e < _h.size(); ++e) _h[e] = _hgn[e] + _sCorr[e];
  double largest = 0.0;
  for (int j = 0; j < _n; ++j) {
    h(j, j) += mu * _dg[j];
    largest = std::max(largest, h(j, j));
  }
  // An unseen variable is decoupled, with a curvature like the largest (it is
  // kept where it is; a small one would spoil the reduced matrix).
  for (int j = 0; j < _n; ++j) {
    if (!_unseen[j]) continue;
    for (int i = 0; i < _n; ++i) h(i, j) = h(j, i) = 0.0;
    h(j, j) = largest > 0.0 ? largest : 1.0;
  }
}

const Vec& ActiveSet::kinkSideGradient(int i, int side) {
  const int kk = i - _m;
  const std::size_t slot = static_cast<std::size_t>(2 * kk + (side > 0 ? 1 : 0));
  Vec& g = _kinkGrad[slot];
  if (_kinkGradAt[slot] == _steps) return g;
  std::fill(_sides.begin(), _sides.end(), 0);
  _sides[static_cast<std::size_t>(kk) + 1] = side;
  std::fill(g.begin(), g.end(), 0.0);
  _p.egradfside(_x.data(), _sides.data(), g.data());
  _kinkGradAt[slot] = _steps;
  return g;
}

void ActiveSet::emptyWorkingSet() {
  _w.clear();
  std::fill(_inW.begin(), _inW.end(), false);
  _q.assign(static_cast<std::size_t>(_n) * _n, 0.0);
  for (int j = 0; j < _n; ++j) _q[static_cast<std::size_t>(j) * _n + j] = 1.0;
  _r.assign(static_cast<std::size_t>(_n) * _n, 0.0);
}

bool ActiveSet::independentOfWorkingSet(int i) const {
  if (_norm[i] == 0.0) return false;
  const int k = static_cast<int>(_w.size());
  if (k >= _n) return false;
  // The part of the normalised row in the span of the first k columns of Q.
  double inside2 = 0.0;
  for (int c = 0; c < k; ++c) {
    const double t = dot(_q.data() + static_cast<std::size_t>(c) * _n, rowPtr(i), _n) / _norm[i];
    inside2 += t * t;
  }
  return 1.0 - inside2 > _tol.independent * _tol.independent;
}

void ActiveSet::addRow(int i) {
  const int k = static_cast<int>(_w.size());
  FLUX_CHECK(k < _n);
  _w.push_back(i);
  _inW[i] = true;
  // The new column of R: Q' a (a the normalised row). A Householder
  // reflection brings its entries below k to 0; Q takes it on the right
  // (Q = H_1 H_2 ... H_k+1).
  Vec& col = _work1;
  col.assign(static_cast<std::size_t>(_n), 0.0);
  for (int c = 0; c < _n; ++c)
    col[c] = dot(_q.data() + static_cast<std::size_t>(c) * _n, rowPtr(i), _n) / _norm[i];
  double* rk = _r.data() + static_cast<std::size_t>(k) * _n;
  for (int r = 0; r < k; ++r) rk[r] = col[r];
  double norm2 = 0.0;
  for (int j = k; j < _n; ++j) norm2 += col[j] * col[j];
  const double norm = std::sqrt(norm2);
  rk[k] = col[k];
  if (norm == 0.0) return;
  const double alpha = col[k] > 0.0 ? -norm : norm;
  Vec& v = col;  // v = col - alpha e_k on k..n-1
  v[k] -= alpha;
  const double vv = dot(v.data() + k, v.data() + k, _n - k);
  if (vv == 0.0) return;
  rk[k] = alpha;
  for (int r = 0; r < _n; ++r) {
    // Row r of Q times the reflection.
    double t = 0.0;
    for (int j = k; j < _n; ++j) t += _q[static_cast<std::size_t>(j) * _n + r] * v[j];
    t = 2.0 * t / vv;
    for (int j = k; j < _n; ++j) _q[static_cast<std::size_t>(j) * _n + r] -= t * v[j];
  }
}

void ActiveSet::dropRow(std::size_t position) {
  const int k = static_cast<int>(_w.size());
  const int q = static_cast<int>(position);
  _inW[_w[position]] = false;
  _w.erase(_w.begin() + static_cast<long>(position));
  // R without column q is upper Hessenberg from column q on: Givens
  // rotations of rows c and c+1 bring it back to triangular form, and Q
  // takes them on its columns c and c+1.
  for (int c = q; c + 1 < k; ++c)
    std::copy(_r.begin() + static_cast<long>(c + 1) * _n,
              _r.begin() + static_cast<long>(c + 2) * _n, _r.begin() + static_cast<long>(c) * _n);
  std::fill(_r.begin() + static_cast<long>(k - 1) * _n, _r.begin() + static_cast<long>(k) * _n,
            0.0);
  for (int c = q; c + 1 < k; ++c) {
    const double a = _r[static_cast<std::size_t>(c) * _n + c];
    const double b = _r[static_cast<std::size_t>(c) * _n + c + 1];
    const double h = std::hypot(a, b);
    if (h == 0.0) continue;
    const double cs = a / h, sn = b / h;
    for (int cc = c; cc + 1 < k; ++cc) {
      double* rc = _r.data() + static_cast<std::size_t>(cc) * _n;
      const double x = rc[c], y = rc[c + 1];
      rc[c] = cs * x + sn * y;
      rc[c + 1] = -sn * x + cs * y;
    }
    double* q0 = _q.data() + static_cast<std::size_t>(c) * _n;
    double* q1 = _q.data() + static_cast<std::size_t>(c + 1) * _n;
    for (int r = 0; r < _n; ++r) {
      const double x = q0[r], y = q1[r];
      q0[r] = cs * x + sn * y;
      q1[r] = -sn * x + cs * y;
    }
  }
}

bool ActiveSet::faceStep() {
  const int k = static_cast<int>(_w.size());
  const int r = _n - k;
  std::fill(_d.begin(), _d.end(), 0.0);
  if (r == 0) return true;
  const double* Z = _q.data() + static_cast<std::size_t>(k) * _n;  // n x r, column-major
  // HZ (n x r), then M = Z' H Z (r x r) and z'g.
  Vec& HZ = _work1;
  HZ.assign(static_cast<std::size_t>(_n) * r, 0.0);
  for (int c = 0; c < r; ++c)
    for (int i = 0; i < _n; ++i) {
      double s = 0.0;
      for (int j = 0; j < _n; ++j)
        s += _h[static_cast<std::size_t>(i) * _n + j] * Z[static_cast<std::size_t>(c) * _n + j];
      HZ[static_cast<std::size_t>(c) * _n + i] = s;
    }
  Vec& M = _faceL;
  M.assign(static_cast<std::size_t>(r) * r, 0.0);
  for (int c = 0; c < r; ++c)
    for (int rr = 0; rr < r; ++rr)
      M[static_cast<std::size_t>(c) * r + rr] = dot(
          Z + static_cast<std::size_t>(rr) * _n, HZ.data() + static_cast<std::size_t>(c) * _n, _n);
  Vec& rhs = _work3;
  rhs.assign(static_cast<std::size_t>(r), 0.0);
  for (int c = 0; c < r; ++c)
    rhs[c] = -dot(Z + static_cast<std::size_t>(c) * _n, _g.data() + 1, _n);
  // Cholesky M = L L' (L in the lower part, column-major).
  for (int c = 0; c < r; ++c) {
    double diag = M[static_cast<std::size_t>(c) * r + c];
    for (int t = 0; t < c; ++t)
      diag -= M[static_cast<std::size_t>(t) * r + c] * M[static_cast<std::size_t>(t) * r + c];
    if (!(diag > 0.0)) return false;
    const double l = std::sqrt(diag);
    M[static_cast<std::size_t>(c) * r + c] = l;
    for (int rr = c + 1; rr < r; ++rr) {
      double s = M[static_cast<std::size_t>(c) * r + rr];
      for (int t = 0; t < c; ++t)
        s -= M[static_cast<std::size_t>(t) * r + rr] * M[static_cast<std::size_t>(t) * r + c];
      M[static_cast<std::size_t>(c) * r + rr] = s / l;
    }
  }
  // Solve L y = rhs, L' p = y.
  for (int c = 0; c < r; ++c) {
    double s = rhs[c];
    for (int t = 0; t < c; ++t) s -= M[static_cast<std::size_t>(t) * r + c] * rhs[t];
    rhs[c] = s / M[static_cast<std::size_t>(c) * r + c];
  }
  for (int c = r - 1; c >= 0; --c) {
    double s = rhs[c];
    for (int t = c + 1; t < r; ++t) s -= M[static_cast<std::size_t>(c) * r + t] * rhs[t];
    rhs[c] = s / M[static_cast<std::size_t>(c) * r + c];
  }
  for (int c = 0; c < r; ++c)
    for (int j = 0; j < _n; ++j) _d[j] += Z[static_cast<std::size_t>(c) * _n + j] * rhs[c];
  keepBounds(_d);
  if (_gn)
    for (int j = 0; j < _n; ++j)
      if (_unseen[j]) _d[j] = 0.0;
  return true;
}

void ActiveSet::resetHessian(double scale) {
  std::fill(_h.begin(), _h.end(), 0.0);
  for (int j = 0; j < _n; ++j) h(j, j) = scale;
  _freshHessian = true;
}

void ActiveSet::resetToScaledIdentity() {
  std::fill(_h.begin(), _h.end(), 0.0);
  for (int j = 0; j < _n; ++j) h(j, j) = _shape[j] * _curvature;
  _freshHessian = true;
}

void ActiveSet::updateHessian(const Vec& s, const Vec& y) {
  const double sy = dot(s.data(), y.data(), _n);
  double sDs = 0.0;
  for (int j = 0; j < _n; ++j) sDs += s[j] * s[j] * _shape[j];
  if (sy > 0.0 && sDs > 0.0) _curvature = sy / sDs;
  if (!_hScaled) {
    // The first update starts from a diagonal matrix that matches the
    // curvature just seen, shaped by the size of the variables at the start
    // point: c / max(|x0_j|, 1)^2 (fluxes of some hundreds beside exchange
    // fluxes in [0, 1]).
    if (sy > 0.0 && sDs > 0.0) resetToScaledIdentity();
    _hScaled = true;
  }
  Vec& Hs = _work1;
  Hs.assign(static_cast<std::size_t>(_n), 0.0);
  for (int i = 0; i < _n; ++i)
    Hs[i] = dot(_h.data() + static_cast<std::size_t>(i) * _n, s.data(), _n);
  const double sHs = dot(s.data(), Hs.data(), _n);
  if (!(sHs > 0.0)) return;
  // Powell's damping keeps B positive definite.
  const double theta = sy >= 0.2 * sHs ? 1.0 : 0.8 * sHs / (sHs - sy);
  Vec& rv = _work2;
  rv.assign(static_cast<std::size_t>(_n), 0.0);
  for (int i = 0; i < _n; ++i) rv[i] = theta * y[i] + (1.0 - theta) * Hs[i];
  const double sr = dot(s.data(), rv.data(), _n);
  if (!(sr > 0.0)) return;
  for (int i = 0; i < _n; ++i)
    for (int j = 0; j < _n; ++j) h(i, j) += rv[i] * rv[j] / sr - Hs[i] * Hs[j] / sHs;
}

void ActiveSet::measureOptimality() {
  const int k = static_cast<int>(_w.size());
  // t = Q' g: the first k entries give the multipliers (R lambda = t), the
  // others the gradient's coordinates on the face (the last n - k columns of
  // Q span it).
  for (int c = 0; c < _n; ++c)
    _t[c] = dot(_q.data() + static_cast<std::size_t>(c) * _n, _g.data() + 1, _n);
  std::fill(_pg.begin(), _pg.end(), 0.0);
  for (int c = k; c < _n; ++c) {
    const double* col = _q.data() + static_cast<std::size_t>(c) * _n;
    for (int j = 0; j < _n; ++j) _pg[j] += col[j] * _t[c];
  }
  keepBounds(_pg);
  _opt = Optimality();
  for (int j = 0; j < _n; ++j)
    _opt.face = std::max(_opt.face, std::fabs(_pg[j]) / std::sqrt(_shape[j]));
  _opt.worst = multipliers(_t, 0.0, _opt.rows);
  _opt.total = std::max(_opt.face, _opt.rows);
}

void ActiveSet::solveR(Vec& t) const {
  const int k = static_cast<int>(_w.size());
  for (int c = k - 1; c >= 0; --c) {
    double s = t[c];
    for (int t2 = c + 1; t2 < k; ++t2) s -= _r[static_cast<std::size_t>(t2) * _n + c] * t[t2];
    const double diag = _r[static_cast<std::size_t>(c) * _n + c];
    t[c] = diag != 0.0 ? s / diag : 0.0;
  }
}

int ActiveSet::multipliers(Vec& t, double floor, double& worstError) const {
  solveR(t);
  const int k = static_cast<int>(_w.size());
  int worst = -1;
  worstError = floor;
  for (int c = k - 1; c >= 0; --c) {
    const double error = -t[c] * _rowScale[_w[c]];
    if (error > worstError) {
      worstError = error;
      worst = c;
    }
  }
  if (worst < 0) worstError = 0.0;
  return worst;
}

double ActiveSet::leavingCurvature(int c) {
  const int k = static_cast<int>(_w.size());
  const int r = _n - k;
  // y = R^-T e_c: R' y = e_c, R' lower triangular.
  Vec& y = _work2;
  y.assign(static_cast<std::size_t>(k), 0.0);
  for (int i = 0; i < k; ++i) {
    double s = i == c ? 1.0 : 0.0;
    for (int t = 0; t < i; ++t) s -= _r[static_cast<std::size_t>(i) * _n + t] * y[t];
    const double diag = _r[static_cast<std::size_t>(i) * _n + i];
    y[i] = diag != 0.0 ? s / diag : 0.0;
  }
  // p = Q1 y, Bp.
  Vec& p = _work3;
  p.assign(static_cast<std::size_t>(_n), 0.0);
  for (int i = 0; i < k; ++i)
    for (int j = 0; j < _n; ++j) p[j] += _q[static_cast<std::size_t>(i) * _n + j] * y[i];
  Vec& Bp = _work1;
  Bp.assign(static_cast<std::size_t>(_n), 0.0);
  for (int i = 0; i < _n; ++i) Bp[i] = dot(_h.data() + static_cast<std::size_t>(i) * _n, p.data(), _n);
  double curvature = dot(p.data(), Bp.data(), _n);
  // Minus the part the face takes up: |L^-1 Z'Bp|^2.
  const double* Z = _q.data() + static_cast<std::size_t>(k) * _n;
  Vec& z = y;
  z.assign(static_cast<std::size_t>(r), 0.0);
  for (int cc = 0; cc < r; ++cc) z[cc] = dot(Z + static_cast<std::size_t>(cc) * _n, Bp.data(), _n);
  for (int cc = 0; cc < r; ++cc) {
    double s = z[cc];
    for (int t = 0; t < cc; ++t) s -= _faceL[static_cast<std::size_t>(t) * r + cc] * z[t];
    z[cc] = s / _faceL[static_cast<std::size_t>(cc) * r + cc];
    curvature -= z[cc] * z[cc];
  }
  return curvature;
}

bool ActiveSet::dampedFaceStep(double& mu) {
  while (true) {
    setModelMatrix(mu);
    if (faceStep()) return true;
    // Rounding leaves H, which has no negative eigenvalue, slightly
    // indefinite on the face: more damping.
    if (!(mu < _tol.gnMaxDamping)) return false;
    mu = std::max(mu * _tol.gnRaise, 1e-8);
  }
}

bool ActiveSet::measureGaussNewton() {
  double damping = _tol.gnDamping;
  _opt = Optimality();
  if (!dampedFaceStep(damping)) return false;
  _opt.face = std::max(0.0, -0.5 * dot(_g.data() + 1, _d.data(), _n));
  _opt.total = _opt.face;
  const int k = static_cast<int>(_w.size());
  if (k == 0) return true;
  // The multipliers at the model's minimum on the face: g + B d = N mu, so
  // mu = R^-1 Q1' (g + B d).
  Vec gBd(static_cast<std::size_t>(_n), 0.0);
  for (int i = 0; i < _n; ++i)
    gBd[i] = _g[i + 1] + dot(_h.data() + static_cast<std::size_t>(i) * _n, _d.data(), _n);
  Vec mu(static_cast<std::size_t>(_n), 0.0);
  for (int c = 0; c < k; ++c) mu[c] = dot(_q.data() + static_cast<std::size_t>(c) * _n, gBd.data(), _n);
  solveR(mu);
  Vec jump(static_cast<std::size_t>(_n), 0.0);
  for (int c = 0; c < k; ++c) {
    const int i = _w[static_cast<std::size_t>(c)];
    // The multiplier of leaving the row to each side it may be left to: a
    // row to its inside; a kink to either, each with the gradient of its
    // side (the two differ by a multiple of the kink's normal, so only the
    // kink's own multiplier changes).
    double candidates[2] = {mu[c], 0.0};
    int sides[2] = {0, 0};
    int count = 1;
    if (isKink(i)) {
      count = 2;
      for (int s = 0; s < 2; ++s) {
        const int side = s == 0 ? 1 : -1;
        const Vec& gs = kinkSideGradient(i, side);
        for (int cc = 0; cc < k; ++cc) {
          double t = 0.0;
          const double* qc = _q.data() + static_cast<std::size_t>(cc) * _n;
          for (int j = 0; j < _n; ++j) t += qc[j] * (gs[j + 1] - _g[j + 1]);
          jump[cc] = t;
        }
        solveR(jump);
        // Leaving to side +1 is leaving a row a . d >= 0; to side -1 a row
        // -a . d >= 0, whose multiplier is the negative.
        candidates[s] = side * (mu[c] + jump[c]);
        sides[s] = side;
      }
    }
    double best = 0.0;
    int bestSide = 0;
    for (int s = 0; s < count; ++s) {
      if (!(candidates[s] < 0.0)) continue;
      const double curvature = leavingCurvature(c);
      const double gain = curvature > 0.0 ? 0.5 * candidates[s] * candidates[s] / curvature : HUGE_VAL;
      if (gain > best) {
        best = gain;
        bestSide = sides[s];
      }
    }
    _opt.rows += best;
    if (best > _opt.worstGain) {
      _opt.worstGain = best;
      _opt.worst = c;
      _opt.worstSide = bestSide;
    }
  }
  _opt.total = _opt.face + _opt.rows;
  return true;
}

void ActiveSet::keepBounds(Vec& v) const {
  for (int i : _w)
    if (_bound[i] >= 0) v[_bound[i]] = 0.0;
}

int ActiveSet::rowToRelease(double tol) {
  const int k = static_cast<int>(_w.size());
  if (k == 0) return -1;
  // g + B d = N mu with N = Q1 R: mu = R^-1 Q1' (g + B d).
  Vec& gBd = _work3;
  gBd.assign(static_cast<std::size_t>(_n), 0.0);
  for (int i = 0; i < _n; ++i)
    gBd[i] = _g[i + 1] + dot(_h.data() + static_cast<std::size_t>(i) * _n, _d.data(), _n);
  Vec& mu = _work2;
  mu.assign(static_cast<std::size_t>(k), 0.0);
  for (int c = 0; c < k; ++c)
    mu[c] = dot(_q.data() + static_cast<std::size_t>(c) * _n, gBd.data(), _n);
  double worstError = 0.0;
  const int worst = multipliers(mu, tol, worstError);
  if (worst < 0) return -1;
  const int i = _w[static_cast<std::size_t>(worst)];
  double nBn = 0.0;
  for (int r = 0; r < _n; ++r)
    nBn += row(i, r) * dot(_h.data() + static_cast<std::size_t>(r) * _n, rowPtr(i), _n);
  nBn /= _norm[i] * _norm[i];
  const double faceGain = -0.5 * dot(_g.data() + 1, _d.data(), _n);
  const double rowGain = nBn > 0.0 ? 0.5 * mu[worst] * mu[worst] / nBn : HUGE_VAL;
  return rowGain > faceGain ? worst : -1;
}

double ActiveSet::tolerance() const {
  if (_gn) return std::max(_tol.gnOptimality * std::fabs(_f), _tol.noiseShare * _pointNoise);
  return _tol.optimality * std::max(std::fabs(_f), 1.0);
}

bool ActiveSet::belowResolution(double alpha, double xScale) const {
  if (!_gn) return alpha * maxAbs(_d) <= _p.epsx * xScale;
  for (int j = 0; j < _n; ++j)
    if (std::fabs(alpha * _d[j]) > _p.epsx * std::fabs(_x[j + 1])) return false;
  return true;
}

ActiveSet::Search ActiveSet::lineSearch(double& alpha, double slope, double xScale, double& ft) {
  _trials.clear();
  // A step that changes x by less than epsx of its size is no progress.
  if (belowResolution(alpha, xScale)) return Search::BelowResolution;
  _noise = 0.0;
  _nonFinite = false;
  for (int t = 0; t < _tol.maxBacktracks; ++t) {
    if (belowResolution(alpha, xScale)) break;
    for (int j = 0; j < _n; ++j) _xt[j + 1] = _x[j + 1] + alpha * _d[j];
    _p.ef(_xt.data(), ft);
    bool accepted = false;
    if (std::isfinite(ft)) _trials.push_back({alpha, ft});
    if (!std::isfinite(ft)) {
      _nonFinite = true;
    } else if (ft <= _f + _tol.armijo * alpha * slope) {
      // The point is taken only with a gradient (and a Gauss-Newton matrix)
      // of finite numbers.
      _p.egradf(_xt.data(), _gt.data());
      ++_p.itstep;
      accepted = allFinite(_gt.data() + 1, _n) &&
                 (!_gn || loadGaussNewton(_xt) == GaussNewton::Finite);
      if (accepted) return Search::Accepted;
      _nonFinite = true;
      if (_p.itstep >= _p.iterma) return Search::Failed;
    } else {
      // What the linear model does not explain at the shortest step: the
      // noise of f there (its curvature term is of second order).
      _noise = std::fabs(ft - _f - alpha * slope);
    }
    const double denom = 2.0 * (ft - _f - slope * alpha);
    double next = std::isfinite(ft) && denom > 0.0 ? -slope * alpha * alpha / denom : 0.5 * alpha;
    if (!accepted && !std::isfinite(ft)) next = 0.1 * alpha;
    next = std::min(std::max(next, 0.1 * alpha), 0.5 * alpha);
    alpha = next;
  }
  // No decrease down to the resolution of x: what the shortest step showed
  // is the noise of f at the point.
  if (_gn) {
    _pointNoise = std::max(_pointNoise, _noise);
    _fNoise = _noise;
  }
  return Search::Failed;
}

void ActiveSet::correctCurvature(double slope) {
  // The trial closest to the point at which f departs from its linear model
  // by more than its noise tells the curvature along d: 2 (f(a) - f -
  // a slope) / a^2. Only f's own values count; a trial within the noise
  // tells nothing.
  const double threshold = std::max(10.0 * _fNoise, 1e-12 * std::fabs(_f));
  double alpha = 0.0, observed = 0.0;
  for (const Trial& t : _trials) {
    const double m = t.f - _f - t.alpha * slope;
    if (std::fabs(m) <= threshold) continue;
    if (alpha == 0.0 || t.alpha < alpha) {
      alpha = t.alpha;
      observed = 2.0 * m / (t.alpha * t.alpha);
    }
  }
  if (alpha == 0.0) return;
  // The model's curvature along d (without damping) and the Gauss-Newton
  // matrix's, below which the correction never takes it.
  Vec& Bd = _work1;
  Bd.assign(static_cast<std::size_t>(_n), 0.0);
  double gnCurvature = 0.0;
  for (int i = 0; i < _n; ++i) {
    double hd = 0.0, sd = 0.0;
    for (int j = 0; j < _n; ++j) {
      hd += _hgn[static_cast<std::size_t>(i) * _n + j] * _d[j];
      sd += _sCorr[static_cast<std::size_t>(i) * _n + j] * _d[j];
    }
    Bd[i] = hd + sd;
    gnCurvature += _d[i] * hd;
  }
  const double modelCurvature = dot(_d.data(), Bd.data(), _n);
  // Only a curvature above the model's is taken: f rose faster than the
  // model said (a model too flat sends the steps too far); where it rose
  // slower the line search's first step is the model's own.
  const double target =
      std::min(std::max(observed, gnCurvature), _tol.curvatureRaise * modelCurvature);
  if (!(target > (1.0 + _tol.curvatureChange) * modelCurvature)) return;
  // S += (target - dBd) / (dBd)^2 (Bd)(Bd)': the curvature along d becomes
  // the target, B-orthogonal directions keep theirs.
  const double c = (target - modelCurvature) / (modelCurvature * modelCurvature);
  for (int i = 0; i < _n; ++i)
    for (int j = 0; j < _n; ++j) _sCorr[static_cast<std::size_t>(i) * _n + j] += c * Bd[i] * Bd[j];
}

bool ActiveSet::nextAttempt(Attempts& a, SqpStatus end) {
  if (a.mode == Mode::QuasiNewton) a.endOfAttempts = end;
  if (a.mode == Mode::QuasiNewton && !_freshHessian) {
    // The matrix may have the curvature wrong: start it anew.
    freshMatrix(a);
    return true;
  }
  if (a.mode != Mode::SteepestDescent) {
    a.mode = Mode::SteepestDescent;
    return true;
  }
  // No kind of step decreases f on this face. A row whose multiplier has the
  // wrong sign is released before the method stops.
  if (_opt.worst < 0 || !(_opt.rows > tolerance()) || tooLongWithoutMove()) return false;
  a.held = -1;
  release(static_cast<std::size_t>(_opt.worst), a);
  freshMatrix(a);
  return true;
}

void ActiveSet::release(std::size_t position, Attempts& a, int side) {
  const int i = _w[position];
  a.released = i;
  a.releasedRows.push_back(i);
  dropRow(position);
  if (isKink(i) && side != 0) {
    _committed[static_cast<std::size_t>(i - _m)] = side;
    _g = kinkSideGradient(i, side);
  }
}

void ActiveSet::freshMatrix(Attempts& a) {
  resetToScaledIdentity();
  a.mode = Mode::FreshMatrix;
}

bool ActiveSet::tooLongWithoutMove() { return ++_withoutMove > _n + rowCount(); }

bool ActiveSet::releaseBeforeStep(double tol, Attempts& a) {
  if (_opt.worst < 0 || !(_opt.rows > tol)) return false;
  const int row = _w[static_cast<std::size_t>(_opt.worst)];
  if (row == a.held || !(_opt.face <= std::max(tol, _tol.release * _opt.rows))) return false;
  release(static_cast<std::size_t>(_opt.worst), a);
  return true;
}

ActiveSet::Choice ActiveSet::chooseStep(double tol, Attempts& a, double& alpha) {
  alpha = 1.0;
  if (a.mode == Mode::SteepestDescent) {
    // Along the projected gradient, first as far as changes the variables
    // by their size.
    double scaled = 0.0;
    for (int j = 0; j < _n; ++j) {
      _d[j] = -_pg[j];
      scaled = std::max(scaled, std::fabs(_d[j]) * std::sqrt(_shape[j]));
    }
    alpha = scaled > 0.0 ? 1.0 / scaled : 1.0;
    return Choice::Step;
  }
  if (!faceStep()) {
    // Rounding has spoilt B: start it anew.
    freshMatrix(a);
    if (!faceStep()) return Choice::Failure;
  }
  const int position = rowToRelease(tol);
  if (position < 0 || _w[static_cast<std::size_t>(position)] == a.held) return Choice::Step;
  release(static_cast<std::size_t>(position), a);
  return Choice::Released;
}

ActiveSet::Blocking ActiveSet::firstBlockingRow() const {
  Blocking first;
  const double dNorm = std::sqrt(dot(_d.data(), _d.data(), _n));
  for (int i = 0; i < rowCount(); ++i) {
    if (_inW[i] || _ignored[i]) continue;
    double ad = dot(rowPtr(i), _d.data(), _n);
    double slack = _slack[i];
    if (isKink(i)) {
      // A kink is crossed by passing to its other side: seen from the side
      // the point lies on (or keeps to, on the kink) it is a row like the
      // others.
      const int side = kinkSide(i);
      if (side == 0) continue;
      ad *= side;
      slack = _on[static_cast<std::size_t>(i - _m)] ? 0.0 : side * slack;
    }
    if (!(ad < -_tol.crossing * _norm[i] * dNorm)) continue;
    const double a = std::max(slack, 0.0) / -ad;
    if (a < first.alphaMax) {
      first.alphaMax = a;
      first.row = i;
    }
  }
  return first;
}

void ActiveSet::joinWorkingSet(int row, Attempts& a) {
  if (isKink(row)) {
    const std::size_t kk = static_cast<std::size_t>(row - _m);
    _committed[kk] = kinkSide(row);
    _on[kk] = 1;
  }
  if (row == a.released) a.held = row;
  if (std::find(a.releasedRows.begin(), a.releasedRows.end(), row) != a.releasedRows.end())
    a.heldRows.push_back(row);
  if (independentOfWorkingSet(row)) {
    addRow(row);
  } else {
    // Within rounding a combination of the set's rows, which the step
    // keeps: it cannot be crossed by more than rounding. Left out of the
    // ratio test until the next step.
    _ignored[row] = true;
  }
}

SqpStatus ActiveSet::endOfFruitlessSearch(Search search, double slope) const {
  return search == Search::BelowResolution || -0.5 * slope <= _tol.noiseShare * _noise
             ? SqpStatus::Converged
             : SqpStatus::Roundoff;
}

void ActiveSet::takeStep(double ft, Vec& s, Vec& y) {
  for (int j = 0; j < _n; ++j) {
    s[j] = _xt[j + 1] - _x[j + 1];
    y[j] = _gt[j + 1] - _g[j + 1];
  }
  std::swap(_x, _xt);
  std::swap(_g, _gt);
  if (_gn) std::swap(_hgn, _hgnt);
  _f = ft;
  computeSlacks(_x);
  ++_steps;
  _pointNoise = 0.0;
  if (_gn) return;
  updateHessian(s, y);
  _freshHessian = false;
}

void ActiveSet::kinksAfterStep(int landed, int side) {
  for (int i = _m; i < rowCount(); ++i) {
    const std::size_t kk = static_cast<std::size_t>(i - _m);
    if (_inW[i]) continue;
    _on[kk] = i == landed ? 1 : 0;
    _committed[kk] = i == landed ? side : 0;
  }
}

SqpStatus ActiveSet::iterate() {
  Vec s(static_cast<std::size_t>(_n)), y(static_cast<std::size_t>(_n));
  Attempts a;
  _withoutMove = 0;
  while (true) {
    if (_p.itstep >= _p.iterma) return SqpStatus::IterationLimit;
    measureOptimality();
    const double tol = tolerance();
    if (_opt.total <= tol) return SqpStatus::Converged;
    if (releaseBeforeStep(tol, a)) {
      if (tooLongWithoutMove()) return SqpStatus::Roundoff;
      continue;
    }

    double alpha = 1.0;
    const Choice choice = chooseStep(tol, a, alpha);
    if (choice == Choice::Failure) return SqpStatus::Failure;
    if (choice == Choice::Released) {
      if (tooLongWithoutMove()) return SqpStatus::Roundoff;
      continue;
    }
    const double slope = dot(_g.data() + 1, _d.data(), _n);
    const double xScale = maxAbs(_x) + _p.epsx;
    if (!(slope < 0.0)) {
      // No descent along the step: the model's step vanishes within rounding.
      if (!nextAttempt(a, SqpStatus::Converged)) return a.endOfAttempts;
      continue;
    }

    const Blocking blocking = firstBlockingRow();
    if (blocking.row >= 0 && blocking.alphaMax * maxAbs(_d) <= _p.epsx * xScale) {
      // A row the point lies on (within the resolution of x) blocks the step
      // at once.
      joinWorkingSet(blocking.row, a);
      if (tooLongWithoutMove()) return SqpStatus::Roundoff;
      continue;
    }
    alpha = std::min(alpha, blocking.alphaMax);

    double ft = 0.0;
    const Search search = lineSearch(alpha, slope, xScale, ft);
    if (search != Search::Accepted) {
      if (_p.itstep >= _p.iterma) return SqpStatus::IterationLimit;
      const SqpStatus end = _nonFinite ? SqpStatus::NonFinite : endOfFruitlessSearch(search, slope);
      if (!nextAttempt(a, end)) return a.endOfAttempts;
      continue;
    }
    takeStep(ft, s, y);
    a = Attempts();
    _withoutMove = 0;
    std::fill(_ignored.begin(), _ignored.end(), false);
    if (alpha == blocking.alphaMax && blocking.row >= 0 && independentOfWorkingSet(blocking.row))
      addRow(blocking.row);
  }
}

SqpStatus ActiveSet::iterateGaussNewton() {
  Vec s(static_cast<std::size_t>(_n)), y(static_cast<std::size_t>(_n));
  Attempts a;
  _withoutMove = 0;
  _mu = _tol.gnStartDamping;
  bool fullStep = true;
  // At the current point: whether the model's undamped step was tried, and
  // the highest damping tried.
  bool triedUndamped = false;
  double highestDamping = 0.0;
  double undampedError = HUGE_VAL;  // the error when the undamped step was tried last
  int undampedRetries = 0;
  while (true) {
    if (_p.itstep >= _p.iterma) return SqpStatus::IterationLimit;
    if (!measureGaussNewton()) {
      // The correction has spoilt the model's matrix: the Gauss-Newton
      // matrix alone.
      if (!std::any_of(_sCorr.begin(), _sCorr.end(), [](double e) { return e != 0.0; }))
        return SqpStatus::Failure;
      std::fill(_sCorr.begin(), _sCorr.end(), 0.0);
      continue;
    }
    const double tol = tolerance();
    const bool optimal = _opt.total <= tol;
    if (optimal) return SqpStatus::Converged;
    // The model's step changes no variable beyond its resolution, and no
    // row gains more than the tolerance: optimal as far as x resolves.
    if (_opt.worstGain <= tol && belowResolution(1.0, 0.0)) return SqpStatus::Converged;
    // Leaving a row of the working set (a kink to the side that gains more)
    // when the model gains more by it than by the step on the face.
    if (_opt.worst >= 0 && _opt.worstGain > _opt.face &&
        !a.isHeld(_w[static_cast<std::size_t>(_opt.worst)])) {
      release(static_cast<std::size_t>(_opt.worst), a, _opt.worstSide);
      if (tooLongWithoutMove()) return SqpStatus::Roundoff;
      continue;
    }
    if (_mu != _tol.gnDamping && !dampedFaceStep(_mu)) {
      // As above, for the damped step.
      if (!std::any_of(_sCorr.begin(), _sCorr.end(), [](double e) { return e != 0.0; }))
        return SqpStatus::Failure;
      std::fill(_sCorr.begin(), _sCorr.end(), 0.0);
      continue;
    }
    const double slope = dot(_g.data() + 1, _d.data(), _n);
    const double xScale = maxAbs(_x) + _p.epsx;
    SqpStatus failed = SqpStatus::Roundoff;
    bool stepped = false;
    double alpha = 1.0;
    Blocking blocking;
    if (allFinite(_d.data(), _n) && slope < 0.0) {
      blocking = firstBlockingRow();
      if (blocking.row >= 0 && blocking.alphaMax * maxAbs(_d) <= _p.epsx * xScale) {
        // A row the point lies on (within the resolution of x) blocks the
        // step at once.
        joinWorkingSet(blocking.row, a);
        if (tooLongWithoutMove()) return SqpStatus::Roundoff;
        continue;
      }
      alpha = std::min(alpha, blocking.alphaMax);
      double ft = 0.0;
      const bool toKink = blocking.row >= 0 && isKink(blocking.row);
      const int sideBefore = toKink ? kinkSide(blocking.row) : 0;
      const double firstAlpha = alpha;
      const Search search = lineSearch(alpha, slope, xScale, ft);
      // How well the model predicted the decrease at the step taken:
      // -slope alpha (1 - alpha / 2) for its face step.
      const double predicted = -slope * alpha * (1.0 - 0.5 * alpha);
      const double ratio = search == Search::Accepted ? (_f - ft) / predicted : 0.0;
      // A step as long as the model asked for, with the decrease it
      // promised: the Gauss-Newton model serves as it is, its correction is
      // dropped and the damping lowered. A step the line search shortened
      // corrects the model's curvature and raises the damping.
      const bool good = search == Search::Accepted && alpha == firstAlpha && ratio > 0.75;
      if (good && firstAlpha == 1.0)
        std::fill(_sCorr.begin(), _sCorr.end(), 0.0);
      else if (alpha != firstAlpha || search != Search::Accepted)
        correctCurvature(slope);
      if (search == Search::Accepted) {
        fullStep = good && firstAlpha == 1.0;
        if (alpha != firstAlpha) _mu = std::min(_tol.gnMaxDamping, std::max(_mu * 10, _tol.gnStartDamping));
        takeStep(ft, s, y);
        kinksAfterStep(toKink && alpha == blocking.alphaMax ? blocking.row : -1, sideBefore);
        stepped = true;
      } else if (_nonFinite) {
        failed = SqpStatus::NonFinite;
      }
    } else if (!allFinite(_d.data(), _n)) {
      failed = SqpStatus::NonFinite;
    }
    if (stepped) {
      triedUndamped = false;
      highestDamping = 0.0;
      undampedError = HUGE_VAL;
      undampedRetries = 0;
      a = Attempts();
      _withoutMove = 0;
      std::fill(_ignored.begin(), _ignored.end(), false);
      if (alpha == blocking.alphaMax && blocking.row >= 0 && independentOfWorkingSet(blocking.row))
        addRow(blocking.row);
      if (fullStep) _mu = std::max(_tol.gnDamping, _mu / 10);
      continue;
    }
    if (_p.itstep >= _p.iterma) return SqpStatus::IterationLimit;
    // No decrease along the step: the model's own step (the direction its
    // optimality error measures), then damped steps that turn towards the
    // steepest descent (scaled by the diagonal of H) and shorten.
    highestDamping = std::max(highestDamping, _mu);
    if (!triedUndamped && _mu > _tol.gnDamping) {
      triedUndamped = true;
      _mu = _tol.gnDamping;
      continue;
    }
    // The model's own step again while each failure corrects its curvature
    // and so lowers the decrease it promises (a valley of several flat
    // directions is corrected one direction at a time).
    if (_mu == _tol.gnDamping && _opt.total < 0.5 * undampedError && ++undampedRetries <= _n) {
      undampedError = _opt.total;
      continue;
    }
    triedUndamped = true;
    if (highestDamping < _tol.gnMaxDamping) {
      _mu = std::max(highestDamping * _tol.gnRaise, 1e-6);
      continue;
    }
    // No damping helps: a row with a wrong-sign multiplier is left before
    // the method stops.
    if (_opt.worst >= 0 && _opt.worstGain > tol && !tooLongWithoutMove()) {
      a.held = -1;
      a.heldRows.clear();
      release(static_cast<std::size_t>(_opt.worst), a, _opt.worstSide);
      _mu = _tol.gnDamping;
      continue;
    }
    return failed;
  }
}

SqpStatus ActiveSet::run() {
  std::copy(_p.x.begin(), _p.x.end(), _x.begin());
  _x[0] = 0.0;
  readRows();
  if (!moveStartInside()) {
    std::copy(_x.begin(), _x.end(), _p.x.begin());
    _p.ef(_x.data(), _f);
    _p.fx = _f;
    double worst = 0.0;
    for (int i = 0; i < _m; ++i) worst = std::max(worst, -_slack[i]);
    _p.constraintViolation = worst;
    return SqpStatus::Infeasible;
  }

  SqpStatus status = SqpStatus::Converged;
  resetHessian(1.0);
  _shape.resize(static_cast<std::size_t>(_n));
  for (int j = 0; j < _n; ++j) {
    const double size = std::max(std::fabs(_x[j + 1]), 1.0);
    _shape[j] = 1.0 / (size * size);
  }
  for (int i = 0; i < _m; ++i) {
    double scaled2 = 0.0;
    for (int j = 0; j < _n; ++j) scaled2 += row(i, j) * row(i, j) * _shape[j];
    _rowScale[i] = scaled2 > 0.0 ? _norm[i] / std::sqrt(scaled2) : 0.0;
  }
  emptyWorkingSet();
  if (!evaluate(_x, _f, _g, true)) {
    status = SqpStatus::NonFinite;
  } else {
    // The Gauss-Newton model where the problem gives its matrix (and the
    // kinks with it), else the quasi-Newton model.
    const GaussNewton gn = loadGaussNewton(_x);
    _gn = gn == GaussNewton::Finite;
    if (_gn) {
      std::swap(_hgn, _hgnt);
      _sCorr.assign(_hgn.size(), 0.0);
      readKinks();
    }
    // The rows the start point lies on, tightest first, and the kinks it
    // lies on.
    std::vector<int> order;
    for (int i = 0; i < _m; ++i)
      if (_slack[i] <= _tol.activeShare * sumScale(i)) order.push_back(i);
    std::sort(order.begin(), order.end(), [this](int a, int b) { return _slack[a] < _slack[b]; });
    for (int i = _m; i < rowCount(); ++i)
      if (onKink(i)) {
        order.push_back(i);
        _on[static_cast<std::size_t>(i - _m)] = 1;
      }
    for (int i : order)
      if (independentOfWorkingSet(i)) addRow(i);
    if (gn == GaussNewton::NotFinite)
      status = SqpStatus::NonFinite;
    else
      status = _gn ? iterateGaussNewton() : iterate();
  }

  std::copy(_x.begin(), _x.end(), _p.x.begin());
  _p.x[0] = 0.0;
  _p.fx = _f;
  if (std::isfinite(_f) && allFinite(_g.data() + 1, _n)) {
    if (_gn) {
      if (measureGaussNewton()) {
        _p.optimalityError = _opt.total;
        _p.optimalityTolerance = tolerance();
      }
    } else {
      measureOptimality();
      _p.optimalityError = _opt.total;
      _p.optimalityTolerance = tolerance();
    }
  }
  readSlacks(_x);
  double worst = 0.0;
  for (int i = 0; i < _m; ++i) worst = std::max(worst, -_slack[i]);
  _p.constraintViolation = worst;
  return status;
}

}  // namespace

SqpStatus activeSetSolve(SqpProblem& problem) {
  ActiveSet solve(problem);
  return solve.run();
}
