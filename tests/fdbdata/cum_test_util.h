#pragma once
// Shared set-up of the cumomer and measurement tests: FLX texts and fixtures,
// and a model filled by the steps these families need, run one by one so that
// the tests do not depend on the equality analysis or the isotopomer network.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxread.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "qnyutil/sparsematrix.h"
#include "tests/fdbdata/fdbdata_test_access.h"
#include "tests/misc/testutil.h"

namespace cumtest {

using fluxtest::str;

inline std::string fixturePath(const std::string& name) {
  return std::string(FLUX_TEST_DATA_DIR) + "/fdbdata/" + name;
}

inline std::string withoutWhiteSpace(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}

// An FLX text with the given reactions, flux measurements, pools and options.
inline std::string flxText(const std::string& equations, const std::string& pools,
                           const std::string& options = "CALC_UNMARKED_INPUT_ISO=1;",
                           const std::string& fluxMeas = "") {
  return withoutWhiteSpace(
      "{PROJECT:={NAME=t;VERSION=1;FORMAT=flx;DATE=2026-12-13;COMMENT=t;};"
      "EQUATIONS:={" +
      equations +
      "};"
      "NETFLUXES:={CONSTRAINTS:={};INEQUALITIES:={};FREE:={};FLUXMEASUREMENT:={" +
      fluxMeas +
      "};};"
      "XCHFLUXES:={CONSTRAINTS:={};INEQUALITIES:={};FREE:={};};"
      "POOLS:={" +
      pools +
      "};"
      "OPTIONS:={" +
      options + "};};");
}

// Inner B (2 atoms), C (1 atom) and D (3 atoms), inputs Ain, Gin (2 atoms)
// and Cin (1 atom), output E (3 atoms); fluxes upa, upg, upc, v1, v2.
inline const char* kEquations =
    "upa:=Ain>B,#ab>#ab;"
    "upg:=Gin>B,#ab>#ab;"
    "upc:=Cin>C,#c>#c;"
    "v1:=B+C>D,#ab+#c>#abc;"
    "v2:=D>E,#abc>#abc;";

// SIMULATION blocks every input of kEquations needs.
inline const char* kInputPools =
    "Ain:={SIMULATION:={ISOTOPOMERS:={#00=1;};};};"
    "Cin:={SIMULATION:={ISOTOPOMERS:={#1=1;};};};"
    "Gin:={SIMULATION:={ISOTOPOMERS:={#00=1;};};};";

// The steps of the metabolite, atom, isotopomer and flux-name families, then
// those of the cumomer and measurement families, in the order of a pass.
inline const std::vector<std::string>& stepsToRun() {
  static const std::vector<std::string> steps = {"parse_options",
                                                 "parse_metaNameVect",
                                                 "parse_metaNoOfAtomsVect",
                                                 "parse_metaPoolSizeVect",
                                                 "parse_atomFractVect",
                                                 "parse_atomInputFractVect",
                                                 "parse_atomOutputFractVect",
                                                 "parse_isoFractVect",
                                                 "parse_isoInputFractVect",
                                                 "parse_isoOutputFractVect",
                                                 "parse_fluxNameVect",
                                                 "parse_poolMeasMatr",
                                                 "parse_atomMeasMatr",
                                                 "parse_isoMeasVect",
                                                 "parse_fluxMeasMatr",
                                                 "parse_cumFractVect",
                                                 "parse_cumOutputFractVect",
                                                 "parse_cumToIsoBasesVect",
                                                 "parse_isoToCumBasesVect",
                                                 "parse_cumInputFractVect",
                                                 "parse_cumMeasMatrScale"};
  return steps;
}

// A model filled from an FLX text by stepsToRun(); err holds what the steps
// reported.
struct Built {
  std::unique_ptr<FLXData> flx;
  FLXError err;
  MMFdbData model;
};

inline std::unique_ptr<Built> buildFromText(const std::string& text) {
  std::unique_ptr<Built> b(new Built);
  FLXError flxErr;
  b->flx.reset(new FLXData(String(text.c_str()), flxErr));
  EXPECT_TRUE(!flxErr) << str(flxErr.errorText());
  for (const std::string& step : stepsToRun()) {
    if (!b->err) MMFdbDataTestAccess::runStep(b->model, step, *b->flx, b->err);
  }
  return b;
}

inline std::unique_ptr<Built> buildFromFixture(const std::string& name) {
  return buildFromText(str(FLXReader(String(fixturePath(name).c_str())).read()));
}

inline std::vector<double> values(const LaVectorDouble& v) {
  std::vector<double> out;
  for (int i = 0; i < v.size(); ++i) out.push_back(v(i));
  return out;
}

inline LaVectorDouble laVector(const std::vector<double>& values) {
  LaVectorDouble v(static_cast<int>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) v(static_cast<int>(i)) = values[i];
  return v;
}

// Element sums of a sparse matrix as dense rows.
inline std::vector<std::vector<double>> denseRows(const QNY_SparseMatrix& s) {
  const LaGenMatDouble d = s;
  std::vector<std::vector<double>> rows(s.rows(), std::vector<double>(s.cols(), 0.0));
  for (int i = 0; i < s.rows(); ++i) {
    for (int j = 0; j < s.cols(); ++j) rows[i][j] = d(i, j);
  }
  return rows;
}

inline void expectNear(const std::vector<double>& actual, const std::vector<double>& expected,
                       double tol = 1e-12) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], tol) << "element " << i;
  }
}

}  // namespace cumtest
