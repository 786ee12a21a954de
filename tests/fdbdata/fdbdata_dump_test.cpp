// The model dump: the 68 items in their order and their five forms.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <streambuf>
#include <string>

#include "fdbdata/fdbdata.h"
#include "tests/fdbdata/fdbdata_test_access.h"

namespace {

using Access = MMFdbDataTestAccess;

// Runs printOut into a string stream so each test can compare or search the dump as plain text.
std::string dumpOf(const MMFdbData& m) {
  std::ostringstream os;
  m.printOut(os);
  return os.str();
}

// Reads the whole file into one string; if the file cannot be opened the result is empty.
std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream os;
  os << in.rdbuf();
  return os.str();
}

// Keeps what is written and the text positions at which the stream was flushed.
class FlushRecorder : public std::streambuf {
 public:
  std::string text;
  std::set<std::size_t> flushedAt;

 protected:
  // With no put area set, single characters from put or operator<< arrive here; end-of-file is
  // passed back without being stored.
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) text.push_back(static_cast<char>(c));
    return c;
  }
  // Bulk writes are appended at once, so text is always complete when sync is called.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text.append(s, static_cast<std::size_t>(n));
    return n;
  }
  // Records the text length at the moment of a flush: a flush right after "abc\n" records 4, and
  // repeated flushes at one position count once.
  int sync() override {
    flushedAt.insert(text.size());
    return 0;
  }
};

}  // namespace

TEST(MMFdbDataDump, FreshModelWritesTheEmptyFormOfEveryItem) {
  const std::string expected =
      readFile(std::string(FLUX_TEST_DATA_DIR) + "/fdbdata/fresh_model.fdb");
  // Stops a missing or unreadable fixture from turning into a comparison against an empty dump.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(dumpOf(MMFdbData()), expected);
}

TEST(MMFdbDataDump, EachFormWritesItsValues) {
  MMFdbData m;
  Access::metaNameVect(m) = {String("A"), String("B")};
  Access::metaNoOfAtomsVect(m) = {2, 3};
  LaVectorDouble pool(2);
  pool(0) = 1.5;
  pool(1) = 2.0;
  Access::metaPoolSizeVect(m) = pool;
  LaGenMatDouble eq(2, 2);
  eq(0, 0) = 1.0;
  eq(0, 1) = -1.0;
  eq(1, 0) = 0.0;
  eq(1, 1) = 0.5;
  Access::fluxEqualConstrMatr(m) = eq;
  Access::fluxFreeDim(m) = 3;
  QNY_SparseMatrix g(2, 3);
  g.addValue_At(1.5, 0, 2);
  g.addValue_At(-2.0, 1, 0);
  Access::fluxInequalConstrMatr(m) = g;
  Access::fluxEdWeightVect(m) = {0.25, 1.0 / 3.0};
  QNY_Sparse3DMatrix t(2, 2, 3);
  t.addValue_At(0.5, 1, 0, 2);
  Access::atomTrans3DMatr(m) = t;
  QNY_Sparse4DMatrix t4(1, 2, 1, 1);
  t4.addValue_At(2.0, 0, 1, 0, 0);
  Access::isoTrans4DMatr(m) = t4;
  Access::isoMeasNameVect(m) = {String("Glc#1x")};
  Access::cumMeasGroupSizeVect(m) = {2, 1};

  // Each expected piece spans one item's full form plus the next item's name line, so a match also
  // checks that the two items are adjacent and in order.
  const std::string dump = dumpOf(m);
  const struct {
    const char* what;
    const char* text;
  } cases[] = {
      {"names", "metaNameVect\nA\nB\nmetaInputNameVect\nmetaOutputNameVect\n"},
      {"list of long", "metaNoOfAtomsVect\n[\n2\n3\n]\nmetaInputNoOfAtomsVect\n"},
      {"dense vector", "metaPoolSizeVect\n1.5  \n2  \n\nmetaInputPoolSizeVect\n"},
      {"dense matrix", "fluxEqualConstrMatr\n1  -1  \n0  0.5  \n\nfluxEqualConstrVect\n"},
      {"number and 2D sparse",
       "fluxFreeDim\n3\nfluxInequalConstrMatr\n2 3\n2\n0 2 : 1.5\n1 0 : -2\n\n"
       "fluxInequalConstrVect\n"},
      {"list of double", "fluxEdWeightVect\n[\n0.25\n0.333333\n]\natomTrans3DMatr\n"},
      {"3D sparse", "atomTrans3DMatr\n2 2 3\n1\n1 0 2 : 0.5\n\natomInputTrans3DMatr\n"},
      {"4D sparse", "isoTrans4DMatr\n1 2 1 1\n1\n0 1 0 0 : 2\n\nisoTrans3DMatr\n"},
      {"list with extra line end", "isoMeasNameVect\n[\nGlc#1x\n]\n\ncumMeasVect\n"},
      {"last item", "cumMeasGroupSizeVect\n[\n2\n1\n]\n\n"},
  };
  for (const auto& c : cases) {
    EXPECT_NE(dump.find(c.text), std::string::npos) << c.what << "\n" << dump;
  }
  // The dump ends with the last item.
  const std::string last = "cumMeasGroupSizeVect\n[\n2\n1\n]\n\n";
  // Compares the dump's tail with the last item's form, so nothing may follow it.
  EXPECT_EQ(dump.substr(dump.size() - last.size()), last);
}

TEST(MMFdbDataDump, EveryLineEndOfTheDumpItselfIsFlushed) {
  MMFdbData m;
  LaVectorDouble pool(2);
  pool(0) = 1.5;
  pool(1) = 2.0;
  Access::metaPoolSizeVect(m) = pool;
  FlushRecorder rec;
  // The ostream writes straight into the recorder, so each flush by printOut reaches sync and is
  // logged at its exact position.
  std::ostream os(&rec);
  m.printOut(os);

  // Each item's name line, the empty line after a dense value, the number
  // line and the last line end.
  const char* flushedAfter[] = {
      "metaNameVect\n",   "metaPoolSizeVect\n",        "metaPoolSizeVect\n1.5  \n2  \n\n",
      "fluxFreeDim\n0\n", "isoMeasNameVect\n[\n]\n\n", "cumMeasGroupSizeVect\n"};
  for (const char* t : flushedAfter) {
    const std::size_t at = rec.text.find(t);
    ASSERT_NE(at, std::string::npos) << t;
    // A flush must land right after the searched text: "metaNameVect\n" starting at 0 requires a
    // recorded position of 13.
    EXPECT_EQ(rec.flushedAt.count(at + std::string(t).size()), 1u) << t;
  }
  // The very end of the dump must also have been flushed.
  EXPECT_EQ(rec.flushedAt.count(rec.text.size()), 1u);
}
