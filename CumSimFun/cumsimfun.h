#pragma once
// CumSimFun: the objective function of the flux fits. For a parameter model
// whose first entries are the free fluxes it returns the weighted residual sum
// of squares of all measurements,
//
//   r = dc' Kc^-1 dc + df' Kf^-1 df
//
// (dc, df the deviations of the simulated cumomer and flux measurements from
// the measured values, Kc, Kf their covariances), and its gradient by the free
// fluxes. It owns a whole numerics chain (NumericCumMeas) on the network
// model.
//
// Besides the value it keeps the best value found so far and reports every
// improved point: on the trace stream, in the improved-point log (a logging
// handle that the fitting program opens and passes in) and in the residual
// scan file "out.residuumscanner.txt", which every evaluation empties and only
// an improving one fills. The scan file is opened once, when the object is
// made, and emptied in place; one that cannot be opened ends the process at
// the first evaluation ("Output File ... is notaccessable!", exit code 1).
// With log-all, every feasible point is written to the improved-point log. A
// point that violates a flux inequality, or whose free fluxes are not all
// finite numbers, is not simulated: it is answered with a penalty, twice the
// largest value seen at a feasible point (1.7976931348623e308 while there is
// none, or while every value so far was 0).
//
// The model, the log handle and the trace stream (handed in at construction,
// the programs hand in standard output; the chain traces to it too) are
// not owned and must outlive the object.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "coool/model.h"
#include "coool/objfunc.h"
#include "coool/vector.h"
#include "cumnumeric/numcummeas.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "string_gpp/String_gpp.h"

class LoggerHelper;
class MMFdbData;

class CumSimFun : public ObjectiveFunction {
 public:
  // The residual scan file's name, "out.residuumscanner.txt" (in the working
  // folder), for the programs that judge and report their output files.
  static const char* scanFileName();

  // nparam: the number of free fluxes. Builds the chain on the model (with its
  // construction trace), sets its alpha and writes the log's heading.
  CumSimFun(int nparam, const MMFdbData& model, LoggerHelper& log, long logall, double alpha,
            std::ostream& trace);
  ~CumSimFun() override;

  CumSimFun(const CumSimFun&) = delete;
  CumSimFun& operator=(const CumSimFun&) = delete;

  // "CumSimFun".
  const char* className() const override;

  using ObjectiveFunction::getGradient;
  // The gradient of the value that realPerformance gives at a feasible point,
  // by the first fluxFreeDim parameters (the group scales held as fitted); no
  // feasibility test, no log. Writes the cumomer part and the gradient to
  // the trace stream. Returns the address of the object's gradient vector.
  Vector<double>* getGradient(const Model<double>& m) override;
  // Integer models have no gradient: null.
  Vector<double>* getGradient(const Model<long>& m) override;

  // The value is a weighted sum of squares: its Gauss-Newton matrix at the
  // free fluxes of m (NumericCumMeas::gaussNewtonMatrix_theta), the model
  // Hessian of a least-squares fit. No feasibility test and no log; of the
  // trace only the chain's lines of what it recomputes (nothing at the point
  // of the last gradient). Given times 2^-gaussNewtonExponent(), a power of
  // two that keeps it finite up to the largest weights (0 below 2^600).
  const LaGenMatDouble& gaussNewton(const Model<double>& m);
  int gaussNewtonExponent() { return _newCumNum.gaussNewtonExponent(); }
  // The diagonal of the smoothing's part of the last gaussNewton
  // (NumericCumMeas::gaussNewtonSmoothingDiagonal).
  const std::vector<double>& gaussNewtonSmoothingDiagonal() const {
    return _newCumNum.gaussNewtonSmoothingDiagonal();
  }
  // The gradient at m with the kinks of the listed fluxes (model flux
  // indices) taken from the given sides (+1 the side of a positive net flux,
  // -1 of a negative one; NumericAlpha::setKinkSide): the one-sided
  // gradients of a point on a kink. No feasibility test and no log; of the
  // trace only the chain's lines of what it recomputes. The sides are reset
  // before it returns.
  const Vector<double>& gradientOnKinkSides(const Model<double>& m, const std::vector<int>& fluxes,
                                            const std::vector<int>& sides);

  // Replaces the measured values: the first ones (as many as there are cumomer
  // measurements) are the cumomer values, the rest the flux values. w must
  // hold exactly that many values. The best value is kept.
  void changeMeasVect(LaVectorDouble w);
  // Forgets the best value, so that the next feasible point improves; writes
  // "Residuum:\tbest filter reset" (no line end) to the trace stream.
  void resetBestMin();
  // The objective's own numerics chain.
  NumericCumMeas& newCumNum() { return _newCumNum; }
  // How many evaluations met a point that satisfies the flux inequalities
  // (and were simulated).
  long feasibleEvaluations() const { return _feasibleEvaluations; }
  // How many of those gave a value that is a finite number.
  long finiteEvaluations() const { return _finiteEvaluations; }

  // X with A X = I by the matrix library's general solve (A square); writes
  // "inverse" to the trace stream.
  LaGenMatDouble inverse(const LaGenMatDouble& A);

 protected:
  using ObjectiveFunction::realPerformance;
  // The value at the converted model; writes its size first.
  double realPerformance(const Model<long>& m) override;
  // One evaluation: see the top of this file. The model holds at least the
  // model's fluxFreeDim parameters (a shorter one is a fault of the caller
  // and stops the run).
  double realPerformance(const Model<double>& m) override;

  const MMFdbData* parser;  // the network model, not owned
  double bestVal;           // the best value so far
  Model<double> lastModel;  // nparam entries, not used
  NumericCumMeas _newCumNum;
  Vector<double> _gradient;           // the last gradient
  std::vector<String> _freeFluxName;  // in free-flux order
  double _maxres;                     // twice the largest feasible value; -1 before any
  LoggerHelper* _logImproovedPoint;   // the improved-point log, not owned
  long _logall;                       // non-zero: log every feasible point

 private:
  // The first fluxFreeDim parameters of m into _theta; stops the run when m
  // has fewer.
  void takeTheta(const Model<double>& m);
  // The gradient at _theta into _grad (its cumomer part in _gradCum).
  void computeGradient();
  // The point record of value r to the improved-point log.
  void writePointRecord(double r);
  // The improvement report of the best value to the trace stream, the log
  // and the scan file.
  void writeImprovementReport(LoggerHelper& scan);
  // Its tables, on the trace stream and appended to the texts of the log
  // and the scan file: the cumomer measurements (both texts), the flux
  // measurements and the group scales (the log only).
  void appendCumomerTable(std::string& log, std::string& sc);
  void appendFluxTable(std::string& log);
  void appendScaleTable(std::string& log);

  std::ostream* _trace;  // the trace stream, not owned
  long _feasibleEvaluations = 0;
  long _finiteEvaluations = 0;
  int _noOfFluxes;      // n: the model's fluxes
  int _noOfFreeFluxes;  // the model's fluxFreeDim

  // The measurement texts of the reports, made once from the model's names:
  // per cumomer measurement its group (the text before the first ":") and
  // constraint (the text after it); per flux measurement the text before the
  // first "=" and the whole name; per group scale its label.
  std::vector<std::string> _cumGroup;
  std::vector<std::string> _cumConstraint;
  std::vector<std::string> _fluxShortName;
  std::vector<std::string> _fluxName;
  std::vector<std::string> _scaleLabel;
  std::vector<std::string> _fluxNames;      // the model's flux names
  std::vector<std::string> _freeFluxLabel;  // _freeFluxName as text
  // The diagonals of the model's measurement covariances (their dense forms).
  std::vector<double> _cumVariance;
  std::vector<double> _fluxVariance;

  // Work space of the evaluations, sized once.
  LaVectorDouble _theta;    // the free fluxes of the current point
  LaVectorDouble _cumDev;   // simulated - measured cumomer values
  LaVectorDouble _fluxDev;  // simulated - measured flux values
  LaGenMatDouble _gradCum;  // 1 x fluxFreeDim: the cumomer part
  LaGenMatDouble _grad;     // 1 x fluxFreeDim
  // The handle on the scan file, for the object's life.
  std::unique_ptr<LoggerHelper> _scan;
  // The texts for the log and the scan file, composed in full and handed to
  // the handle in one piece (the writer still writes them line by line).
  std::string _logText;
  std::string _scanText;
};

// The constraint function of the fits' parameter models that accepts every
// point: 1.
int constraintFunktion(Vector<double>& v);
