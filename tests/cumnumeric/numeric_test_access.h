/*
 * Static methods read the counters, flags and private members of the four numerics layers and
 * forward calls to their non-public helpers. The counters overloads build on each other: each one
 * takes the map of the layer below through a cast to the base class and adds its own entries. The
 * map for a NumericCumMeas therefore holds the entries of all four layers. Overload resolution
 * picks the overload by the static type of the argument. Tests compare whole maps taken before and
 * after a call to show that no counter moved.
 */
#pragma once
// Access to the counters and the protected and private helpers of the
// numerics chain for the tests.
#include <map>
#include <string>

#include "cumnumeric/numalpha.h"
#include "cumnumeric/numcuminp.h"
#include "cumnumeric/numcummeas.h"
#include "cumnumeric/numtheta.h"

class NumericTestAccess {
 public:
  // Every counter of the NumericTheta layer by its name.
  static std::map<std::string, NumCount> counters(const NumericTheta& t) {
    // The keys are the member names as strings. On a non-const map, operator[] with a key that is
    // not in the map inserts a 0 entry instead of failing, so a misspelt key in a test reads as an
    // untouched counter.
    return {
        {"_indepNotFreeFluxes_res_counter", t._indepNotFreeFluxes_res_counter},
        {"_theta_res_counter", t._theta_res_counter},
        {"_fluxNetXch01Vect_inp_theta_counter", t._fluxNetXch01Vect_inp_theta_counter},
        {"_fluxNetXch01Vect_res_counter", t._fluxNetXch01Vect_res_counter},
        {"_fluxInqeConstrChkVect_inp_fluxNetXch01Vect_counter",
         t._fluxInqeConstrChkVect_inp_fluxNetXch01Vect_counter},
        {"_fluxIneqConstrChkVect_res_counter", t._fluxIneqConstrChkVect_res_counter},
        {"_fluxNetXchVect_inp_fluxNetXch01Vect_counter",
         t._fluxNetXchVect_inp_fluxNetXch01Vect_counter},
        {"_fluxNetXchVect_res_counter", t._fluxNetXchVect_res_counter},
        {"_fluxNetXch01JMatr_res_counter", t._fluxNetXch01JMatr_res_counter},
        {"_fluxNetXchJMatr_inp_fluxNetXch01Vect_counter",
         t._fluxNetXchJMatr_inp_fluxNetXch01Vect_counter},
        {"_fluxNetXchJMatr_res_counter", t._fluxNetXchJMatr_res_counter},
        {"_thetaInEqCnstrMat_res_counter", t._thetaInEqCnstrMat_res_counter},
    };
  }
  // Every counter of the NumericAlpha layer and the layer below.
  static std::map<std::string, NumCount> counters(const NumericAlpha& a) {
    // The cast selects the NumericTheta overload. Without it, the call would resolve to this same
    // overload and recurse without end.
    std::map<std::string, NumCount> c = counters(static_cast<const NumericTheta&>(a));
    // Assignment through operator[] inserts the key or overwrites it. A name that matches one from
    // the layer below would replace that entry, not add a second one.
    c["_alpha_res_counter"] = a._alpha_res_counter;
    c["_fluxForwBackVect_inp_alpha_counter"] = a._fluxForwBackVect_inp_alpha_counter;
    c["_fluxForwBackVect_inp_fluxNetXchVect_counter"] =
        a._fluxForwBackVect_inp_fluxNetXchVect_counter;
    c["_fluxForwBackVect_res_counter"] = a._fluxForwBackVect_res_counter;
    c["_fluxForwBackJMatr_inp_alpha_counter"] = a._fluxForwBackJMatr_inp_alpha_counter;
    c["_fluxForwBackJMatr_inp_fluxNetXchVect_counter"] =
        a._fluxForwBackJMatr_inp_fluxNetXchVect_counter;
    c["_fluxForwBackJMatr_res_counter"] = a._fluxForwBackJMatr_res_counter;
    c["_fluxForwBackJMatr_theta_res_counter"] = a._fluxForwBackJMatr_theta_res_counter;
    return c;
  }

  // Every counter of the NumericCumInp layer and the layers below.
  static std::map<std::string, NumCount> counters(const NumericCumInp& c) {
    // The cast hands the object to the NumericAlpha overload, which in turn adds the NumericTheta
    // entries. The returned map thus starts with every counter of the three lower layers.
    std::map<std::string, NumCount> m = counters(static_cast<const NumericAlpha&>(c));
    m["_cumInp_res_counter"] = c._cumInp_res_counter;
    m["_cumFractVect_inp_cumInp_counter"] = c._cumFractVect_inp_cumInp_counter;
    m["_cumFractVect_inp_fluxForwBackVect_counter"] = c._cumFractVect_inp_fluxForwBackVect_counter;
    m["_cumFractVect_res_counter"] = c._cumFractVect_res_counter;
    m["_cumFractJMatr_fluxForwBack_res_counter"] = c._cumFractJMatr_fluxForwBack_res_counter;
    m["_stageMatrizes"] = c._stageMatrizes;
    return m;
  }
  // Every counter of the NumericCumMeas layer and the layers below.
  static std::map<std::string, NumCount> counters(const NumericCumMeas& c) {
    // Same chaining as above: the NumericCumInp overload supplies the entries of all lower layers
    // before this layer's members are added.
    std::map<std::string, NumCount> m = counters(static_cast<const NumericCumInp&>(c));
    m["_cumMeas_res_counter"] = c._cumMeas_res_counter;
    m["_fluxMeas_res_counter"] = c._fluxMeas_res_counter;
    m["_simCumMeas_inp_groupScales_counter"] = c._simCumMeas_inp_groupScales_counter;
    m["_simCumMeas_res_counter"] = c._simCumMeas_res_counter;
    m["_simFluxMeas_res_counter"] = c._simFluxMeas_res_counter;
    m["_residuum_cumMeas_simCumMeas_res_counter"] = c._residuum_cumMeas_simCumMeas_res_counter;
    m["_residuum_fluxMeas_simFluxMeas_res_counter"] = c._residuum_fluxMeas_simFluxMeas_res_counter;
    m["_residuum_cumMeas_simCumMeasJMatr_cum_res_counter"] =
        c._residuum_cumMeas_simCumMeasJMatr_cum_res_counter;
    m["_residuum_cumMeas_simCumMeasJMatr_groupScales_res_counter"] =
        c._residuum_cumMeas_simCumMeasJMatr_groupScales_res_counter;
    m["_residuum_fluxMeas_simFluxMeasJMatr_res_counter"] =
        c._residuum_fluxMeas_simFluxMeasJMatr_res_counter;
    m["_simCumMeasJMatr_res_counter"] = c._simCumMeasJMatr_res_counter;
    m["_simFluxMeasJMatr_res_counter"] = c._simFluxMeasJMatr_res_counter;
    m["_invCovMatrix_res_counter"] = c._invCovMatrix_res_counter;
    m["_covMatrix_res_counter"] = c._covMatrix_res_counter;
    m["_detInvCovMatrix_res_counter"] = c._detInvCovMatrix_res_counter;
    m["_fixGroupScales_res_counter"] = c._fixGroupScales_res_counter;
    m["_groupScales_res_counter"] = c._groupScales_res_counter;
    m["_detCovJMatr_CovMatrix_res_counter"] = c._detCovJMatr_CovMatrix_res_counter;
    m["_edWeightCovMatr_res_counter"] = c._edWeightCovMatr_res_counter;
    m["_systemMatrix_res_counter"] = c._systemMatrix_res_counter;
    return m;
  }
  // Returns the stored _fixGroupScales value converted to int, without interpreting it.
  static int fixGroupScalesFlag(const NumericCumMeas& c) { return c._fixGroupScales; }
  // Whether the inverse of the cumomer (flux) covariance has been made since
  // the last change of that covariance.
  static bool cumCovInverseReady(const NumericCumMeas& c) { return c._cumCovInverseReady; }
  static bool fluxCovInverseReady(const NumericCumMeas& c) { return c._fluxCovInverseReady; }

  static unsigned int allreadyCalculatedDerivation(const NumericCumInp& c) {
    return c._allreadyCalculatedDerivation;
  }
  // Passes mask and k through unchanged to the object's own countNoMarkedAtoms and returns its
  // result.
  static long countNoMarkedAtoms(const NumericCumInp& c, long mask, long k) {
    return c.countNoMarkedAtoms(mask, k);
  }
  // The reference points into c, so it stays valid only while c lives and is not reassigned.
  static const std::vector<long>& cumToStage(const NumericCumInp& c) { return c._cumToStage_Map; }
  // The stage solvers of the object (stage 0 has none of its own).
  static const std::vector<SparseLU>& stageLU(const NumericCumInp& c) { return c._stageLU; }
  // Whether two objects share the same stage data.
  static bool shareStageData(const NumericCumInp& a, const NumericCumInp& b) {
    return a._stageData == b._stageData;
  }

  static bool equalSystemFactorised(const NumericTheta& t) {
    // The object must hold an equality-system solver, because the call goes through _luEqualSystem
    // without a check.
    return t._luEqualSystem->factorised();
  }
  // Whether two objects use the same factors of E.
  static bool shareEqualSystem(const NumericTheta& a, const NumericTheta& b) {
    // Compares the _luEqualSystem members themselves, not the factors they hold. It is true only
    // when both objects refer to the same solver.
    return a._luEqualSystem == b._luEqualSystem;
  }
  // The elements held by the dense Jacobians d(net, xch)/d(net, x01) and
  // d(forward, backward)/d(net, xch), and by the stage solves' right-hand
  // sides of the Jacobians.
  static long denseJacobianElements(const NumericAlpha& a) {
    // Each product is taken in long, because the first factor is cast before multiplying. For
    // example, a 12 by 12 matrix and a 24 by 12 matrix give 144 + 288 = 432.
    return static_cast<long>(a._fluxNetXchJMatr.size(0)) * a._fluxNetXchJMatr.size(1) +
           static_cast<long>(a._fluxForwBackJMatr.size(0)) * a._fluxForwBackJMatr.size(1);
  }
  // Returns the element count of the _R work buffer, not its contents.
  static std::size_t stageRhsWorkSize(const NumericCumInp& c) { return c._R.size(); }
  static const LaVectorDouble& indepNotFreeFluxes(const NumericTheta& t) {
    return t._indepNotFreeFluxes;
  }
  static double minValue(const NumericTheta& t, const LaVectorDouble& v) { return t.minValue(v); }
  // The result is returned by value, so later changes to the object do not alter it.
  static LaGenMatDouble inverse(const NumericTheta& t, const LaGenMatDouble& M) {
    return t.inverse(M);
  }
  static double max_a(const NumericAlpha& a, double x, double y, double alpha) {
    return a.max_a(x, y, alpha);
  }
};
