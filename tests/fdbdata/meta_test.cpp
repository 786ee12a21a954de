// The metabolite, flux and inequality steps of the network model: sorted
// metabolite lists, atom counts, pool sizes and atom fractions; flux names,
// value vectors and flux classes; the inequality system G x >= h.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxread.h"
#include "tests/fdbdata/fdbdata_test_access.h"
#include "tests/misc/testutil.h"

namespace {

using Access = MMFdbDataTestAccess;
using Names = std::vector<std::string>;

using fluxtest::str;

// Copies each String into a std::string so that EXPECT_EQ can compare the result with a Names list
// and print both sides readably when they differ.
Names strs(const std::vector<String>& v) {
  Names out;
  for (const String& s : v) out.push_back(str(s));
  return out;
}

// Reads the vector element by element with v(i) for i below size(); the tests use it on the column
// vectors of pool sizes, fractions, flux values and right-hand sides.
std::vector<double> values(const LaVectorDouble& v) {
  std::vector<double> out;
  for (int i = 0; i < v.size(); ++i) out.push_back(v(i));
  return out;
}

// A white-space-free FLX text with the given reactions, inequality items and
// POOLS items; every other block is empty.
std::string flxText(const std::string& equations, const std::string& netIneqs = "",
                    const std::string& xchIneqs = "", const std::string& pools = "") {
  // Plain concatenation: reactions go into EQUATIONS, netIneqs and xchIneqs into the INEQUALITIES
  // of NETFLUXES and XCHFLUXES, and pools into POOLS, so a test only writes the items it is about.
  return "{PROJECT:={NAME=meta;};EQUATIONS:={" + equations +
         "};NETFLUXES:={CONSTRAINTS:={};INEQUALITIES:={" + netIneqs +
         "};FREE:={};FLUXMEASUREMENT:={};};XCHFLUXES:={CONSTRAINTS:={};INEQUALITIES:={" + xchIneqs +
         "};FREE:={};};POOLS:={" + pools + "};OPTIONS:={};};";
}

// The metabolite steps in the order a pass runs them: the name lists come first, then the atom
// counts, then the pool sizes and fractions that are laid out by those counts.
const std::initializer_list<const char*> kMetaSteps = {
    "parse_metaNameVect",  "parse_metaNoOfAtomsVect",  "parse_metaPoolSizeVect",
    "parse_atomFractVect", "parse_atomInputFractVect", "parse_atomOutputFractVect"};
// Starts with parse_metaNameVect because the flux classes are found from the metabolite lists; the
// inequality step comes last because it waits for the flux classes.
const std::initializer_list<const char*> kFluxSteps = {
    "parse_metaNameVect", "parse_fluxNameVect",         "parse_fluxNetVect",
    "parse_fluxXchVect",  "parse_fluxForwVect",         "parse_fluxBackwVect",
    "parse_inputFluxes",  "parse_fluxInequalConstrMatr"};

// Parses the FLX text and runs the given steps in order, as a pass does:
// each only while err holds no text. Returns the error text ("" for none).
std::string runSteps(MMFdbData& m, const std::string& text,
                     std::initializer_list<const char*> steps) {
  // Fresh error object for this parse; a step that fails writes its text here, and the loop below
  // then skips every later step.
  FLXError err;
  FLXData flx(String(text.c_str()), err);
  // A refused text would leave err set, so no step would run and the test would fail on the step
  // results instead; this check names the real cause.
  EXPECT_TRUE(!err) << "FLX text refused: " << str(err.errorText());
  for (const char* step : steps) {
    // Only the first failing step leaves its text, so the returned message is always that of the
    // first fault, and flags of the steps after it stay unset.
    if (!err) Access::runStep(m, step, flx, err);
  }
  return str(err.errorText());
}

// Every flag of the inner, input and output atom counts.
Names countFlags() {
  // The three count flags are set or left unset together, so the tests check all of them at once.
  return {"metaNoOfAtomsVect", "metaInputNoOfAtomsVect", "metaOutputNoOfAtomsVect"};
}

// Reads the step flag through the test access class, since MMFdbData has no public getter for it.
bool hasFlag(const MMFdbData& m, const std::string& name) { return Access::flag(m, name); }

}  // namespace

// ---- Metabolite lists and atom counts -------------------------------------------

TEST(MMFdbDataMeta, ListsAreSortedByTheSignedStringComparison) {
  // Each case gives the expected inner, input and output lists and, in the same order, the atom
  // count of each listed metabolite.
  struct Case {
    const char* what;
    std::string equations;
    Names inner, input, output;
    std::vector<long> innerCounts, inputCounts, outputCounts;
  };
  // In "chain" A is only an educt (input list), C only a product (output list) and B is both
  // (inner list); each has the 2 atoms of "#ab".
  const std::vector<Case> cases = {
      {"chain", "upt:=A>B,#ab>#ab;out:=B>C,#ab>#ab;", {"B"}, {"A"}, {"C"}, {2}, {2}, {2}},
      // Upper-case letters compare lower than lower-case ones; a byte above
      // 127 is negative as a signed char and comes first.
      {"mixed case",
       "r1:=glc>X,#a>#a;r2:=Pyr>X,#a>#a;r3:=Glc>X,#a>#a;r4:=\xE9t>X,#a>#a;",
       {},
       {"\xE9t", "Glc", "Pyr", "glc"},
       {"X"},
       {},
       {1, 1, 1, 1},
       {1}},
      // A bare "#" educt joins the lists with 0 atoms; an empty atom string
      // keeps its name out of the lists.
      {"bare educt",
       "r:=A+Z>B,#abc+#>#abc;s:=B>C,#abc>#abc;",
       {"B"},
       {"A", "Z"},
       {"C"},
       {3},
       {3, 0},
       {3}},
      {"educt and product on both sides",
       "r:=A+B>B+C,#a+#bc>#bc+#a;s:=C>A,#a>#a;",
       {"A", "B", "C"},
       {},
       {},
       {1, 2, 1},
       {},
       {}},
  };
  // A new MMFdbData for each case, so no list or flag is carried over from the case before.
  for (const Case& c : cases) {
    MMFdbData m;
    EXPECT_EQ(runSteps(m, flxText(c.equations), {"parse_metaNameVect", "parse_metaNoOfAtomsVect"}),
              "")
        << c.what;
    EXPECT_EQ(strs(m.metaNameVect()), c.inner) << c.what;
    EXPECT_EQ(strs(m.metaInputNameVect()), c.input) << c.what;
    EXPECT_EQ(strs(m.metaOutputNameVect()), c.output) << c.what;
    EXPECT_EQ(m.metaNoOfAtomsVect(), c.innerCounts) << c.what;
    EXPECT_EQ(m.metaInputNoOfAtomsVect(), c.inputCounts) << c.what;
    EXPECT_EQ(m.metaOutputNoOfAtomsVect(), c.outputCounts) << c.what;
    // After a successful count step all three count flags are set, even where a list is empty.
    for (const std::string& f : countFlags()) EXPECT_TRUE(hasFlag(m, f)) << c.what << f;
  }
}

// H has nothing before the "+" in "+#a" and D nothing before it in "#a>+#a", so both stay out of
// every list; A, B and C are the only names listed.
TEST(MMFdbDataMeta, NameListsLeaveOutEmptyAtomStrings) {
  MMFdbData m;
  EXPECT_EQ(runSteps(m, flxText("r:=H+A>B,+#a>#a;s:=B>D+C,#a>+#a;"), {"parse_metaNameVect"}), "");
  EXPECT_EQ(strs(m.metaNameVect()), Names({"B"}));
  EXPECT_EQ(strs(m.metaInputNameVect()), Names({"A"}));
  EXPECT_EQ(strs(m.metaOutputNameVect()), Names({"C"}));
}

// Each case fails in the count step and leaves every count flag unset, even for the lists whose
// counts were already found.
TEST(MMFdbDataMeta, AtomCountFaultsStopTheStep) {
  struct Case {
    const char* what;
    std::string equations;
    std::string message;
  };
  // In "two metabolites of 15 atoms" A and B are both inputs with 2^15 = 32768 isotopomers each; 2
  // x 32768 = 65536 is one over the limit.
  const std::vector<Case> cases = {
      {"educt conflict", "r1:=A>B,#abc>#abc;r2:=B>C,#ab>#ab;",
       "In equation r2 educt metabolite B has c-atom-size 2 while it has been set to 3 before."},
      // A conflict found on a product is worded the same.
      {"product conflict", "r1:=A>B,#ab>#ab;r2:=A>C+B,#ab>#a+#abc;",
       "In equation r2 educt metabolite B has c-atom-size 3 while it has been set to 2 before."},
      {"bare product", "r1:=A>B,#a>#;",
       "In Equation r1 metabolite B has zero c-atoms, but it has non-zero c-atoms in another "
       "equation."},
      {"bare product of a bare educt", "r1:=A>B,#>#;",
       "In Equation r1 metabolite B has zero c-atoms, but it has non-zero c-atoms in another "
       "equation."},
      // Without its "#" an occurrence would have -1 atoms.
      {"empty atom string", "r1:=A>B,#a>#a;r2:=H+B>C,+#a>#a;",
       "In equation r2 metabolite H has an empty atom string."},
      // 16 atoms would give 65536 isotopomers, more than 16-bit indices number.
      {"16 atoms", "r1:=A>B,#abcdefghijklmnop>#abcdefghijklmnop;",
       "In equation r1 metabolite A has 16 c-atoms, but at most 15 are possible."},
      // Two different counts are a conflict, whatever their size.
      {"conflict with 17 atoms", "r1:=A>B,#abc>#abc;r2:=B>C,#abcdefghijklmnopq>#abcdefghijklmnopq;",
       "In equation r2 educt metabolite B has c-atom-size 17 while it has been set to 3 before."},
      {"two metabolites of 15 atoms",
       "r1:=A>C,#abcdefghijklmno>#abcdefghijklmno;"
       "r2:=B>C,#abcdefghijklmno>#abcdefghijklmno;",
       "Model too large: number of isotopomers of the input metabolites 65536 exceeds the "
       "sparse index limit 65535."},
  };
  for (const Case& c : cases) {
    MMFdbData m;
    EXPECT_EQ(runSteps(m, flxText(c.equations), {"parse_metaNameVect", "parse_metaNoOfAtomsVect"}),
              c.message)
        << c.what;
    for (const std::string& f : countFlags()) EXPECT_FALSE(hasFlag(m, f)) << c.what << f;
  }

  // 15 atoms in one list, the most a metabolite may have.
  MMFdbData m;
  // One input of 15 atoms gives 32768 isotopomers, under the 65535 limit, so the step passes.
  EXPECT_EQ(runSteps(m, flxText("r1:=A>B,#abcdefghijklmno>#abcdefghijklmno;"),
                     {"parse_metaNameVect", "parse_metaNoOfAtomsVect"}),
            "");
  EXPECT_EQ(m.metaInputNoOfAtomsVect(), std::vector<long>({15}));
}

// The count, pool and fraction steps run here without the name lists: none of them reports an
// error and none sets a flag, so a pass that skips the name step fails later rather than here.
TEST(MMFdbDataMeta, AtomCountStepWaitsForTheNameLists) {
  FLXError err;
  FLXData flx(String(flxText("r:=A>B,#a>#a;").c_str()), err);
  MMFdbData m;
  Access::runStep(m, "parse_metaNoOfAtomsVect", flx, err);
  Access::runStep(m, "parse_metaPoolSizeVect", flx, err);
  Access::runStep(m, "parse_atomFractVect", flx, err);
  EXPECT_TRUE(!err);
  // No flag at all is set, which shows that each of the three steps did nothing.
  EXPECT_TRUE(Access::setFlags(m).empty());
}

// ---- Pool sizes and atom fractions --------------------------------------------

TEST(MMFdbDataMeta, PoolSizesAndAtomFractionsComeFromTheSimulationBlocks) {
  // Atom counts from the equations: A 2, B 3, C 2, D 1. B has two POOLS entries; the first sets
  // B#3 to 0 and B#1 to 0.5, then the second sets B#1 to 0.75 and SIZE to 7.
  const std::string pools =
      "A:={SIMULATION:={SIZE:=2.5;LABELS:={A#2=0.25;A#1=1;};};};"
      "B:={SIMULATION:={LABELS:={B#3=0;B#1=0.5;};};};"
      "B:={SIMULATION:={SIZE:=7;LABELS:={B#1=0.75;};};};"
      "C:={METAMEASUREMENT:={SIZE:=3+-0.1;};};"
      "D:={SIMULATION:={LABELS:={D#1=1;};};};";
  MMFdbData m;
  EXPECT_EQ(
      runSteps(m, flxText("upt:=A>B,#ab>#bac;out:=B>C+D,#abc>#ab+#c;", "", "", pools), kMetaSteps),
      "");
  EXPECT_EQ(strs(m.metaNameVect()), Names({"B"}));
  EXPECT_EQ(strs(m.metaInputNameVect()), Names({"A"}));
  EXPECT_EQ(strs(m.metaOutputNameVect()), Names({"C", "D"}));

  // A later POOLS entry of the same name overwrites; C has no SIMULATION block.
  EXPECT_EQ(values(m.metaPoolSizeVect()), std::vector<double>({7.0}));
  // Input A takes the SIZE of its SIMULATION block; outputs C and D have none and stay 0.
  EXPECT_EQ(values(m.metaInputPoolSizeVect()), std::vector<double>({2.5}));
  EXPECT_EQ(values(m.metaOutputPoolSizeVect()), std::vector<double>({0.0, 0.0}));

  // Labels of every POOLS entry of the name, in order; unlabelled atoms 0.
  EXPECT_EQ(values(m.atomFractVect()), std::vector<double>({0.75, 0.0, 0.0}));
  // Fractions are placed by atom number, not by the order of the labels: A#1=1 comes first and
  // A#2=0.25 second.
  EXPECT_EQ(values(m.atomInputFractVect()), std::vector<double>({1.0, 0.25}));
  EXPECT_EQ(values(m.atomOutputFractVect()), std::vector<double>({0.0, 0.0, 1.0}));

  // Each offset list has one more entry than its metabolite list, and the last entry is the total
  // atom count: B has 3 atoms, so {0, 3}; C 2 and D 1 give {0, 2, 3}.
  EXPECT_EQ(m.atomOffset(), std::vector<long>({0, 3}));
  EXPECT_EQ(m.atomInputOffset(), std::vector<long>({0, 2}));
  EXPECT_EQ(m.atomOutputOffset(), std::vector<long>({0, 2, 3}));
  for (const char* f : {"metaPoolSizeVect", "metaInputPoolSizeVect", "metaOutputPoolSizeVect",
                        "atomFractVect", "atomInputFractVect", "atomOutputFractVect"}) {
    EXPECT_TRUE(hasFlag(m, f)) << f;
  }
}

// Here B (2 atoms) is inner, A (2 atoms) and E (1 atom) are inputs and C (3 atoms) is the output,
// so each fault leaves unset the flag of the list its metabolite is in.
TEST(MMFdbDataMeta, PoolAndLabelFaultsNameTheMetabolite) {
  // The atom counts of these equations bound the atom numbers in the messages: [1,2] for A and B,
  // [1,3] for C.
  const std::string equations = "upt:=A>B,#ab>#ab;out:=B+E>C,#ab+#c>#abc;";
  struct Case {
    std::string pools;
    std::string message;
    const char* unsetFlag;
  };
  const std::vector<Case> cases = {
      {"Q:={SIMULATION:={SIZE:=1;};};",
       "Metabolite Q was found in POOLS Sektion, but wasn't used in EQUATIONS", "metaPoolSizeVect"},
      {"B:={SIMULATION:={LABELS:={B#1=1.0000001;};};};",
       "Label B#1 in Metabolitepool B must be in interval [0,1].", "atomFractVect"},
      {"A:={SIMULATION:={LABELS:={A#2=-0.5;};};};",
       "Label A#2 in Metabolitepool A must be in interval [0,1].", "atomInputFractVect"},
      {"C:={SIMULATION:={LABELS:={x:=C#1=2;};};};",
       "Label C#1 in Metabolitepool C must be in interval [0,1].", "atomOutputFractVect"},
      // The atom number must lie in 1 .. the metabolite's atom count.
      {"B:={SIMULATION:={LABELS:={B#3=0.5;};};};",
       "Label B#3 in Metabolitepool B must name an atom in interval [1,2].", "atomFractVect"},
      {"A:={SIMULATION:={LABELS:={A#0=0.5;};};};",
       "Label A#0 in Metabolitepool A must name an atom in interval [1,2].", "atomInputFractVect"},
      {"C:={SIMULATION:={LABELS:={C1=0.5;};};};",
       "Label C1 in Metabolitepool C must name an atom in interval [1,3].", "atomOutputFractVect"},
      {"C:={SIMULATION:={LABELS:={C#99999999999999=0.5;};};};",
       "Label C#99999999999999 in Metabolitepool C must name an atom in interval [1,3].",
       "atomOutputFractVect"},
      {"A:={SIMULATION:={LABELS:={A#-1=0.5;};};};",
       "Label A#-1 in Metabolitepool A must name an atom in interval [1,2].", "atomInputFractVect"},
  };
  // Fresh model per case; the message is that of the first fault, since runSteps stops there.
  for (const Case& c : cases) {
    MMFdbData m;
    EXPECT_EQ(runSteps(m, flxText(equations, "", "", c.pools), kMetaSteps), c.message) << c.pools;
    // The fault stops only the step of that list; the flag named in the case must stay unset.
    EXPECT_FALSE(hasFlag(m, c.unsetFlag)) << c.pools;
  }

  // The interval's ends are accepted; the atom number is read as a decimal
  // integer, sign and leading zeros included.
  const struct {
    std::string labels;
    std::vector<double> fractions;
  } accepted[] = {
      {"B#1=0;B#2=1;", {0.0, 1.0}},
      {"B#+2=0.5;", {0.0, 0.5}},
      {"B#01=0.25;B#2x=0.75;", {0.25, 0.75}},
  };
  // Each labelling goes into B's SIMULATION block, and B's two fractions are checked in atom
  // order.
  for (const auto& c : accepted) {
    MMFdbData m;
    EXPECT_EQ(
        runSteps(m, flxText(equations, "", "", "B:={SIMULATION:={LABELS:={" + c.labels + "};};};"),
                 kMetaSteps),
        "")
        << c.labels;
    EXPECT_EQ(values(m.atomFractVect()), c.fractions) << c.labels;
  }
}

// parse() runs the steps like runSteps does and stops at the first fault.
TEST(MMFdbDataMeta, FaultInTheFirstStepsEndsTheWholeParse) {
  FLXError err;
  FLXData flx(String(flxText("upt:=A>B,#ab>#ab;out:=B>C,#ab>#ab;", "", "",
                             "B:={SIMULATION:={LABELS:={B#1=1.5;};};};")
                         .c_str()),
              err);
  ASSERT_TRUE(!err);
  MMFdbData m;
  m.parse(flx, err);
  EXPECT_EQ(str(err.errorText()), "Label B#1 in Metabolitepool B must be in interval [0,1].");
  // The fraction step failed on B#1=1.5, so its flag is unset; the pool size step before it had
  // already set its flag, and no flux step ran.
  EXPECT_FALSE(hasFlag(m, "atomFractVect"));
  EXPECT_TRUE(hasFlag(m, "metaPoolSizeVect"));
  EXPECT_FALSE(hasFlag(m, "fluxNameVect"));
}

// X splits into A with 2 atoms and B with 3, so the inner atoms are numbered 0..4 and the offsets
// are {0, 2, 5}.
TEST(MMFdbDataMeta, AtomOffsetsAndOwnerOfAnAtom) {
  MMFdbData m;
  EXPECT_EQ(runSteps(m, flxText("r:=X>A+B,#abcde>#ab+#cde;s:=A+B>Y,#ab+#cde>#abcde;"), kMetaSteps),
            "");
  ASSERT_EQ(strs(m.metaNameVect()), Names({"A", "B"}));
  EXPECT_EQ(m.atomOffset(), std::vector<long>({0, 2, 5}));
  const Names owners = {"A", "A", "B", "B", "B"};
  // atomFractVectMetaName maps a global inner atom index to its owner: indices 0 and 1 lie below
  // offset 2 and belong to A, indices 2 to 4 to B.
  for (long i = 0; i < 5; ++i) EXPECT_EQ(str(m.atomFractVectMetaName(i)), owners[i]) << i;

  MMFdbData empty;
  // A model with no metabolites still has the leading 0, so offsets.back() is 0 and no index is
  // valid.
  EXPECT_EQ(empty.atomOffset(), std::vector<long>({0}));
}

TEST(MMFdbDataMetaDeathTest, OwnerOfAnAtomOutsideTheInnerAtoms) {
  // A regular expression, hence the escaped dots and parentheses; it matches the assertion text
  // printed when atomFractVectMetaName gets an index outside the inner atoms.
  const char* kOwnerCheck = "Assertion `0 <= atomIdx && atomIdx < offsets\\.back\\(\\)' failed\\.";
  MMFdbData m;
  runSteps(m, flxText("r:=X>A,#ab>#ab;s:=A>Y,#ab>#ab;"), kMetaSteps);
  // A is the only inner metabolite and has 2 atoms, so 2 is one past the last index and -1 is
  // below the first.
  EXPECT_DEATH(m.atomFractVectMetaName(2), kOwnerCheck);
  EXPECT_DEATH(m.atomFractVectMetaName(-1), kOwnerCheck);
}

// ---- Flux names, value vectors and classes -------------------------------------

TEST(MMFdbDataMeta, FluxNamesValueVectorsAndClasses) {
  MMFdbData m;
  EXPECT_EQ(runSteps(m,
                     flxText("upt:=Glc_ext>Glc,#abc>#abc;pgi:=Glc>F6P,#abc>#abc;"
                             "out:=F6P>F6P_ext,#abc>#abc;"),
                     kFluxSteps),
            "");
  // Flux names keep the order of the equations, unlike the sorted metabolite lists.
  EXPECT_EQ(strs(m.fluxNameVect()), Names({"upt", "pgi", "out"}));
  // upt takes its educt from input Glc_ext, out sends its product to output F6P_ext, and pgi links
  // two inner metabolites.
  EXPECT_EQ(strs(m.inputFluxes()), Names({"upt"}));
  EXPECT_EQ(strs(m.intraFluxes()), Names({"pgi"}));
  EXPECT_EQ(strs(m.outputFluxes()), Names({"out"}));
  // The four value vectors are 3 x 1 columns of zeros, one row per flux in the name order.
  for (const LaVectorDouble& v :
       {m.fluxNetVect(), m.fluxXchVect(), m.fluxForwVect(), m.fluxBackwVect()}) {
    EXPECT_EQ(v.size(0), 3);
    EXPECT_EQ(v.size(1), 1);
    EXPECT_EQ(values(v), std::vector<double>(3, 0.0));
  }
  for (const char* f : {"fluxNameVect", "fluxNetVect", "fluxXchVect", "fluxForwVect",
                        "fluxBackwVect", "inputFluxes", "outputFluxes", "intraFluxes"}) {
    EXPECT_TRUE(hasFlag(m, f)) << f;
  }

  // With no reactions every list is empty and the value vectors are 0 x 1, but the steps still
  // succeed and set their flags.
  MMFdbData none;
  EXPECT_EQ(runSteps(none, flxText(""), kFluxSteps), "");
  EXPECT_TRUE(none.fluxNameVect().empty());
  EXPECT_TRUE(none.inputFluxes().empty() && none.outputFluxes().empty() &&
              none.intraFluxes().empty());
  EXPECT_EQ(none.fluxNetVect().size(0), 0);
  EXPECT_EQ(none.fluxNetVect().size(1), 1);
  EXPECT_TRUE(hasFlag(none, "fluxBackwVect"));
}

TEST(MMFdbDataMeta, FluxClassesOfOneToOneAndOtherReactions) {
  struct Case {
    const char* what;
    std::string equations;
    std::string message;
    Names input, output, intra;
  };
  // Only one-to-one reactions may touch input or output metabolites; for the others, a fault
  // leaves inputs already classified, such as "u", in the lists.
  const std::vector<Case> cases = {
      {"two educts and two products, all inner",
       "u1:=X>A,#a>#a;u2:=Y>B,#a>#a;r:=A+B>C+D,#a+#a>#a+#a;c:=C>A,#a>#a;d:=D>B,#a>#a;",
       "",
       {"u1", "u2"},
       {},
       {"r", "c", "d"}},
      // Only the first two educts and products are looked at.
      {"third educt from outside", "u:=X>A,#a>#a;r:=A+A+Z>A,#a+#a+#a>#a;", "", {"u"}, {}, {"r"}},
      {"output of a one-to-one reaction", "u:=X>A,#a>#a;o:=A>Z,#a>#a;", "", {"u"}, {"o"}, {}},
      {"input straight to output",
       "io:=X>Z,#a>#a;",
       "In EQUATIONS:io: InputMeta as Educt and OutputMeta as Product is not allowed!",
       {},
       {},
       {}},
      {"input metabolite as second educt",
       "u:=X>A,#a>#a;r:=A+B>A+A,#a+#a>#a+#a;",
       "In EQUATIONS:r: There is an InputMeta or OutputMeta in a NOT-one-to-one reaction!",
       {"u"},
       {},
       {}},
      {"input metabolite as first educt",
       "u:=X>A,#a>#a;r:=B+A>A+A,#a+#a>#a+#a;",
       "In EQUATIONS:r: There is an InputMeta or OutputMeta in a NOT-one-to-one reaction!",
       {"u"},
       {},
       {}},
      {"output metabolite as second product",
       "u:=X>A,#a>#a;r:=A>A+Z,#a>#a+#a;",
       "In EQUATIONS:r: There is an InputMeta or OutputMeta in a NOT-one-to-one reaction!",
       {"u"},
       {},
       {}},
      // An educt in no list (its atom strings are empty) feeding an inner
      // metabolite makes an intra flux.
      {"educt in no list", "u:=X>A,#a>#a;h:=H>A,>#a;o:=A>Z,#a>#a;", "", {"u"}, {"o"}, {"h"}},
  };
  // Only the name lists and the class step run; the class step does not need the flux names or
  // values.
  for (const Case& c : cases) {
    MMFdbData m;
    EXPECT_EQ(runSteps(m, flxText(c.equations), {"parse_metaNameVect", "parse_inputFluxes"}),
              c.message)
        << c.what;
    EXPECT_EQ(strs(m.inputFluxes()), c.input) << c.what;
    EXPECT_EQ(strs(m.outputFluxes()), c.output) << c.what;
    EXPECT_EQ(strs(m.intraFluxes()), c.intra) << c.what;
    // The three class flags are set only when the step succeeds, even though a failing step keeps
    // the fluxes it classified before the fault.
    const bool filled = c.message.empty();
    for (const char* f : {"inputFluxes", "outputFluxes", "intraFluxes"})
      EXPECT_EQ(hasFlag(m, f), filled) << c.what << f;
  }
}

// upt appears twice in the equations, so the flux name step fails.
TEST(MMFdbDataMeta, DuplicateFluxNameStopsTheParse) {
  FLXError err;
  // The input metabolite's labelling is given, so the isotopomer steps pass.
  FLXData flx(String(flxText("upt:=A>B,#a>#a;out:=B>C,#a>#a;upt:=A>B,#a>#a;", "", "",
                             "A:={SIMULATION:={ISOTOPOMERS:={#1=1;};};};")
                         .c_str()),
              err);
  ASSERT_TRUE(!err);
  MMFdbData m;
  m.parse(flx, err);
  EXPECT_EQ(str(err.errorText()), "Flux name upt multiple used in equations section");
  EXPECT_FALSE(hasFlag(m, "fluxNameVect"));
  // The metabolite steps all finished, but the flux name step failed, so its flag and those of the
  // flux steps after it stay unset.
  EXPECT_TRUE(hasFlag(m, "atomOutputFractVect"));
  EXPECT_FALSE(hasFlag(m, "fluxForwVect"));
  EXPECT_FALSE(hasFlag(m, "inputFluxes"));
}

// ---- Inequality system -----------------------------------------------------------

TEST(MMFdbDataMeta, InequalityLayoutOfASmallNetwork) {
  // upt is an input flux, pgi an intra flux, out an output flux.
  const std::string text =
      str(FLXReader(String(FLUX_TEST_DATA_DIR "/fdbdata/meta_network.flx")).read());
  // Rows are stored as G x >= h: a "<=" row is negated, so "pgi <= 5" becomes -pgi >= -5, as in
  // the first row below.
  MMFdbData m;
  ASSERT_EQ(runSteps(m, text, kFluxSteps), "");
  for (const char* f :
       {"fluxInequalConstrMatr", "fluxInequalConstrVect", "fluxInequalConstrNameVect"}) {
    EXPECT_TRUE(hasFlag(m, f)) << f;
  }

  // User rows come first, under their name or, when unnamed, under their text; then two exchange
  // bounds per flux in name order; then "net >= 0" only for input and output fluxes, so pgi has no
  // such row.
  EXPECT_EQ(
      strs(m.fluxInequalConstrNameVect()),
      Names({"c1", "out>=2;", "twice", "zero", "x1", "upt_xch >= 0", "upt_xch <= 1", "pgi_xch >= 0",
             "pgi_xch <= 1", "out_xch >= 0", "out_xch <= 1", "upt_net >= 0", "out_net >= 0"}));

  // Columns: net upt, pgi, out, then exchange upt, pgi, out.
  const std::vector<std::vector<double>> g = {
      {0, -1, 0, 0, 0, 0},  // c1: pgi <= 5
      {0, 0, 1, 0, 0, 0},   // out >= 2
      {0, 5, 0, 0, 0, 0},   // twice: the factors of pgi add up
      {-1, 0, 1, 0, 0, 0},  // zero: upt - out <= 0
      {0, 0, 0, 0, -1, 0},  // x1: exchange pgi <= 0.5
      {0, 0, 0, 1, 0, 0},  {0, 0, 0, -1, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, -1, 0},
      {0, 0, 0, 0, 0, 1},  {0, 0, 0, 0, 0, -1}, {1, 0, 0, 0, 0, 0},  // upt_net >= 0
      {0, 0, 1, 0, 0, 0}};                                           // out_net >= 0
  // The matrix is kept sparse; the rows and columns are checked before the dense copy is indexed.
  const QNY_SparseMatrix sparse = m.fluxInequalConstrMatr();
  ASSERT_EQ(sparse.rows(), 13);
  ASSERT_EQ(sparse.cols(), 6);
  // One entry per coefficient: the repeated flux of "twice" has one.
  EXPECT_EQ(sparse.getNoOfElem(), 14u);
  // Dense copy so that every coefficient, zeros included, can be compared with g.
  const LaGenMatDouble dense = sparse;
  for (int i = 0; i < 13; ++i) {
    for (int j = 0; j < 6; ++j) EXPECT_EQ(dense(i, j), g[i][j]) << i << "," << j;
  }

  const LaVectorDouble h = m.fluxInequalConstrVect();
  std::ostringstream os;
  for (int i = 0; i < h.size(); ++i) os << h(i) << " ";
  // "<= 0" is stored as -0; the upper exchange bound is 0.99.
  EXPECT_EQ(os.str(), "-5 2 1 -0 -0.5 0 -0.99 0 -0.99 0 -0.99 0 0 ");
}

// Four fluxes give 8 exchange rows; only a (input) and c (output) add a net row, so there are 10
// rows over 8 columns.
TEST(MMFdbDataMeta, InequalitiesWithoutUserRows) {
  MMFdbData m;
  ASSERT_EQ(
      runSteps(m, flxText("a:=X>A,#a>#a;b:=A>B,#a>#a;c:=B>Z,#a>#a;d:=B>A,#a>#a;"), kFluxSteps), "");
  EXPECT_EQ(strs(m.fluxInequalConstrNameVect()),
            Names({"a_xch >= 0", "a_xch <= 1", "b_xch >= 0", "b_xch <= 1", "c_xch >= 0",
                   "c_xch <= 1", "d_xch >= 0", "d_xch <= 1", "a_net >= 0", "c_net >= 0"}));
  const LaGenMatDouble g = m.fluxInequalConstrMatr();
  ASSERT_EQ(g.size(0), 10);
  ASSERT_EQ(g.size(1), 8);
  // The row "a_net >= 0" has 1 in column 0, the net column of a; "c_net >= 0" has it in column 2.
  EXPECT_EQ(g(8, 0), 1.0);
  EXPECT_EQ(g(9, 2), 1.0);
  // "d_xch <= 1" is stored negated: -1 in column 7, the exchange column of d (4 net columns + 3).
  EXPECT_EQ(g(7, 7), -1.0);
  EXPECT_EQ(values(m.fluxInequalConstrVect()),
            std::vector<double>({0, -0.99, 0, -0.99, 0, -0.99, 0, -0.99, 0, 0}));
}

// A flux name not in EQUATIONS stops the inequality step; the message names the row by its name,
// or by its text when it has none.
TEST(MMFdbDataMeta, InequalityWithAnUnknownFlux) {
  const std::string equations = "u:=X>A,#a>#a;o:=A>Z,#a>#a;";
  struct Case {
    std::string net, xch, message;
  };
  const std::vector<Case> cases = {
      {"c1:=u+foo<=1;", "", "In NETFLUXES.INEUALITIES.c1the flux foois unknown."},
      {"u>=0;", "o-bar>=0;", "In XCHFLUXES.INEUALITIES.o-bar>=0;the flux baris unknown."},
  };
  for (const Case& c : cases) {
    MMFdbData m;
    EXPECT_EQ(runSteps(m, flxText(equations, c.net, c.xch), kFluxSteps), c.message) << c.net;
    // None of the three inequality outputs gets a flag, so none is half-built after the fault.
    for (const char* f :
         {"fluxInequalConstrMatr", "fluxInequalConstrVect", "fluxInequalConstrNameVect"}) {
      EXPECT_FALSE(hasFlag(m, f)) << f;
    }
  }
}

// The factors of a flux named in several terms add up; a flux whose factors
// cancel gets no entry, and a row left without any stays as written, 0 >= b.
TEST(MMFdbDataMeta, InequalityFactorsOfOneFluxAddUp) {
  // Columns 0 to 2 are the net values of u, p, o and 3 to 5 their exchange values, so an exchange
  // row puts p in column 4.
  const std::string equations = "u:=X>A,#a>#a;p:=A>B,#a>#a;o:=B>Z,#a>#a;";
  struct Case {
    std::string net, xch;
    int r;                    // the row of the inequality
    std::vector<double> row;  // row r over net u, p, o and exchange u, p, o
    int entries;              // entries of row r
    double b;                 // its right-hand side, as a >= row
  };
  // Worked rows: p - 0.5*p leaves 0.5 for p; u + o - u <= 3 cancels u and negates to -o >= -3; p -
  // p >= 0.1 leaves no entry and stays 0 >= 0.1; "0*o" in row 1 gives no entry.
  const std::vector<Case> cases = {
      {"h:=p-0.5*p>=0.1;", "", 0, {0, 0.5, 0, 0, 0, 0}, 1, 0.1},
      {"h:=u+o-u<=3;", "", 0, {0, 0, -1, 0, 0, 0}, 1, -3},
      {"", "h:=p+p>=0.2;", 0, {0, 0, 0, 0, 2, 0}, 1, 0.2},
      {"h:=p-p>=0.1;", "", 0, {0, 0, 0, 0, 0, 0}, 0, 0.1},
      {"p>=0;", "0*o>=0;", 1, {0, 0, 0, 0, 0, 0}, 0, 0},
      {"h:=p-p<=20;", "", 0, {0, 0, 0, 0, 0, 0}, 0, -20},
  };
  for (const Case& c : cases) {
    MMFdbData m;
    EXPECT_EQ(runSteps(m, flxText(equations, c.net, c.xch), kFluxSteps), "") << c.net;
    ASSERT_TRUE(hasFlag(m, "fluxInequalConstrMatr")) << c.net;
    const LaGenMatDouble g = m.fluxInequalConstrMatr();
    for (int j = 0; j < 6; ++j) EXPECT_EQ(g(c.r, j), c.row[j]) << c.net << c.xch << " " << j;
    const QNY_SparseMatrix sparse = m.fluxInequalConstrMatr();
    int entries = 0;
    // Counts the stored elements whose row is r, so a cancelled flux that had left a 0 in the
    // matrix would show up here.
    for (QNY_LongWord e = 0; e < sparse.getNoOfElem(); ++e)
      if (sparse.getRowNo(e) == c.r) ++entries;
    EXPECT_EQ(entries, c.entries) << c.net << c.xch;
    EXPECT_EQ(m.fluxInequalConstrVect()(c.r), c.b) << c.net << c.xch;
  }
}

// parse_inputFluxes is left out, so the flux classes are missing: the inequality step reports
// nothing, sets no flag and leaves the matrix with 0 rows.
TEST(MMFdbDataMeta, InequalityStepWaitsForTheFluxClasses) {
  MMFdbData m;
  EXPECT_EQ(runSteps(m, flxText("u:=X>A,#a>#a;o:=A>Z,#a>#a;"),
                     {"parse_metaNameVect", "parse_fluxNameVect", "parse_fluxInequalConstrMatr"}),
            "");
  EXPECT_FALSE(hasFlag(m, "fluxInequalConstrMatr"));
  EXPECT_EQ(m.fluxInequalConstrMatr().rows(), 0);
}

// ---- Sizes beyond 16-bit sparse indices -----------------------------------------

TEST(MMFdbDataMeta, ModelsBeyondSixteenBitIndicesAreRefused) {
  // 32768 reactions: 65536 net and exchange columns.
  std::string many;
  // Each reaction adds one net and one exchange column: 2 x 32768 = 65536, one over the 65535
  // limit, so the flux name step refuses.
  for (int i = 0; i < 32768; ++i) many += "r" + std::to_string(i) + ":=A>B,#a>#a;";
  MMFdbData m;
  EXPECT_EQ(runSteps(m, flxText(many), {"parse_fluxNameVect"}),
            "Model too large: number of net and exchange fluxes 65536 exceeds the sparse "
            "index limit 65535.");
  EXPECT_FALSE(hasFlag(m, "fluxNameVect"));

  // 10923 uptake and outflow pairs: 43692 columns, but 6 x 10923 = 65538 rows.
  std::string pairs;
  // Each pair is an input u and an output o: 21846 fluxes give 43692 columns, and the rows are 2
  // exchange bounds per flux plus one net row per flux, 6 x 10923 = 65538.
  for (int i = 0; i < 10923; ++i) {
    const std::string k = std::to_string(i);
    pairs += "u" + k + ":=X" + k + ">A" + k + ",#a>#a;o" + k + ":=A" + k + ">Z" + k + ",#a>#a;";
  }
  MMFdbData big;
  EXPECT_EQ(runSteps(big, flxText(pairs), kFluxSteps),
            "Model too large: number of inequality rows 65538 exceeds the sparse index "
            "limit 65535.");
  // The class step passed; only the inequality step refused the size.
  EXPECT_TRUE(hasFlag(big, "inputFluxes"));
  EXPECT_FALSE(hasFlag(big, "fluxInequalConstrMatr"));
}
