#pragma once
// NumericTheta: the first layer of the numerics chain NumericTheta ->
// NumericAlpha -> NumericCumInp -> NumericCumMeas (one object by single
// inheritance, no virtual operations).
//
// It holds the values of the free fluxes (theta) and of the constrained
// independent fluxes, solves the model's square equality system E x = b for
// the net fluxes and the exchange fluxes in their [0,1] form x01, maps x01 to
// exchange fluxes xch = x01 / (1 - x01), gives the Jacobians of both with
// respect to the free fluxes, checks the flux inequalities G x >= h at the
// solution, and rewrites those inequalities over the free fluxes for the SQP
// fit. A flux vector has 2n entries: the n net fluxes, then the n exchange
// fluxes, in the model's flux order.
//
// Results are cached and recomputed only when their inputs changed, by the
// change counters of cumnumeric/numcount.h. E never changes: it is factorised
// once, at the first solve, and the factors serve every later solve, the
// Jacobian and the rewritten inequalities; copies of the object share them,
// and so does an object handed them by shareEqualSystem. The inverse of E is
// never formed: each use solves for the few of its columns it needs, which
// are those columns of a whole inverse to the last bit (the solves of the
// columns of a right-hand side are independent of each other).
//
// The object keeps a reference to the model, which must outlive it, and reads
// the model only through its const accessors.
//
// The trace lines of the whole chain go to one stream, handed in when the
// first layer is made (the programs hand in standard output) and kept by
// every copy; the stream is not owned and must outlive the object.
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "cumnumeric/lufactor.h"
#include "cumnumeric/numcount.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "string_gpp/String_gpp.h"

class FLXError;
class MMFdbData;
class NumericTestAccess;

class NumericTheta {
 public:
  // Starts from the values of the model's equality right-hand side; writes
  // the constrained indices and values and the free values to the trace
  // stream. Nothing is solved yet.
  explicit NumericTheta(const MMFdbData& fdbdata, std::ostream& trace);

  // Sets flux values. With the default (empty) idxs, theta holds one value per
  // free flux in free-flux order; otherwise theta(q) is the value of the
  // independent flux idxs[q] (free or constrained). A theta of another length
  // than the list puts "NumericTheta::changeTheta(): theta has wrong
  // dimension." in front of err and changes nothing. Values equal to the
  // current ones (an exact comparison; a NaN is always a change) change
  // nothing either; otherwise the value counters grow and
  // "NumericTheta::_theta_res_counter increased" is written. An index that is
  // not an independent flux is a fault of the calling code and stops the run.
  void changeTheta(const LaVectorDouble& theta, FLXError& err,
                   std::vector<long> idxs = __zeroVectorLong__);

  // From now on the factors of E are other's, made once for both (at the
  // first solve of either, if not yet); other must be on the same model.
  void shareEqualSystem(const NumericTheta& other);

  const MMFdbData& fdbdata() const { return _fdbdata; }
  // The stream of the trace lines, and a new one for the lines from now on.
  std::ostream& trace() const { return *_trace; }
  void changeTrace(std::ostream& trace) { _trace = &trace; }
  // The free-flux values (no refresh).
  const LaVectorDouble& theta() const { return _theta; }

  // Net fluxes and exchange fluxes in [0,1] form: the solution of E x = b.
  const LaVectorDouble& fluxNetXch01Vect();
  // The same where every element is a finite number. Otherwise the fluxes of
  // the current values lie beyond the range of a double, and the run ends as
  // a singular E ends it: la_solveFailed with the 1-based position of the
  // first element that is not finite, the dump of E and of the right-hand
  // side, exit status 2. For a program that shows the fluxes of one point
  // (labelsim); a fit takes such a point as one outside the inequalities.
  const LaVectorDouble& finiteFluxNetXch01Vect();
  // Net fluxes and exchange fluxes (1.7976931348623e308 where x01 is 1).
  const LaVectorDouble& fluxNetXchVect();
  // d(net, x01)/d(theta), 2n x fluxFreeDim; computed once.
  const LaGenMatDouble& fluxNetXch01JMatr();
  // d(net, xch)/d(net, x01), 2n x 2n, diagonal.
  const LaGenMatDouble& fluxNetXchJMatr();
  // Its diagonal (2n), without the dense matrix, which is formed only when
  // fluxNetXchJMatr is asked for.
  const LaVectorDouble& fluxNetXchJDiag();

  // The slack G x - h of every model inequality at the current solution,
  // recomputed at every call. When a slack is negative beyond the rounding of
  // its row's sum (misc/rowrounding.h; every flux taken to the rounding of
  // the largest, as the equality solve gives them), the text
  // "NumericTheta::fluxIneqConstrChkVect(): Calculated netto- and exchange
  // fluxes not allowed. Diff" and that slack are put in front of err, at
  // every call, so each caller finds the violation in its own error object.
  const LaVectorDouble& fluxIneqConstrChkVect(FLXError& err);
  // Every inequality's name and slack from the last check, then the smallest
  // slack.
  String listIneqConstrState() const;

  // The inequalities rewritten over the listed independent fluxes (the fit
  // passes the free fluxes): a point satisfies G x >= h when
  // thetaInEqCnstrMat(idxs) * theta >= thetaInEqCnstrVect(idxs). Rows that do
  // not depend on the listed fluxes are left out. Computed on the first call;
  // later calls return that result whatever list they pass. Writes its
  // intermediate matrices to the trace stream.
  const LaGenMatDouble& thetaInEqCnstrMat(const std::vector<long>& idxs);
  const LaVectorDouble& thetaInEqCnstrVect(const std::vector<long>& idxs);

  // The default index list of changeTheta: empty, for all free fluxes.
  static const std::vector<long> __zeroVectorLong__;

 protected:
  // The inverse of a square matrix, by a fresh LU solve against the identity
  // (a singular M ends the run inside la_solve).
  LaGenMatDouble inverse(const LaGenMatDouble& M) const;

  const MMFdbData& _fdbdata;

  LaVectorDouble _indepNotFreeFluxes;
  std::vector<long> _indepNotFreeFluxesIdxs;
  NumCount _indepNotFreeFluxes_res_counter = 1;

  LaVectorDouble _theta;
  std::vector<long> _thetaIdxs;
  NumCount _theta_res_counter = 1;

  LaVectorDouble _fluxNetXch01Vect;
  NumCount _fluxNetXch01Vect_inp_theta_counter = 0;
  NumCount _fluxNetXch01Vect_res_counter = 0;

  // Recomputed at every check: its counters stay 0.
  LaVectorDouble _fluxIneqConstrChkVect;
  NumCount _fluxInqeConstrChkVect_inp_fluxNetXch01Vect_counter = 0;
  NumCount _fluxIneqConstrChkVect_res_counter = 0;

  LaVectorDouble _fluxNetXchVect;
  NumCount _fluxNetXchVect_inp_fluxNetXch01Vect_counter = 0;
  NumCount _fluxNetXchVect_res_counter = 0;

  LaGenMatDouble _fluxNetXch01JMatr;
  NumCount _fluxNetXch01JMatr_res_counter = 0;

  // The diagonal; the dense matrix is written from it when asked for, and
  // records the result counter of the diagonal it was written from.
  LaVectorDouble _fluxNetXchJDiag;
  NumCount _fluxNetXchJMatr_inp_fluxNetXch01Vect_counter = 0;
  NumCount _fluxNetXchJMatr_res_counter = 0;
  LaGenMatDouble _fluxNetXchJMatr;
  NumCount _fluxNetXchJMatr_dense_counter = 0;

  LaGenMatDouble _thetaInEqCnstrMat;
  LaVectorDouble _thetaInEqCnstrVect;
  NumCount _thetaInEqCnstrMat_res_counter = 0;

 private:
  friend class NumericTestAccess;

  // The smallest element (the first of equal ones; a NaN never replaces the
  // running value); v must not be empty.
  double minValue(const LaVectorDouble& v) const;

  // Solves E x = b; the first solve factorises E.
  void solveEqualSystem(LaGenMatDouble& x, const LaGenMatDouble& b);
  // Factorises E; a singular E ends the run with the dump of E and of the
  // right-hand side that rhs gives (made only then), and so do factors that
  // are not finite even on scaled rows (cumnumeric/lufactor.h).
  void factoriseEqualSystem(const std::function<LaGenMatDouble()>& rhs);
  // The columns cols of the inverse of E, in the order listed, from the
  // factors of E (made here if not yet; a singular E ends the run with the
  // dump of E and the identity, as the whole inverse's solve did). Columns
  // that are not finite (an E singular in all but name, whose inverse lies
  // beyond the range of a double) end the run alike, with the 1-based number
  // of the first such column of the inverse.
  LaGenMatDouble inverseColumns(const std::vector<int>& cols);
  // Ends the run as a singular E does, with info, the dump of E and rhs.
  [[noreturn]] void equalSystemFailed(int info, const LaGenMatDouble& rhs) const;

  // The trace stream (not owned); a copy takes its source's.
  std::ostream* _trace;

  // Work data of the solve and of changeTheta, made once: the right-hand side
  // (the model's, with the fixing rows of the independent fluxes rewritten
  // at every solve), those rows (the constrained fluxes', then the free
  // fluxes'), the factors of E (shared), the first position in _thetaIdxs of
  // each free flux, and the candidate values of changeTheta.
  bool _rhsReady;
  LaVectorDouble _rhs;
  std::vector<long> _rhsRows;
  std::shared_ptr<LUFactor> _luEqualSystem;
  std::vector<int> _thetaPos;
  LaVectorDouble _thetaNew;
  LaVectorDouble _indepNotFreeFluxesNew;
  // Per inequality row: the scale of the rounding of its sum at the last
  // check.
  std::vector<double> _rowRounding;
};
