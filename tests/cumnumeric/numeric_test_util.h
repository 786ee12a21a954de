#pragma once
// Shared set-up of the numerics tests: models of the test networks built as
// the programs build them (FLX file, FLX model, MMFdbData), small vector
// helpers, and a fixture that runs each test in a fresh temporary directory
// (a model build writes "feqm_whole.m").
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxread.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "tests/misc/testutil.h"

namespace numtest {

inline std::string str(const String& s) {
  std::ostringstream os;
  os << s;
  return os.str();
}

// The model of an FLX text: parsed without its white space, as FLXReader
// reads a file, and built.
inline std::unique_ptr<MMFdbData> buildModelFromText(const std::string& flxText) {
  std::string text;
  for (char c : flxText)
    if (!std::isspace(static_cast<unsigned char>(c))) text.push_back(c);
  FLXError err;
  FLXData flx(String(text.c_str()), err);
  EXPECT_TRUE(!err) << str(err.errorText());
  std::unique_ptr<MMFdbData> model(new MMFdbData);
  model->parse(flx, err);
  EXPECT_TRUE(!err) << str(err.errorText());
  return model;
}

// The text of tests/data/cumnumeric/<name>.
inline std::string fixtureText(const std::string& name) {
  return fluxtest::readFile(std::string(FLUX_TEST_DATA_DIR) + "/cumnumeric/" + name);
}

// The model of tests/data/cumnumeric/<name>: read, parsed as FLX and built.
inline std::unique_ptr<MMFdbData> buildModel(const std::string& name) {
  const std::string path = std::string(FLUX_TEST_DATA_DIR) + "/cumnumeric/" + name;
  FLXError err;
  FLXData flx(FLXReader(String(path.c_str())).read(), err);
  EXPECT_TRUE(!err) << str(err.errorText());
  std::unique_ptr<MMFdbData> model(new MMFdbData);
  model->parse(flx, err);
  EXPECT_TRUE(!err) << str(err.errorText());
  return model;
}

// Number of (non-overlapping) occurrences of what in text.
inline int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t k = text.find(what); k != std::string::npos;
       k = text.find(what, k + what.size()))
    ++n;
  return n;
}

inline LaVectorDouble vec(const std::vector<double>& x) {
  LaVectorDouble v(static_cast<int>(x.size()));
  for (std::size_t i = 0; i < x.size(); ++i) v(static_cast<int>(i)) = x[i];
  return v;
}

inline std::vector<double> elems(const LaGenMatDouble& m) {
  std::vector<double> x;
  for (int i = 0; i < m.size(0); ++i)
    for (int j = 0; j < m.size(1); ++j) x.push_back(m(i, j));
  return x;
}

// Every element equal to the expected one within tol times max(1, |expected|).
inline void expectNear(const LaGenMatDouble& got, const LaGenMatDouble& expected, double tol,
                       const std::string& what = "") {
  ASSERT_EQ(got.size(0), expected.size(0)) << what;
  ASSERT_EQ(got.size(1), expected.size(1)) << what;
  for (int i = 0; i < got.size(0); ++i)
    for (int j = 0; j < got.size(1); ++j) {
      const double e = expected(i, j);
      EXPECT_NEAR(got(i, j), e, tol * std::max(1.0, std::abs(e)))
          << what << " (" << i << ", " << j << ")";
    }
}

// Every element exactly equal.
inline void expectSame(const LaGenMatDouble& got, const LaGenMatDouble& expected,
                       const std::string& what = "") {
  ASSERT_EQ(got.size(0), expected.size(0)) << what;
  ASSERT_EQ(got.size(1), expected.size(1)) << what;
  for (int i = 0; i < got.size(0); ++i)
    for (int j = 0; j < got.size(1); ++j)
      EXPECT_EQ(got(i, j), expected(i, j)) << what << " (" << i << ", " << j << ")";
}

// Each test in a fresh temporary working directory.
class NumericTest : public fluxtest::TempDirTest {};

}  // namespace numtest
