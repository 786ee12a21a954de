// The parse steps of the atom transitions and of the isotopomer fractions, the
// reaction kinds, and the queries of the isotopomer numbering.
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

// A full parse writes feqm_whole.m into the working directory: every test
// of the suite runs in a fresh temporary one.
using MMFdbDataAtoms = fluxtest::TempDirTest;

using Access = MMFdbDataTestAccess;

using fluxtest::str;

// Copies a LaVectorDouble into a std::vector so that whole vectors can be compared with EXPECT_EQ.
std::vector<double> values(const LaVectorDouble& v) {
  std::vector<double> r;
  for (int i = 0; i < v.size(); ++i) r.push_back(v(i));
  return r;
}

// Text form of a tensor: a header line of rows, columns and planes, a line with the entry count,
// then one "row col plane : value" line per entry, in stored order.
std::string dump(const QNY_Sparse3DMatrix& t) {
  std::ostringstream os;
  t.printToStream(os);
  return os.str();
}

// A fixture's text without white space.
std::string fixture(const std::string& name) {
  // The fixture path is built from FLUX_TEST_DATA_DIR, and the file is read through FLXReader.
  const std::string path = std::string(FLUX_TEST_DATA_DIR) + "/fdbdata/" + name;
  return str(FLXReader(String(path.c_str())).read());
}

// A white-space-free FLX text with the given reactions and pools.
std::string flxText(const std::string& equations, const std::string& pools) {
  // Wraps the given EQUATIONS and POOLS contents into a complete FLX text whose flux sections are
  // all empty.
  return "{PROJECT:={NAME=atoms;VERSION=1;FORMAT=flx;DATE=2026-12-13;COMMENT=none;};"
         "EQUATIONS:={" +
         equations +
         "};"
         "NETFLUXES:={CONSTRAINTS:={};INEQUALITIES:={};FREE:={};FLUXMEASUREMENT:={};};"
         "XCHFLUXES:={CONSTRAINTS:={};INEQUALITIES:={};FREE:={};};"
         "POOLS:={" +
         pools +
         "};"
         "OPTIONS:={};};";
}

// A model on an FLX text, filled by single steps: everything the atom
// transitions need, then the named steps.
struct StepModel {
  FLXError err;
  FLXData flx;
  MMFdbData model;

  // The FLX text is parsed in the initialiser, and the prerequisite steps must run in this order
  // before any atom-transition or isotopomer step.
  StepModel(const std::string& text, const std::vector<std::string>& steps)
      : flx(String(text.c_str()), err) {
    EXPECT_TRUE(!err) << str(err.errorText());
    for (const char* s :
         {"parse_metaNameVect", "parse_metaNoOfAtomsVect", "parse_atomFractVect",
          "parse_atomInputFractVect", "parse_atomOutputFractVect", "parse_fluxNameVect"}) {
      Access::runStep(model, s, flx, err);
    }
    EXPECT_TRUE(!err) << str(err.errorText());
    // As in a pass: no step after a message.
    for (const std::string& s : steps) {
      // A step already reported an error, so the remaining steps are skipped and the first error
      // text stays in err.
      if (!err) Access::runStep(model, s, flx, err);
    }
  }
  std::string error() const { return str(err.errorText()); }
};

// A model filled by the whole fix point.
struct ParsedModel {
  FLXError err;
  FLXData flx;
  MMFdbData model;

  // model.parse runs every step, unlike StepModel, which runs only the ones it names.
  explicit ParsedModel(const std::string& text) : flx(String(text.c_str()), err) {
    EXPECT_TRUE(!err) << str(err.errorText());
    model.parse(flx, err);
  }
  std::string error() const { return str(err.errorText()); }
};

// Flag names of the three atom transition tensors: inner, input and output.
const char* const kAtomSteps[] = {"atomTrans3DMatr", "atomInputTrans3DMatr",
                                  "atomOutputTrans3DMatr"};

}  // namespace

// Each reaction j fills forward plane j and backward plane j + n. Forward gains sit at (product
// atom, educt atom) and forward losses on the diagonal of the educt atom. Backward entries swap
// the roles of the two atoms. The header 4 4 6 means 4 inner atoms, 4 columns and 2 · 3 planes.
TEST_F(MMFdbDataAtoms, SwappedAtomsFillForwardAndBackwardPlanes) {
  // Inner A (atoms 0, 1) and B (2, 3); input Ain, output Bout; n = 3, so the
  // swap v (j = 0) has its backward plane 3.
  ParsedModel p(fixture("atoms_swap.flx"));
  ASSERT_EQ(p.error(), "");
  for (const char* f : kAtomSteps) EXPECT_EQ(Access::flag(p.model, f), 1) << f;
  // The isotopomer steps of the same parse.
  EXPECT_EQ(p.model.isoOffset(), (std::vector<long>{0, 4, 8}));
  // Each inner metabolite with no fractions given gets 1 on its first isotopomer, the all-zero
  // mask. A takes indices 0 to 3 and B takes 4 to 7.
  EXPECT_EQ(values(p.model.isoFractVect()), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(values(p.model.isoInputFractVect()), (std::vector<double>{0, 0.3, 0.7, 0}));
  EXPECT_EQ(values(p.model.isoOutputFractVect()), (std::vector<double>{0, 0, 0, 0}));

  // The output reaction adds only the loss entries of B's atoms in its forward plane. The gains
  // towards Bout go to the output tensor.
  EXPECT_EQ(dump(p.model.atomTrans3DMatr()),
            "4 4 6\n"
            "10\n"
            // v, atom a of A (A0) goes to B1; atom b (A1) to B0
            "3 0 0 : 1\n"
            "0 0 0 : -1\n"
            "0 3 3 : 1\n"
            "3 3 3 : -1\n"
            "2 1 0 : 1\n"
            "1 1 0 : -1\n"
            "1 2 3 : 1\n"
            "2 2 3 : -1\n"
            // out (j = 2): the atoms of B leave towards Bout
            "2 2 2 : -1\n"
            "3 3 2 : -1\n");
  // The rows are the 4 inner atoms and the columns the 2 input atoms. Upt is reaction 1, so its
  // entries lie in plane 1.
  EXPECT_EQ(dump(p.model.atomInputTrans3DMatr()),
            "4 2 6\n"
            "2\n"
            "0 0 1 : 1\n"
            "1 1 1 : 1\n");
  // The rows are the 2 output atoms and the columns the 4 inner atoms. Bout0 comes from B0, which
  // is inner atom 2, and Bout1 from B1, which is inner atom 3.
  EXPECT_EQ(dump(p.model.atomOutputTrans3DMatr()),
            "2 4 6\n"
            "2\n"
            "0 2 2 : 1\n"
            "1 3 2 : 1\n");
}

// #abc>#cab places input atom a at position 1 of A, b at 2 and c at 0. This gives the entries
// (1,0), (2,1) and (0,2), all in forward plane 0 and none in the backward planes.
TEST_F(MMFdbDataAtoms, InputReactionFillsOnlyTheInputTensorInItsForwardPlane) {
  // upt (j = 0) feeds A from Ain; n = 2, the backward planes are 2 and 3.
  StepModel s(flxText("upt:=Ain>A,#abc>#cab;out:=A>Aout,#abc>#abc;", ""),
              {"parse_atomTrans3DMatr"});
  ASSERT_EQ(s.error(), "");
  const QNY_Sparse3DMatrix in = s.model.atomInputTrans3DMatr();
  EXPECT_EQ(dump(in),
            "3 3 4\n"
            "3\n"
            "1 0 0 : 1\n"
            "2 1 0 : 1\n"
            "0 2 0 : 1\n");
  // Neither reaction touches two inner metabolites, so none of the three tensors has a backward
  // entry.
  for (QNY_Word k : {2, 3}) {
    EXPECT_EQ(s.model.atomTrans3DMatr().plane(k).getNoOfElem(), 0u) << k;
    EXPECT_EQ(in.plane(k).getNoOfElem(), 0u) << k;
    EXPECT_EQ(s.model.atomOutputTrans3DMatr().plane(k).getNoOfElem(), 0u) << k;
  }
}

// P = #cadb gives P0 = C0 (atom 2), P1 = A0 (0), P2 = C1 (3) and P3 = A1 (1). The inner atom of P
// at position k is 4 + k, and v's backward plane is 0 + 4.
TEST_F(MMFdbDataAtoms, TwoEductsJoinedIntoOneProduct) {
  // Inner A (atoms 0, 1), C (2, 3) and P (4 .. 7); v (j = 0) joins A and C.
  StepModel s(flxText("v:=A+C>P,#ab+#cd>#cadb;"
                      "ua:=Ain>A,#ab>#ab;uc:=Cin>C,#ab>#ab;out:=P>Pout,#abcd>#abcd;",
                      ""),
              {"parse_atomTrans3DMatr"});
  ASSERT_EQ(s.error(), "");
  const QNY_Sparse3DMatrix t = s.model.atomTrans3DMatr();
  // 16 entries for v: four per atom across two planes. The other 4 are the loss entries of P's
  // atoms in reaction out.
  ASSERT_EQ(t.getNoOfElem(), 16u + 4u);
  // Entries of v in the order educt, atom, then forward gain, forward loss,
  // backward gain, backward loss.
  const int expected[16][4] = {
      {5, 0, 0, 1}, {0, 0, 0, -1}, {0, 5, 4, 1}, {5, 5, 4, -1},  // A0 -> P1
      {7, 1, 0, 1}, {1, 1, 0, -1}, {1, 7, 4, 1}, {7, 7, 4, -1},  // A1 -> P3
      {4, 2, 0, 1}, {2, 2, 0, -1}, {2, 4, 4, 1}, {4, 4, 4, -1},  // C0 -> P0
      {6, 3, 0, 1}, {3, 3, 0, -1}, {3, 6, 4, 1}, {6, 6, 4, -1},  // C1 -> P2
  };
  for (QNY_LongWord e = 0; e < 16; ++e) {
    EXPECT_EQ(t.getRowNo(e), expected[e][0]) << e;
    EXPECT_EQ(t.getColNo(e), expected[e][1]) << e;
    EXPECT_EQ(t.getPlaneNo(e), expected[e][2]) << e;
    EXPECT_EQ(t.getVal(e), expected[e][3]) << e;
  }
}

// The kinds checked are repeated letters among the educts, repeated letters among the products,
// differing letter sets (by count or by letter), and an input metabolite feeding an output one
// directly. Reactions are checked in order, so whichever of v and w comes first is the one
// reported.
TEST_F(MMFdbDataAtoms, ChecksReportTheFirstViolation) {
  // A, C: input; B, D: output (step by step, so the flux classes are not
  // checked first).
  const struct {
    const char* equations;
    const char* message;
  } cases[] = {
      {"v:=A+C>B,#ab+#bc>#abc;", "In equation v there's a duplication of Atoms in Educts."},
      {"v:=A+C>B+D,#ab+#bc>#ab+#ba;", "In equation v there's a duplication of Atoms in Educts."},
      {"v:=A>B+D,#abc>#ab+#bc;", "In equation v there's a duplication of Atoms in Products."},
      {"v:=A+C>B,#ab+#cd>#abc;",
       "In equation v there's a mismatch between Educt and Product C-Atoms."},
      {"v:=A+C>B,#ab+#cd>#abcde;",
       "In equation v there's a mismatch between Educt and Product C-Atoms."},
      {"v:=A>B,#ab>#ab;", "In equation v input metabolite A goes to output metabolite B."},
      {"w:=X>Y,#a>#a;v:=A>B,#ab>#cd;",
       "In equation w input metabolite X goes to output metabolite Y."},
      {"v:=A>B,#ab>#cd;w:=X>Y,#a>#a;",
       "In equation v there's a mismatch between Educt and Product C-Atoms."},
  };
  for (const auto& c : cases) {
    StepModel s(flxText(c.equations, ""), {"parse_atomTrans3DMatr"});
    EXPECT_EQ(s.error(), c.message) << c.equations;
    // After a refusal, none of the three tensor flags is set.
    for (const char* f : kAtomSteps) EXPECT_EQ(Access::flag(s.model, f), 0) << f;
  }
}

TEST_F(MMFdbDataAtoms, SetsThatAgreeAcrossSeveralMetabolitesPass) {
  // The atom letters match when all the educts are taken together.
  StepModel s(flxText("v:=A+C>B,#ab+#cd>#abcd;w:=B>D,#abcd>#abcd;", ""), {"parse_atomTrans3DMatr"});
  EXPECT_EQ(s.error(), "");
  for (const char* f : kAtomSteps) EXPECT_EQ(Access::flag(s.model, f), 1) << f;
}

// A bare "#" means zero atoms, so X adds no column. The input tensor has B's 2 inner atoms as rows
// and A's 2 atoms as columns, with B1 taken from A0 and B0 from A1.
TEST_F(MMFdbDataAtoms, MetaboliteWithoutAtomsTakesNoPart) {
  // X with the bare "#" is an input metabolite of no atoms.
  StepModel s(flxText("v:=A+X>B,#ab+#>#ba;w:=B>C,#ab>#ab;", ""), {"parse_atomTrans3DMatr"});
  ASSERT_EQ(s.error(), "");
  EXPECT_EQ(dump(s.model.atomInputTrans3DMatr()),
            "2 2 4\n"
            "2\n"
            "1 0 0 : 1\n"
            "0 1 0 : 1\n");
}

// Setting the prerequisite flags directly lets the step run on an empty FLXData, with only the
// flux count varying. 2 · 32767 = 65534 fits, while 2 · 32768 = 65536 exceeds 65535.
TEST_F(MMFdbDataAtoms, TensorsTooLargeForSixteenBitIndicesAreRefused) {
  // 2n directed fluxes must fit 16 bits: 32767 reactions do, 32768 do not.
  const char* const prerequisites[] = {"metaNameVect",           "metaInputNameVect",
                                       "metaOutputNameVect",     "metaNoOfAtomsVect",
                                       "metaInputNoOfAtomsVect", "metaOutputNoOfAtomsVect",
                                       "atomFractVect",          "atomInputFractVect",
                                       "atomOutputFractVect",    "fluxNameVect"};
  const struct {
    long noOfFluxes;
    const char* message;
  } cases[] = {
      {32767, ""},
      {32768,
       "In EQUATIONS: too many atoms or reactions for the atom transition matrices "
       "(at most 65535 inner, input and output atoms and 65535 directed fluxes)."},
  };
  for (const auto& c : cases) {
    MMFdbData m;
    for (const char* f : prerequisites) Access::setFlag(m, f, 1);
    Access::fluxNameVect(m).assign(static_cast<std::size_t>(c.noOfFluxes), String("f"));
    FLXData flx;
    FLXError err;
    Access::runStep(m, "parse_atomTrans3DMatr", flx, err);
    EXPECT_EQ(str(err.errorText()), c.message) << c.noOfFluxes;
    // The flag is set exactly when no message was written.
    EXPECT_EQ(Access::flag(m, "atomTrans3DMatr"), c.message[0] == '\0') << c.noOfFluxes;
    if (c.message[0] == '\0') {
      EXPECT_EQ(m.atomTrans3DMatr().planes(), 2 * c.noOfFluxes);
    }
  }
}

// As these cases show: 0 covers two inner sides, P>Q gives -2 and P>A gives 0; 1 covers an input
// educt; -1 covers an output product; -2 covers an input reaching an output, with or without an
// inner educt beside it.
TEST_F(MMFdbDataAtoms, CheckEquation) {
  // Ain input; A, B inner; Bout output.
  StepModel s(flxText("upt:=Ain>A,#ab>#ab;v:=A>B,#ab>#ab;out:=B>Bout,#ab>#ab;", ""), {});
  const struct {
    const char* equation;
    int kind;
  } cases[] = {
      {"q:=A>B,#ab>#ba;", 0},       {"q:=A+B>B,#a+#b>#ab;", 0}, {"q:=Ain>A,#ab>#ab;", 1},
      {"q:=A+Ain>B,#a+#b>#ab;", 1}, {"q:=B>Bout,#ab>#ab;", -1}, {"q:=Ain+A>Bout,#a+#b>#ab;", -2},
      {"q:=Ain>Bout,#ab>#ab;", -2}, {"q:=P>Q,#a>#a;", -2},      {"q:=P>A,#ab>#ab;", 0},
  };
  for (const auto& c : cases) {
    FLXError err;
    FLXEquation eq(String(c.equation), err);
    ASSERT_TRUE(!err);
    EXPECT_EQ(s.model.checkEquation(eq), c.kind) << c.equation;
  }
}

namespace {

// Inner A (2 atoms), B (3) and C (1); input Ain (2); output Bout (3).
const char* const kIsoEquations =
    "upt:=Ain>A,#ab>#ab;v:=A+C>B,#ab+#c>#abc;w:=B>A+C,#abc>#ab+#c;"
    "out:=B>Bout,#abc>#abc;";
// Steps that fill the three isotopomer fraction vectors, run after the prerequisite steps.
const char* const kIsoSteps[] = {"parse_isoFractVect", "parse_isoInputFractVect",
                                 "parse_isoOutputFractVect"};

std::vector<std::string> isoSteps() {
  return std::vector<std::string>(std::begin(kIsoSteps), std::end(kIsoSteps));
}

}  // namespace

// Offsets run over 2^atoms isotopomers per metabolite: A has 4, B has 8 and C has 2, which gives
// 0, 4, 12 and 14. The input side gives 0 and 4, and the output side 0 and 8.
TEST(MMFdbDataIso, OffsetsAndFractions) {
  StepModel s(flxText(kIsoEquations,
                      "Ain:={SIMULATION:={ISOTOPOMERS:={#01=0.3;#10=0.7;};};};"
                      "A:={SIMULATION:={ISOTOPOMERS:={#11=0.2;i:=#01=0.5;#11=0.25;};};};"
                      "Bout:={SIMULATION:={ISOTOPOMERS:={#111=1;};};};"),
              isoSteps());
  ASSERT_EQ(s.error(), "");
  // The entries are metabolite start indices in the inner order A, B, C, and the last entry is the
  // total.
  EXPECT_EQ(s.model.isoOffset(), (std::vector<long>{0, 4, 12, 14}));
  EXPECT_EQ(s.model.isoInputOffset(), (std::vector<long>{0, 4}));
  EXPECT_EQ(s.model.isoOutputOffset(), (std::vector<long>{0, 8}));
  // A as given (the later #11 wins, no normalisation); B and C unlabelled.
  EXPECT_EQ(values(s.model.isoFractVect()),
            (std::vector<double>{0, 0.5, 0, 0.25, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
  // Ain masks #01 and #10 read as 1 and 2, so 0.3 and 0.7 land at those indices.
  EXPECT_EQ(values(s.model.isoInputFractVect()), (std::vector<double>{0, 0.3, 0.7, 0}));
  // Bout's #111=1 in POOLS does not appear here, and all 8 output entries stay 0.
  EXPECT_EQ(values(s.model.isoOutputFractVect()), std::vector<double>(8, 0.0));
  for (const char* f : {"isoFractVect", "isoInputFractVect", "isoOutputFractVect"}) {
    EXPECT_EQ(Access::flag(s.model, f), 1) << f;
  }
}

// The index is the owner's offset plus the mask read as binary. For B with "101": 4 + 5 = 9, and
// isoFractVectIsotop removes the offset again to give 5.
TEST(MMFdbDataIso, IndexAndOwnerQueries) {
  StepModel s(flxText(kIsoEquations, "Ain:={SIMULATION:={ISOTOPOMERS:={#00=1;};};};"), isoSteps());
  ASSERT_EQ(s.error(), "");
  const MMFdbData& m = s.model;
  EXPECT_EQ(m.isoIndexByNameAndMask("B", "101"), 9);
  EXPECT_EQ(str(m.isoFractVectMetaName(9)), "B");
  EXPECT_EQ(str(m.isoFractVectMetaMask(9)), "101");
  EXPECT_EQ(m.isoFractVectIsotop(9), 5);
  // The input and output lookups use their own offsets: Ain "10" gives 0 + 2, and Bout "011" gives
  // 0 + 3.
  EXPECT_EQ(m.isoInputIndexByNameAndMask("Ain", "10"), 2);
  EXPECT_EQ(m.isoOutputIndexByNameAndMask("Bout", "011"), 3);
  EXPECT_EQ(str(m.isoInputFractVectMetaName(3)), "Ain");
  EXPECT_EQ(str(m.isoInputFractVectMetaMask(3)), "11");
  EXPECT_EQ(str(m.isoOutputFractVectMetaName(6)), "Bout");
  EXPECT_EQ(str(m.isoOutputFractVectMetaMask(6)), "110");

  // Every inner index goes round through its owner and mask.
  const std::vector<std::string> owners = {"A", "A", "A", "A", "B", "B", "B",
                                           "B", "B", "B", "B", "B", "C", "C"};
  for (long i = 0; i < 14; ++i) {
    const String name = m.isoFractVectMetaName(i);
    const String mask = m.isoFractVectMetaMask(i);
    EXPECT_EQ(str(name), owners[i]) << i;
    EXPECT_EQ(m.isoIndexByNameAndMask(name, mask), i) << i;
    // Owner offsets: A starts at 0, B at 4 and C at 12.
    EXPECT_EQ(m.isoFractVectIsotop(i), i - m.isoOffset()[i < 4 ? 0 : i < 12 ? 1 : 2]) << i;
  }
}

// Before the isotopomer steps run, the owner queries at index 0 return empty strings instead of
// stopping.
TEST(MMFdbDataIso, OwnerQueriesAreEmptyBeforeTheirStep) {
  StepModel s(flxText(kIsoEquations, ""), {});
  EXPECT_EQ(str(s.model.isoFractVectMetaName(0)), "");
  EXPECT_EQ(str(s.model.isoFractVectMetaMask(0)), "");
  EXPECT_EQ(str(s.model.isoInputFractVectMetaName(0)), "");
  EXPECT_EQ(str(s.model.isoInputFractVectMetaMask(0)), "");
  EXPECT_EQ(str(s.model.isoOutputFractVectMetaName(0)), "");
  EXPECT_EQ(str(s.model.isoOutputFractVectMetaMask(0)), "");
}

// Each bad SIMULATION entry refuses its step with the message shown and leaves the step's flag
// unset.
TEST(MMFdbDataIso, SimulationEntriesAreChecked) {
  const std::string ain = "Ain:={SIMULATION:={ISOTOPOMERS:={#00=1;};};};";
  const struct {
    std::string pools;
    const char* step;
    const char* message;
  } cases[] = {
      {ain + "A:={SIMULATION:={ISOTOPOMERS:={#01+#10=0.5;};};};", "parse_isoFractVect",
       "In POOLS:A:SIMULATION:ISOTOPOMERS: you must have exactly one Parameter."},
      {ain + "A:={SIMULATION:={ISOTOPOMERS:={e1:=#01-#10=0.5;};};};", "parse_isoFractVect",
       "In POOLS:A:SIMULATION:ISOTOPOMERS:e1 you must have exactly one Parameter."},
      {ain + "B:={SIMULATION:={ISOTOPOMERS:={e2:=#011=0.5+-0.1;};};};", "parse_isoFractVect",
       "In POOLS:B:SIMULATION:ISOTOPOMERS:e2no deviations in Simulation allowed."},
      {"Ain:={SIMULATION:={ISOTOPOMERS:={#00=0.5+-0.1;};};};", "parse_isoInputFractVect",
       "In POOLS:Ain:SIMULATION:ISOTOPOMERS:no deviations in Simulation allowed."},
      {"", "parse_isoInputFractVect",
       "In POOLS:Ain:SIMULATION:ISOTOPOMERS there's no setting for INPUT ISOTOPOMER. "
       "There's no default setting."},
      // A pattern must have one digit per atom.
      {ain + "A:={SIMULATION:={ISOTOPOMERS:={#011=0.5;};};};", "parse_isoFractVect",
       "In POOLS:A:SIMULATION:ISOTOPOMERS: the pattern #011 must have 2 digits, one per "
       "c-atom."},
      {ain + "B:={SIMULATION:={ISOTOPOMERS:={b:=#1=0.5;};};};", "parse_isoFractVect",
       "In POOLS:B:SIMULATION:ISOTOPOMERS:b the pattern #1 must have 3 digits, one per "
       "c-atom."},
      {"Ain:={SIMULATION:={ISOTOPOMERS:={#" + std::string(32, '1') + "=1;};};};",
       "parse_isoInputFractVect",
       "In POOLS:Ain:SIMULATION:ISOTOPOMERS: the pattern #11111111111111111111111111111111 "
       "must have 2 digits, one per c-atom."},
  };
  for (const auto& c : cases) {
    StepModel s(flxText(kIsoEquations, c.pools), {c.step});
    EXPECT_EQ(s.error(), c.message) << c.pools;
    // The flag name is the step name without its six-character "parse_" prefix.
    const std::string flag = std::string(c.step).substr(6);
    EXPECT_EQ(Access::flag(s.model, flag), 0) << flag;
  }
}

// For {2, 31}, the total runs 4 + 2^31; for {30, 30}, it runs 2^30 + 2^30 = 2^31. In both cases it
// first reaches 2^31 at B, so B is named.
TEST(MMFdbDataIso, NumberingTooLargeForTheFractionVectorIsRefused) {
  // The metabolite step allows far fewer atoms; the numbering guards itself.
  const struct {
    std::vector<long> counts;
    const char* message;
  } cases[] = {
      {{2, 31}, "Metabolite B has 31 c-atoms: too many isotopomers for the isotopomer vector."},
      {{30, 30}, "Metabolite B has 30 c-atoms: too many isotopomers for the isotopomer vector."},
  };
  for (const auto& c : cases) {
    MMFdbData m;
    Access::metaNameVect(m) = {"A", "B"};
    // Only the names, atom counts and their flag are set, so parse_isoFractVect runs without the
    // earlier steps.
    Access::metaNoOfAtomsVect(m) = c.counts;
    Access::setFlag(m, "metaNoOfAtomsVect", 1);
    FLXData flx;
    FLXError err;
    Access::runStep(m, "parse_isoFractVect", flx, err);
    EXPECT_EQ(str(err.errorText()), c.message);
    EXPECT_EQ(Access::flag(m, "isoFractVect"), 0);
  }
}

// A name looked up on the wrong side (inner, input or output) is not found, which trips m >= 0. A
// mask longer than its metabolite's atom count, such as "000" for A's two atoms, trips the length
// check. Indices are valid from 0 up to, but excluding, the side's total: 14 inner, 4 input and 8
// output.
TEST(MMFdbDataIsoDeathTest, UnknownNamesAndIndicesBeyondTheTotalStop) {
  StepModel s(flxText(kIsoEquations, "Ain:={SIMULATION:={ISOTOPOMERS:={#00=1;};};};"), isoSteps());
  ASSERT_EQ(s.error(), "");
  const MMFdbData& m = s.model;
  EXPECT_DEATH(m.isoIndexByNameAndMask("Ain", "00"), "Assertion `m >= 0' failed");
  EXPECT_DEATH(m.isoInputIndexByNameAndMask("A", "00"), "Assertion `m >= 0' failed");
  EXPECT_DEATH(m.isoOutputIndexByNameAndMask("B", "000"), "Assertion `m >= 0' failed");
  EXPECT_DEATH(m.isoIndexByNameAndMask("A", "000"),
               "Assertion `mask.length\\(\\) <= counts\\[m\\]' failed");
  const char* range = "Assertion `isoIdx >= 0 && isoIdx < offsets.back\\(\\)' failed";
  EXPECT_DEATH(m.isoFractVectMetaName(14), range);
  EXPECT_DEATH(m.isoFractVectMetaMask(-1), range);
  EXPECT_DEATH(m.isoFractVectIsotop(14), range);
  EXPECT_DEATH(m.isoInputFractVectMetaName(4), range);
  EXPECT_DEATH(m.isoOutputFractVectMetaMask(8), range);
}
