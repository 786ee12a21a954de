// The isotopomer transition network: input, output and inner transfers, the
// combined handling of two educts, the error messages, the dependency helpers,
// the listings, and the entry counts of large condensations.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxeq.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxread.h"
#include "tests/fdbdata/fdbdata_test_access.h"
#include "tests/misc/testutil.h"

namespace {

using Access = MMFdbDataTestAccess;

using fluxtest::str;

std::string dataPath(const std::string& name) {
  return std::string(FLUX_TEST_DATA_DIR) + "/fdbdata/" + name;
}

std::string readFlx(const std::string& name) {
  return str(FLXReader(String(dataPath(name).c_str())).read());
}

std::string noWhite(const std::string& s) {
  std::string t;
  for (char c : s) {
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r') t += c;
  }
  return t;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t k = s.find(from); k != std::string::npos; k = s.find(from, k + to.size())) {
    s.replace(k, from.size(), to);
  }
  return s;
}

// An FLX text without white space from its reactions, pools and options.
std::string flxText(const std::string& eqs, const std::string& pools,
                    const std::string& options = "") {
  return noWhite(
      "{PROJECT:={NAME=iso;VERSION=1;FORMAT=flx;DATE=2026-12-13;COMMENT=iso;};"
      "EQUATIONS:={" +
      eqs +
      "};"
      "NETFLUXES:={CONSTRAINTS:={};INEQUALITIES:={};FREE:={};FLUXMEASUREMENT:={};};"
      "XCHFLUXES:={CONSTRAINTS:={};INEQUALITIES:={};FREE:={};};"
      "POOLS:={" +
      pools +
      "};"
      "OPTIONS:={" +
      options + "};};");
}

// The steps the isotopomer network needs (and the atom tests it relies on),
// each in its own family, then the network step itself on isoFlx.
const std::vector<std::string> kBefore = {
    "parse_metaNameVect",  "parse_metaNoOfAtomsVect",  "parse_metaPoolSizeVect",
    "parse_atomFractVect", "parse_atomInputFractVect", "parse_atomOutputFractVect",
    "parse_isoFractVect",  "parse_isoInputFractVect",  "parse_isoOutputFractVect",
    "parse_fluxNameVect",  "parse_atomTrans3DMatr",    "parse_options"};

// Builds the model of modelText up to the network step, then runs the step on
// isoText (the same text unless a test needs reactions that the earlier steps
// would refuse). Returns the error text.
std::string build(MMFdbData& m, const std::string& modelText, const std::string& isoText = "") {
  FLXError ferr;
  FLXData flx(String(modelText.c_str()), ferr);
  EXPECT_TRUE(!ferr) << str(ferr.errorText());
  FLXError err;
  for (const std::string& step : kBefore) Access::runStep(m, step, flx, err);
  EXPECT_TRUE(!err) << str(err.errorText());
  if (isoText.empty()) {
    Access::runStep(m, "parse_isoTrans4DMatr", flx, err);
  } else {
    FLXError ierr;
    FLXData iflx(String(isoText.c_str()), ierr);
    EXPECT_TRUE(!ierr) << str(ierr.errorText());
    Access::runStep(m, "parse_isoTrans4DMatr", iflx, err);
  }
  return str(err.errorText());
}

// One entry: row, column, plane, (cube,) value; cube is -1 for 3D tensors.
struct Entry {
  long r, c, k, p;
  double v;
  bool operator==(const Entry& o) const {
    return r == o.r && c == o.c && k == o.k && p == o.p && v == o.v;
  }
};
std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << "(" << e.r << "," << e.c << "," << e.k << "," << e.p << ":" << e.v << ")";
}

std::vector<Entry> entries(const QNY_Sparse3DMatrix& t) {
  std::vector<Entry> v;
  for (QNY_LongWord i = 0; i < t.getNoOfElem(); ++i) {
    v.push_back({t.getRowNo(i), t.getColNo(i), -1, t.getPlaneNo(i), t.getVal(i)});
  }
  return v;
}
std::vector<Entry> entries(const QNY_Sparse4DMatrix& t) {
  std::vector<Entry> v;
  for (QNY_LongWord i = 0; i < t.getNoOfElem(); ++i) {
    v.push_back({t.getRowNo(i), t.getColNo(i), t.getPlaneNo(i), t.getCubeNo(i), t.getVal(i)});
  }
  return v;
}

// Masks of k atoms in increasing value.
std::vector<std::string> masks(int k) {
  std::vector<std::string> v;
  for (int x = 0; x < (1 << k); ++x) {
    std::string s;
    for (int b = k - 1; b >= 0; --b) s += ((x >> b) & 1) ? '1' : '0';
    v.push_back(s);
  }
  return v;
}

// ---- The condensation A(#ab) + B(#c) -> C(#abc) ----------------------------
// Reactions: upa Ain(#ab) -> A(#ba), upb Bin -> B, v A + B -> C, out C -> Cout;
// n = 4, v has planes 2 (forward) and 6 (backward). Inner isotopomers: A 0..3,
// B 4..5, C 6..13; input Ain 0..3, Bin 4..5; output Cout 0..7.

class IsoCondensation : public ::testing::Test {
 public:
  long A(const std::string& s) { return m.isoIndexByNameAndMask("A", s.c_str()); }
  long B(const std::string& s) { return m.isoIndexByNameAndMask("B", s.c_str()); }
  long C(const std::string& s) { return m.isoIndexByNameAndMask("C", s.c_str()); }
  MMFdbData m;
};

TEST_F(IsoCondensation, TensorSizesAndFlags) {
  ASSERT_EQ(build(m, readFlx("iso_condense.flx")), "");
  EXPECT_EQ(A("00"), 0);
  EXPECT_EQ(B("1"), 5);
  EXPECT_EQ(C("101"), 11);
  const QNY_Sparse4DMatrix t4 = m.isoTrans4DMatr();
  EXPECT_EQ(t4.rows(), 14);
  EXPECT_EQ(t4.cols(), 14);
  EXPECT_EQ(t4.planes(), 14);
  EXPECT_EQ(t4.cubes(), 8);
  const QNY_Sparse3DMatrix in = m.isoInputTrans3DMatr();
  EXPECT_EQ(in.rows(), 14);
  EXPECT_EQ(in.cols(), 6);
  EXPECT_EQ(in.planes(), 8);
  const QNY_Sparse3DMatrix out = m.isoOutputTrans3DMatr();
  EXPECT_EQ(out.rows(), 8);
  EXPECT_EQ(out.cols(), 14);
  for (const char* f :
       {"isoTrans4DMatr", "isoTrans3DMatr", "isoInputTrans3DMatr", "isoOutputTrans3DMatr"}) {
    EXPECT_EQ(Access::flag(m, f), 1) << f;
  }
}

TEST_F(IsoCondensation, InputAndOutputTransfers) {
  ASSERT_EQ(build(m, readFlx("iso_condense.flx")), "");
  // upa reverses the atoms: A gets mask s reversed from Ain with s; forward plane only.
  std::vector<Entry> in;
  for (const std::string& s : masks(2)) {
    const std::string rev(s.rbegin(), s.rend());
    in.push_back({A(rev), m.isoInputIndexByNameAndMask("Ain", s.c_str()), -1, 0, 1.0});
  }
  for (const std::string& u : masks(1)) {
    in.push_back({B(u), m.isoInputIndexByNameAndMask("Bin", u.c_str()), -1, 1, 1.0});
  }
  EXPECT_EQ(entries(m.isoInputTrans3DMatr()), in);

  std::vector<Entry> out;
  for (const std::string& s : masks(3)) {
    out.push_back({m.isoOutputIndexByNameAndMask("Cout", s.c_str()), C(s), -1, 3, 1.0});
  }
  EXPECT_EQ(entries(m.isoOutputTrans3DMatr()), out);
}

// The backward flux of v and the outflow: the same with either option.
std::vector<Entry> expected3DCommon(IsoCondensation& f) {
  std::vector<Entry> v;
  for (const std::string& s : masks(3)) v.push_back({f.C(s), f.C(s), -1, 3, -1.0});  // out
  for (const std::string& t : masks(3)) v.push_back({f.C(t), f.C(t), -1, 6, -1.0});  // C used
  for (const std::string& s : masks(2)) {                                            // A formed
    for (const char* x : {"0", "1"}) v.push_back({f.A(s), f.C(s + x), -1, 6, 1.0});
  }
  for (const std::string& u : masks(1)) {  // B formed
    for (const std::string& x : masks(2)) v.push_back({f.B(u), f.C(x + u), -1, 6, 1.0});
  }
  return v;
}

std::vector<Entry> expectedFormationOfC(IsoCondensation& f) {
  std::vector<Entry> v;
  for (const std::string& t : masks(3)) {
    v.push_back({f.C(t), f.A(t.substr(0, 2)), f.B(t.substr(2)), 2, 1.0});
  }
  return v;
}

TEST_F(IsoCondensation, CombinedEductsOne) {
  ASSERT_EQ(build(m, readFlx("iso_condense.flx")), "");
  ASSERT_EQ(m.options_combinedEducts(), 1);
  std::vector<Entry> four;
  for (const std::string& s : masks(2)) {
    for (const std::string& u : masks(1)) four.push_back({A(s), A(s), B(u), 2, -1.0});
  }
  for (const std::string& u : masks(1)) {
    for (const std::string& s : masks(2)) four.push_back({B(u), B(u), A(s), 2, -1.0});
  }
  for (const Entry& e : expectedFormationOfC(*this)) four.push_back(e);
  EXPECT_EQ(entries(m.isoTrans4DMatr()), four);
  EXPECT_EQ(entries(m.isoTrans3DMatr()), expected3DCommon(*this));

  // The cases as the chemistry reads them: A#10 from C#100 and C#101, B#1
  // from C#001, C#011, C#101 and C#111, C#101 from A#10 with B#1.
  const std::vector<Entry> three = entries(m.isoTrans3DMatr());
  std::vector<Entry> fromC;
  for (const Entry& e : three) {
    if (e.p == 6 && (e.r == 2 || e.r == 5) && e.v > 0) fromC.push_back(e);
  }
  const std::vector<Entry> literal = {{2, 10, -1, 6, 1.0}, {2, 11, -1, 6, 1.0},
                                      {5, 7, -1, 6, 1.0},  {5, 9, -1, 6, 1.0},
                                      {5, 11, -1, 6, 1.0}, {5, 13, -1, 6, 1.0}};
  EXPECT_EQ(fromC, literal);
  EXPECT_EQ(entries(m.isoTrans4DMatr())[16 + 5], (Entry{11, 2, 5, 2, 1.0}));
}

TEST_F(IsoCondensation, CombinedEductsZero) {
  const std::string text =
      replaceAll(readFlx("iso_condense.flx"), "COMBINED_EDUCTS=1", "COMBINED_EDUCTS=0");
  ASSERT_EQ(build(m, text), "");
  ASSERT_EQ(m.options_combinedEducts(), 0);
  // The consumption of A and B goes to the 3D tensor (plane 2, before the
  // outflow's plane 3); the formation of C stays four-dimensional.
  std::vector<Entry> three;
  for (const std::string& s : masks(2)) three.push_back({A(s), A(s), -1, 2, -1.0});
  for (const std::string& u : masks(1)) three.push_back({B(u), B(u), -1, 2, -1.0});
  for (const Entry& e : expected3DCommon(*this)) three.push_back(e);
  EXPECT_EQ(entries(m.isoTrans3DMatr()), three);
  EXPECT_EQ(entries(m.isoTrans4DMatr()), expectedFormationOfC(*this));
}

TEST_F(IsoCondensation, StepRunsOnceAndForwardersCallIt) {
  FLXError ferr;
  FLXData flx(String(readFlx("iso_condense.flx").c_str()), ferr);
  FLXError err;
  for (const std::string& step : kBefore) Access::runStep(m, step, flx, err);
  Access::runStep(m, "parse_isoOutputTrans3DMatr", flx, err);
  ASSERT_TRUE(!err);
  const long n4 = m.isoTrans4DMatr().getNoOfElem();
  EXPECT_EQ(n4, 24);
  for (const char* s : {"parse_isoTrans3DMatr", "parse_isoInputTrans3DMatr",
                        "parse_isoOutputTrans3DMatr", "parse_isoTrans4DMatr"}) {
    Access::runStep(m, s, flx, err);
  }
  EXPECT_EQ(m.isoTrans4DMatr().getNoOfElem(), n4);
  EXPECT_EQ(m.isoTrans3DMatr().getNoOfElem(), 32u);
}

TEST(IsoStep, WaitsForItsPrerequisites) {
  MMFdbData m;
  FLXError ferr;
  FLXData flx(String(readFlx("iso_condense.flx").c_str()), ferr);
  FLXError err;
  // Everything but the options.
  for (std::size_t i = 0; i + 1 < kBefore.size(); ++i) Access::runStep(m, kBefore[i], flx, err);
  Access::runStep(m, "parse_isoTrans4DMatr", flx, err);
  EXPECT_TRUE(!err);
  EXPECT_EQ(Access::flag(m, "isoTrans4DMatr"), 0);
  EXPECT_EQ(m.isoTrans3DMatr().getNoOfElem(), 0u);
  Access::runStep(m, "parse_options", flx, err);
  Access::runStep(m, "parse_isoTrans4DMatr", flx, err);
  EXPECT_EQ(Access::flag(m, "isoTrans4DMatr"), 1);
}

// ---- Reactions of no kind, errors -----------------------------------------

TEST(IsoStep, ReactionOfKindOtherAddsNothing) {
  // x takes an input and an inner metabolite to an inner and an output one.
  MMFdbData m;
  const std::string text =
      flxText("upa:=Ain>A,#ab>#ab; x:=Ain+A>B+Out,#ab+#cd>#ab+#cd; b:=B>A,#ab>#ab;",
              "Ain:={SIMULATION:={ISOTOPOMERS:={#00=1;};};};");
  ASSERT_EQ(build(m, text), "");
  for (const Entry& e : entries(m.isoTrans3DMatr())) EXPECT_TRUE(e.p != 1 && e.p != 4) << e;
  for (const Entry& e : entries(m.isoInputTrans3DMatr())) EXPECT_NE(e.p, 1) << e;
  EXPECT_EQ(m.isoOutputTrans3DMatr().getNoOfElem(), 0u);
  EXPECT_EQ(m.isoTrans4DMatr().getNoOfElem(), 0u);
  EXPECT_EQ(m.isoInputTrans3DMatr().getNoOfElem(), 4u);
}

struct ErrorCase {
  const char* what;
  std::string eqs;  // reactions of the model
  std::string pools;
  std::string isoEqs;  // reactions the network step reads ("" for eqs)
  std::string message;
};

TEST(IsoStep, ErrorMessages) {
  const std::string ab = "Ain:={SIMULATION:={ISOTOPOMERS:={#00=1;};};};";
  const std::string abc = ab + "Bin:={SIMULATION:={ISOTOPOMERS:={#1=1;};};};";
  const std::string condense =
      "upa:=Ain>A,#ab>#ba; upb:=Bin>B,#c>#c; v:=A+B>C,#ab+#c>#abc; out:=C>Cout,#abc>#abc;";
  const std::vector<ErrorCase> cases = {
      {"three educts",
       "upa:=Ain>A,#ab>#ab; sp:=A>P+Q,#ab>#a+#b; upb:=Bin>B,#c>#c;"
       "v:=P+Q+B>E,#a+#b+#c>#abc; out:=E>Eout,#abc>#abc;",
       abc, "", "In Equation: vyou have combined more than 2 educts."},
      {"three products",
       "upa:=Ain>A,#ab>#ab; upb:=Bin>B,#c>#c; c:=A+B>C,#ab+#c>#abc;"
       "v:=C>P+Q+R,#abc>#a+#b+#c; op:=P>Po,#a>#a; oq:=Q>Qo,#a>#a;"
       "or:=R>Ro,#a>#a;",
       abc, "", "In Equation: vyou split educt(s) in more than two products."},
      {"input with two products", "upa:=Ain>A+B,#ab>#a+#b; oa:=A>Ao,#a>#a; ob:=B>Bo,#b>#b;", ab, "",
       "In EQUATIONS: upa is an Input Flux with more than one educt or product."},
      {"output with two educts",
       "upa:=Ain>A,#ab>#ab; sp:=A>P+Q,#ab>#a+#b;"
       "out:=P+Q>Out,#a+#b>#ab;",
       ab, "", "In EQUATIONS: out is an Output Flux with more than one educt or product."},
      {"input of other atom count", condense, abc,
       "upa:=Ain>A,#ab>#a; upb:=Bin>B,#c>#c; v:=A+B>C,#ab+#c>#abc; out:=C>Cout,#abc>#abc;",
       "In EQUATIONS: upa educt and product have different number of atoms."},
      {"output of other atom count", condense, abc,
       "upa:=Ain>A,#ab>#ba; upb:=Bin>B,#c>#c; v:=A+B>C,#ab+#c>#abc; out:=C>Cout,#abc>#ab;",
       "In EQUATIONS: out educt and product have different number of atoms."},
      {"product without atoms", condense, abc,
       "upa:=Ain>A,#ab>#ba; upb:=Bin>B,#c>#c; v:=A+B>Z+C,#ab+#c>+#abc; out:=C>Cout,#abc>#abc;",
       "In EQUATIONS: v more than two educts feed into one product."},
      {"educt without atoms", condense, abc,
       "upa:=Ain>A,#ab>#ba; upb:=Bin>B,#c>#c; v:=Z+A+B>C,+#ab+#c>#abc; out:=C>Cout,#abc>#abc;",
       "In EQUATIONS: v an educt is split in more than two products."},
  };
  for (const ErrorCase& c : cases) {
    MMFdbData m;
    const std::string iso = c.isoEqs.empty() ? "" : flxText(c.isoEqs, c.pools);
    EXPECT_EQ(build(m, flxText(c.eqs, c.pools), iso), c.message) << c.what;
    EXPECT_EQ(Access::flag(m, "isoTrans4DMatr"), 0) << c.what;
    EXPECT_EQ(Access::flag(m, "isoTrans3DMatr"), 0) << c.what;
  }
}

TEST(IsoStep, RefusesMoreDirectedFluxesThanTheTensorsCanIndex) {
  // The earlier steps already refuse such models; the network step guards its
  // 16-bit planes itself. 32768 fluxes give 65536 directed fluxes.
  MMFdbData m;
  FLXError ferr;
  FLXData flx(String(readFlx("iso_condense.flx").c_str()), ferr);
  FLXError err;
  for (const std::string& step : kBefore) Access::runStep(m, step, flx, err);
  ASSERT_TRUE(!err);
  Access::fluxNameVect(m).resize(32768, String("f"));
  Access::runStep(m, "parse_isoTrans4DMatr", flx, err);
  EXPECT_EQ(str(err.errorText()),
            "In EQUATIONS: too many isotopomers or reactions for the isotopomer transition "
            "matrices (at most 65535 inner, input and output isotopomers and 65535 directed "
            "fluxes).");
  EXPECT_EQ(Access::flag(m, "isoTrans4DMatr"), 0);
}

// ---- Helpers -------------------------------------------------------------

TEST(IsoHelpers, MetaDepsAndSourceIsotopomers) {
  MMFdbData m;
  ASSERT_EQ(build(m, readFlx("iso_condense.flx")), "");
  FLXError err;
  const FLXEquation v(String("v:=A+B>C,#ab+#c>#abc;"), err);
  ASSERT_TRUE(!err);
  // C's atoms come from educts 0 (a, b) and 1 (c).
  const std::vector<MMFdbData::_atomMap> cMap = m.buildDepAtomMaps(v, 0, 0);
  EXPECT_EQ(m.isoMetaDeps(cMap), (std::vector<long>{0, 1}));
  EXPECT_EQ(m.isoMetaDeps(m.buildDepAtomMaps(v, 1, 1)), (std::vector<long>{0}));
  EXPECT_EQ(m.isoMetaDeps({}), std::vector<long>{});
  // C#101 comes from A#10 and B#1.
  EXPECT_EQ(m.buildIsoDepEductIdxList(v, "101", 0, cMap, 1), (std::vector<long>{2}));
  EXPECT_EQ(m.buildIsoDepEductIdxList(v, "101", 1, cMap, 1), (std::vector<long>{5}));
  // Backward: A#10 from C#10x, B#1 from C#xx1.
  const std::vector<MMFdbData::_atomMap> aMap = m.buildDepAtomMaps(v, 0, 1);
  EXPECT_EQ(m.buildIsoDepEductIdxList(v, "10", 0, aMap, 0), (std::vector<long>{10, 11}));
  const std::vector<MMFdbData::_atomMap> bMap = m.buildDepAtomMaps(v, 1, 1);
  EXPECT_EQ(m.buildIsoDepEductIdxList(v, "1", 0, bMap, 0), (std::vector<long>{7, 9, 11, 13}));
}

TEST(IsoHelpers, Listings) {
  MMFdbData m;
  ASSERT_EQ(build(m, readFlx("iso_condense.flx")), "");
  std::ostringstream in;
  m.debugIsoInputTrans3DMatr(in);
  std::string expected =
      "IsoInputTrans3D DEBUG\n"
      "\nIso : A#00: 0 = 1 upa(f) Ain#00\n0 0 0\n\n\n"
      "\nIso : A#01: 0 = 1 upa(f) Ain#10\n2 0 2\n\n\n"
      "\nIso : A#10: 0 = 1 upa(f) Ain#01\n1 0 1\n\n\n"
      "\nIso : A#11: 0 = 1 upa(f) Ain#11\n3 0 3\n\n\n"
      "\nIso : B#0: 0 = 1 upb(f) Bin#0\n4 1 4\n\n\n"
      "\nIso : B#1: 0 = 1 upb(f) Bin#1\n5 1 5\n\n\n";
  for (const std::string& t : masks(3)) expected += "\nIso : C#" + t + ": 0 = \n\n";
  EXPECT_EQ(in.str(), expected);

  std::ostringstream three;
  m.debugIsoTrans3DMatr(three);
  EXPECT_EQ(three.str().substr(0, 17), "IsoTrans3D DEBUG\n");
  EXPECT_NE(three.str().find("\nIso : A#10: 0 = 1 v(b) C#100\n20 6 10\n +1 v(b) C#101\n"
                             "21 6 11\n\n\n"),
            std::string::npos);
  EXPECT_NE(three.str().find("\nIso : C#000: 0 = -1 out(f) C#000\n0 3 6\n -1 v(b) C#000\n"
                             "8 6 6\n\n\n"),
            std::string::npos);

  std::ostringstream four;
  m.debugIsoTrans4DMatr(four);
  EXPECT_EQ(four.str().substr(0, 17), "IsoTrans4D DEBUG\n");
  EXPECT_NE(four.str().find("\nIso : A#00: 0 = -1 v(f) A#00 B#0\n0 2 0 4\n -1 v(f) A#00 B#1\n"
                            "1 2 0 5\n\n\n"),
            std::string::npos);
  EXPECT_NE(four.str().find("\nIso : C#101: 0 = 1 v(f) A#10 B#1\n21 2 2 5\n\n\n"),
            std::string::npos);

  std::ostringstream out;
  m.debugIsoOutputTrans3DMatr(out);
  EXPECT_EQ(out.str().rfind("IsoOutputTrans3D DEBUG\n\nIso : Cout#000: 0 = 1 out(f) C#000\n"
                            "0 3 6\n\n\n",
                            0),
            0u);
  EXPECT_NE(out.str().find("\nIso : Cout#111: 0 = 1 out(f) C#111\n7 3 13\n\n\n"),
            std::string::npos);
}

// ---- Large condensations -------------------------------------------------

// A(k1 atoms) + B(k2) -> C(k1 + k2) fed by two inputs and drained by an output.
void largeCondensation(int k1, int k2, bool combined) {
  const std::string letters = "abcdefghijklmnop";
  const std::string a = "#" + letters.substr(0, k1);
  const std::string b = "#" + letters.substr(k1, k2);
  const std::string c = "#" + letters.substr(0, k1 + k2);
  const std::string eqs = "upa:=Ain>A," + a + ">" + a + ";upb:=Bin>B," + b + ">" + b +
                          ";v:=A+B>C," + a + "+" + b + ">" + c + ";out:=C>Cout," + c + ">" + c +
                          ";";
  const std::string pools = "Ain:={SIMULATION:={ISOTOPOMERS:={#" + std::string(k1, '0') +
                            "=1;};};};Bin:={SIMULATION:={ISOTOPOMERS:={#" + std::string(k2, '0') +
                            "=1;};};};";
  MMFdbData m;
  ASSERT_EQ(build(m, flxText(eqs, pools, combined ? "COMBINED_EDUCTS=1;" : "COMBINED_EDUCTS=0;")),
            "");
  const long all = 1L << (k1 + k2);
  long cons4 = 0, form4 = 0, cons3fw = 0, cons3bw = 0, form3bw = 0;
  for (const Entry& e : entries(m.isoTrans4DMatr())) {
    ASSERT_EQ(e.p, 2) << e;
    (e.v < 0 ? cons4 : form4) += 1;
  }
  for (const Entry& e : entries(m.isoTrans3DMatr())) {
    if (e.p == 2) ++cons3fw;
    if (e.p == 6) (e.v < 0 ? cons3bw : form3bw) += 1;
  }
  // Forward: 2 * 2^(k1+k2) combined consumption entries (each isotopomer of
  // one educt with each of the other), or 2^k1 + 2^k2 single ones; always
  // 2^(k1+k2) formation entries.
  if (combined) {
    EXPECT_EQ(cons4, 2 * all);
    EXPECT_EQ(cons3fw, 0);
  } else {
    EXPECT_EQ(cons4, 0);
    EXPECT_EQ(cons3fw, (1L << k1) + (1L << k2));
  }
  EXPECT_EQ(form4, all);
  // Backward: C is consumed once per isotopomer; A and B are each formed from
  // 2^(k1+k2) combinations of C.
  EXPECT_EQ(cons3bw, all);
  EXPECT_EQ(form3bw, 2 * all);
}

TEST(IsoLarge, SixPlusThreeAtoms) {
  largeCondensation(6, 3, true);
  largeCondensation(6, 3, false);
}

TEST(IsoLarge, SevenPlusThreeAtoms) {
  largeCondensation(7, 3, true);
  largeCondensation(7, 3, false);
}

}  // namespace
