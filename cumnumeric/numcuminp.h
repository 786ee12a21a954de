#pragma once
// NumericCumInp: the third layer of the numerics chain. From the forward and
// backward fluxes of NumericAlpha and the labelling of the input metabolites
// (input cumomer fractions) it computes the cumomer fractions of all inner
// metabolites at isotopic steady state and, on request, their Jacobian by the
// forward and backward fluxes.
//
// The cumomer balances fall into stages by the number of marked atoms: stage
// s holds the cumomers with s marked atoms, and its balances
//
//   A_s(fb) x_s + B_s(fb, c, c) + C_s(fb, u) = 0
//
// are linear in its own cumomers x_s once the lower stages are known (B_s
// couples pairs of lower-stage cumomers, C_s the input cumomers u). Stage 0
// holds the unmarked cumomer of each metabolite, whose fraction is 1. The
// stages are solved in increasing order; differentiating the balances by fb
// gives each stage's Jacobian rows from the rows of the lower stages, with the
// same stage matrix A_s(fb).
//
// The stage tensors are taken from the model's isotopomer transition tensors
// once per object; copies share them. The stage matrices are very sparse and
// fall apart into many small blocks, so every stage is solved by a sparse LU
// (SparseLU): the pattern is analysed once, each computation refactorises
// with the values of the current fluxes, and the Jacobian's 2n right-hand
// sides of a stage use the factors of its values solve. A singular stage
// matrix ends the run with a line that says why (failSingularStage) and the
// diagnostic of a failed dense solve.
//
// Results follow the change counters of cumnumeric/numcount.h: the fractions
// are recomputed when the forward/backward fluxes or the input cumomers have
// changed, or when a Jacobian is asked for that the last computation did not
// make. Every computation solves all stages.
#include <sys/time.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <vector>

#include "cumnumeric/cumstage.h"
#include "cumnumeric/numalpha.h"
#include "cumnumeric/numcount.h"
#include "cumnumeric/sparselu.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "qnyutil/sparse3dmatrix.h"
#include "qnyutil/sparse4dmatrix.h"

class FLXError;
class MMFdbData;
class NumericTestAccess;

// x - y for two times of the system clock (microseconds below one million):
// result gets the seconds and microseconds of the difference; y is changed in
// place (it borrows whole seconds). 1 when the difference is negative
// (x's seconds below y's), else 0.
int timeval_subtract(timeval* result, timeval* x, timeval* y);

class NumericCumInp : public NumericAlpha {
 public:
  // The NumericAlpha layer on the model (alpha 0, tracing to trace), the
  // model's input cumomer fractions and the stage data.
  explicit NumericCumInp(const MMFdbData& fdbdata, std::ostream& trace);
  // A copy of the given layer (its trace stream too) with the given input
  // cumomer fractions; a vector of the wrong size is reported as
  // changeCumInput reports it, and the model's input fractions are taken
  // instead.
  NumericCumInp(const NumericAlpha& numAlpha, const LaVectorDouble& cumInp, FLXError& err);

  // Sets the input cumomer fractions. A vector whose size differs from the
  // current one puts "NumericCumInp::changeCumInput(): cumInp has wrong
  // dimension." in front of err and changes nothing. Otherwise the fractions
  // are recomputed at their next read, also when the values are equal.
  void changeCumInput(const LaVectorDouble& cumInp, FLXError& err);
  const LaVectorDouble& cumInp() const { return _cumInp; }

  // The inner cumomer fractions at the current fluxes and input fractions.
  // flags: bit value 1 asks for the Jacobian by the forward and backward
  // fluxes as well; bit value 2 names the Jacobian by the input cumomers,
  // which is not computed; bit value 4 means all (flags become 7). The cached
  // result is returned when neither input changed and flags is 0 or shares a
  // bit with the flags of the last computation, provided that computation
  // made the Jacobian if bit 1 is set. Writes the timing trace of a
  // computation to the trace stream; err and the two streams are not used.
  const LaVectorDouble& cumFractVect(FLXError& err, unsigned int flags = 3,
                                     std::ostream& os1 = dummy_ofstream,
                                     std::ostream& os2 = dummy_ofstream);
  // d(cumomer fractions)/d(forward, backward fluxes), nCum x 2n.
  const LaGenMatDouble& cumFractJMatr_fluxForwBack();
  // The row w' (d(cumomer fractions)/d(forward, backward fluxes)), 1 x 2n, for
  // a weight w of nCum values, without the Jacobian: by the adjoint of the
  // stage systems, one transposed solve per stage with the factors of the
  // values pass, from the highest stage down. The fractions are read as
  // cumFractVect(err, 0) reads them (computed when an input changed).
  const LaGenMatDouble& cumFractGradient_fluxForwBack(const LaVectorDouble& w);
  // d(cumomer fractions)/d(free fluxes), nCum x nT, for D = d(forward,
  // backward fluxes)/d(free fluxes) (nFB x nT): the Jacobian's rows stage by
  // stage with nT right-hand sides per stage instead of nFB, solved with the
  // factors of the values pass (the fractions are read as
  // cumFractVect(err, 0) reads them). Writes nothing to the trace stream;
  // computed at every call.
  const LaGenMatDouble& cumFractJMatr_theta(const LaGenMatDouble& D);
  // The Jacobian by the input cumomers: never computed, empty.
  const LaGenMatDouble& cumFractJMatr_cumInp();

  // The stage tensors and cumomer list of stage s (0 .. largest inner atom
  // count).
  const QNY_Sparse3DMatrix& cumA_byStage(long stage) const;
  const QNY_Sparse4DMatrix& cumB_byStage(long stage) const;
  const QNY_Sparse3DMatrix& cumBcumInp_byStage(long stage) const;
  const std::vector<long>& stageToCumMap_byStage(long stage) const;
  // Number of stages (largest inner atom count + 1).
  long noOfStages() const;

  // An output stream that is never opened: the default trace streams.
  static std::ofstream dummy_ofstream;

 protected:
  LaVectorDouble _cumInp;
  NumCount _cumInp_res_counter = 1;

  LaVectorDouble _cumFractVect;
  NumCount _cumFractVect_inp_cumInp_counter = 0;
  NumCount _cumFractVect_inp_fluxForwBackVect_counter = 0;
  NumCount _cumFractVect_res_counter = 0;
  unsigned int _allreadyCalculatedDerivation = 0;

  LaGenMatDouble _cumFractJMatr_cumInp;
  NumCount _cumFractJMatr_cumInp_inp_cumFractVect_counter = 0;
  NumCount _cumFractJMatr_cumInp_res_counter = 0;

  LaGenMatDouble _cumFractJMatr_fluxForwBack;
  NumCount _cumFractJMatr_fluxForwBack_inp_fluxForwBackVect_counter = 0;
  NumCount _cumFractJMatr_fluxForwBack_inp_cumFractVect_counter = 0;
  NumCount _cumFractJMatr_fluxForwBack_res_counter = 0;

  // The second-derivative matrix: never computed, so always absent; a copy of
  // the object gets a copy of its own.
  class OwnedMatrix {
   public:
    OwnedMatrix() = default;
    OwnedMatrix(const OwnedMatrix& o) : _m(o._m ? new LaGenMatDouble(*o._m) : nullptr) {}
    OwnedMatrix& operator=(const OwnedMatrix& o) {
      _m.reset(o._m ? new LaGenMatDouble(*o._m) : nullptr);
      return *this;
    }
    const LaGenMatDouble* get() const { return _m.get(); }

   private:
    std::unique_ptr<LaGenMatDouble> _m;
  };
  OwnedMatrix _cumFractHMatr_fluxForwBack_cumInp;
  NumCount _cumFractHMatr_fluxForwBack_cumInp_inp_cumFractVect_counter = 0;
  NumCount _cumFractHMatr_fluxForwBack_cumInp_res_counter = 0;

  // Work list of buildStageToCumMap: the cumomers of one stage.
  std::vector<long> _stageToCumMap;
  // Per cumomer: its stage.
  std::vector<long> _cumToStage_Map;
  // 0 until the stage data are built, then 1.
  NumCount _stageMatrizes = 0;

 private:
  friend class NumericTestAccess;

  // The stage data: made once, never changed, shared by copies.
  struct StageData {
    std::vector<QNY_Sparse3DMatrix> cumA;
    std::vector<QNY_Sparse4DMatrix> cumB;
    std::vector<QNY_Sparse3DMatrix> cumBcumInp;
    std::vector<std::vector<long>> stageToCumMap;
    std::vector<CumStage> stages;  // the sparse solve's form of each stage
  };

  // Builds the stage data (once) and the work space of the solves.
  void buildStageMatrizes();
  // The entries of the model's transition tensors, each to the stage of its
  // product cumomer (pos: each cumomer's position in its stage's list).
  void distributeTransitions(StageData& stages, const std::vector<int>& pos) const;
  // The sparse solve's form of every stage, and the work space of the
  // solves sized to the largest.
  void buildStageSolves(StageData& stages, long nFB, long nCum);
  void buildStageToCumMap(long stage, const MMFdbData& fdbdata);
  void buildCumToStageMap();
  long countNoMarkedAtoms(long mask, long noOfAtoms) const;
  // The stage solves: values, and with the Jacobian when jacobian is set.
  void solveStages(bool jacobian);
  // Ends the run on the stage matrix of stage s (its values in _Ax) that the
  // sparse LU found singular: first a line on the trace stream that says why
  // (an infinite exchange flux, or the metabolites and cumomers that no flux
  // enters at the current fluxes), then the diagnostic of a failed solve
  // with rhs as the right-hand side, exit status 2.
  [[noreturn]] void failSingularStage(std::size_t s, const double* rhs) const;

  std::shared_ptr<const StageData> _stageData;

  // Work space of the solves, sized once: the factors of each stage (own to
  // this object), the stage matrix values, right-hand sides and M's values;
  // the right-hand sides of the Jacobians (the largest stage's order times
  // the columns, as many as 2n for the Jacobian by the forward and backward
  // fluxes) sized at their first use (stageRhsWork), for the largest use so
  // far.
  std::vector<SparseLU> _stageLU;
  std::vector<double> _Ax;
  std::vector<double> _rhs;
  std::size_t _maxStageDim = 0;
  std::vector<double> _R;
  std::vector<double> _Mv;
  // _R with room for cols right-hand sides of every stage.
  double* stageRhsWork(std::size_t cols);
  // Work space of the adjoint: the weights of all cumomers, and its result.
  std::vector<double> _wc;
  LaGenMatDouble _cumFractGradient_fluxForwBack;
  // The Jacobian by the free fluxes, and D in compressed rows for it.
  LaGenMatDouble _cumFractJMatr_theta;
  std::vector<int> _dStart;
  std::vector<int> _dCol;
  std::vector<double> _dVal;
  // A stage's factors for the current fluxes: those of the values pass, or
  // made here for a copy of the object, which has none of its own.
  void ensureStageFactors(std::size_t s, const double* fb, const double* c, const double* u,
                          double* work);
};
