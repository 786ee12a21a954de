/*
 * Computes and formats linstat's linear statistics. Per-measurement variances scale the system
 * matrix in weightedSystemMatrix; singular values then feed rankTolerance and systemRank, and the
 * rank with the right singular vectors drives identifiabilityAdvice, with rankProblemText after it
 * when the rank is below p. parameterNames extends the free-flux names to all p parameters,
 * nonFiniteReport and nanDeviationReport reduce non-finite values to single lines, and the
 * remaining functions format MATLAB sections. No state is shared, and each function returns a
 * fresh value.
 */
#include "linstat/linstatreport.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "lapack_addon/finite.h"
#include "misc/check.h"
#include "string_gpp/stdstring.h"

LaVectorDouble measurementVariances(const LaGenMatDouble& cumCov, const LaGenMatDouble& fluxCov) {
  // Only the main diagonal is read, so for a non-square matrix its length is the smaller
  // dimension: a 3x5 covariance gives 3 variances.
  const int mc = std::min(cumCov.size(0), cumCov.size(1));
  const int mf = std::min(fluxCov.size(0), fluxCov.size(1));
  LaVectorDouble v(mc + mf);
  for (int i = 0; i < mc; ++i) v(i) = cumCov(i, i);
  for (int i = 0; i < mf; ++i) v(mc + i) = fluxCov(i, i);
  return v;
}

LaGenMatDouble weightedSystemMatrix(const LaGenMatDouble& S, const LaVectorDouble& variances) {
  FLUX_CHECK(S.size(0) == variances.size());
  LaGenMatDouble Sw(S.size(0), S.size(1));
  for (int j = 0; j < S.size(1); ++j)
    for (int i = 0; i < S.size(0); ++i) Sw(i, j) = S(i, j) / std::sqrt(variances(i));
  return Sw;
}

double rankTolerance(const LaVectorDouble& s) {
  if (s.size() == 0) return 0.0;
  // The tolerance is absolute, not a fraction of s(0): s(0)=1e6 gives sqrt(1e-9), about 3.16e-5.
  return std::sqrt(s(0) * 1e-15);
}

int systemRank(const LaVectorDouble& s) {
  const double tol = rankTolerance(s);
  int r = 0;
  // Every value above tol counts, not just a leading run; for descending s the two agree. A value
  // equal to tol does not count.
  for (int i = 0; i < s.size(); ++i)
    if (s(i) > tol) ++r;
  return r;
}

std::string identifiabilityAdvice(const LaGenMatDouble& V, int rank,
                                  const std::vector<String>& freeFluxNames,
                                  std::vector<int>& picked) {
  const int p = V.size(1);
  const int n = static_cast<int>(freeFluxNames.size());
  FLUX_CHECK(V.size(0) == p && n <= p);
  std::ostringstream os;
  os << "\nFor a trustworthy calculation of Deviation of Fluxes\n"
        " 'fix' following free fluxes (one after another if more than one):\n";
  picked.clear();
  bool secondHeading = false;
  // One row is picked per column, so picked ends with exactly p entries.
  for (int k = p - 1; k >= 0; --k) {
    // With p=5 and rank=3, columns 4 and 3 fall under the first heading, and the second heading
    // comes before column 2.
    if (k < rank && !secondHeading) {
      os << "To get better deviation you might even set these fluxes to const:\n";
      secondHeading = true;
    }
    int r = 0;
    double best = 0.0;
    for (int i = 0; i < p; ++i) {
      // Skipping picked rows keeps a parameter from being named twice, except through the all-zero
      // fallback to row 0.
      if (std::find(picked.begin(), picked.end(), i) != picked.end()) continue;
      // The strict comparison means ties keep the earlier row.
      if (std::fabs(V(i, k)) > best) {
        best = std::fabs(V(i, k));
        r = i;
      }
    }
    picked.push_back(r);
    // With n=5, r=7 prints MeasGroup 2.
    if (r < n)
      os << "  " << freeFluxNames[r] << "\n";
    else
      os << "  (MeasGroup " << r - n << " is weak determined.)\n";
  }
  return os.str();
}

std::string rankProblemText() {
  return "\nPROBLEM:\n-------\n"
         "Your Model has fluxes, that are not idenfyable \n"
         "from the given measurements. Please check the given list above and\n"
         "set the first flux to a constrained or relate it to a better determined flux.\n\n";
}

std::vector<String> parameterNames(const std::vector<String>& freeFluxNames, int p) {
  const int n = static_cast<int>(freeFluxNames.size());
  FLUX_CHECK(n <= p);
  std::vector<String> names = freeFluxNames;
  // For p=n+2 this appends "Scaling_Factor_Group 1" and "Scaling_Factor_Group 2".
  for (int k = 1; k <= p - n; ++k) {
    std::ostringstream os;
    os << "Scaling_Factor_Group " << k;
    names.push_back(String(os.str().c_str()));
  }
  return names;
}

std::string nonFiniteReport(const char* matrix, const LaGenMatDouble& M, const char* rowKind,
                            const std::vector<String>& rowNames, const char* colKind,
                            const std::vector<String>& colNames) {
  int row = 0, col = 0;
  // On failure, row and col hold the position of the first non-finite element, which picks the
  // names below.
  if (la_isFinite(M, row, col)) return "";
  FLUX_CHECK(rowNames.size() == static_cast<size_t>(M.size(0)) &&
             colNames.size() == static_cast<size_t>(M.size(1)));
  std::ostringstream os;
  os << "The " << matrix << " holds ";
  // NaN as "nan" whatever its sign bit.
  if (std::isnan(M(row, col)))
    os << "nan";
  else
    os << M(row, col);
  os << " at the " << rowKind << " '" << rowNames[row] << "' and the " << colKind << " '"
     << colNames[col] << "': it is not finite and cannot be analysed.\n";
  return os.str();
}

std::string nanDeviationReport(const char* program, const std::vector<String>& parameterNames,
                               const std::vector<double>& parameterDev,
                               const std::vector<String>& fluxNames,
                               const std::vector<double>& netDev,
                               const std::vector<double>& xchDev) {
  FLUX_CHECK(parameterNames.size() == parameterDev.size() && fluxNames.size() == netDev.size() &&
             fluxNames.size() == xchDev.size());
  std::vector<std::string> parameters, fluxes;
  for (size_t i = 0; i < parameterDev.size(); ++i)
    if (std::isnan(parameterDev[i])) parameters.push_back(parameterNames[i].chars());
  for (size_t i = 0; i < fluxNames.size(); ++i) {
    if (std::isnan(netDev[i])) fluxes.push_back(textBeforeNul(fluxNames[i]) + " (net)");
    if (std::isnan(xchDev[i])) fluxes.push_back(textBeforeNul(fluxNames[i]) + " (xch)");
  }
  if (parameters.empty() && fluxes.empty()) return "";
  std::string line = std::string(program) + ": the deviation is not a number for ";
  if (!parameters.empty()) line += "the parameters " + joinedNames(parameters);
  // The joining " and for " appears only when both lists have entries.
  if (!parameters.empty() && !fluxes.empty()) line += " and for ";
  if (!fluxes.empty()) line += "the fluxes " + joinedNames(fluxes);
  return line + "; the Fisher matrix is singular or nearly so.\n";
}

std::string systemMatrixSection(const LaGenMatDouble& S, int n) {
  FLUX_CHECK(n <= S.size(1));
  std::ostringstream os;
  os << "%X\n";
  for (int i = 0; i < S.size(0); ++i) {
    // Only the first n columns, the free fluxes, are written, so scale-factor columns are left
    // out; tabs go only between values.
    for (int j = 0; j < n; ++j) os << (j > 0 ? "\t" : "") << S(i, j);
    os << "\n";
  }
  os << "\n";
  return os.str();
}

std::string vectorSection(const char* heading, const LaVectorDouble& a, const LaVectorDouble& b) {
  std::ostringstream os;
  os << heading << a << b << "\n";
  return os.str();
}

std::string measurementNamesSection(const std::vector<String>& cumMeasNames,
                                    const std::vector<String>& fluxMeasNames) {
  std::ostringstream os;
  os << "%MessNamen\n";
  String last;  // the part of the line before; empty before the first line
  int counter = 1;
  for (const String& name : cumMeasNames) {
    String whole = name;
    const String part = whole.before("$");
    // Only the previous line is compared, so A$1, A$2, B$1, A$3 give A#1, A#2, B#1, A#1.
    if (part == last)
      ++counter;
    else
      counter = 1;
    last = part;
    os << part << "#" << counter << "\n";
  }
  for (const String& name : fluxMeasNames) {
    String whole = name;
    os << String(whole.before("=")) << "\n";
  }
  os << "\n";
  return os.str();
}

String matlabFluxName(const String& name) {
  String whole = name;
  // For a_b_c, head is a, tail is b_c and flux is c, giving a_{c}.
  const String head = whole.before("_");
  String tail = whole.after("_");
  const String flux = tail.after("_");
  return head + "_{" + flux + "}";
}
