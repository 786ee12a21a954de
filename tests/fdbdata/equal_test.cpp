// The equality system of the network model: its rows, messages, bounds and
// MATLAB files, and the queries on free, independent and constrained fluxes.
//
// The step reads the metabolite and flux lists of the model; the tests set
// those members and their flags directly and run the step on an FLX model of
// their own. Every test runs in a fresh temporary working directory, because a
// completed step writes feqm_whole.m there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "qnyutil/sparsematrix.h"
#include "tests/fdbdata/fdbdata_test_access.h"
#include "tests/misc/testutil.h"

namespace {

using Access = MMFdbDataTestAccess;
namespace fs = std::filesystem;

using fluxtest::str;

std::vector<std::string> strs(const std::vector<String>& v) {
  std::vector<std::string> out;
  for (const String& s : v) out.push_back(str(s));
  return out;
}

std::vector<double> values(const LaVectorDouble& v) {
  std::vector<double> out;
  for (int i = 0; i < v.size(); ++i) out.push_back(v(i));
  return out;
}

using fluxtest::readFile;

// The FLX sections the step reads; the text carries no white space.
struct Network {
  std::string equations;
  std::string netConstraints;
  std::string xchConstraints;
  std::string netFree;
  std::string xchFree;
  std::vector<std::string> metas;   // inner metabolites, sorted
  std::vector<std::string> fluxes;  // in EQUATIONS order
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  std::vector<int> measured;  // net columns of flux measurements
  int matlab = 0;
};

std::string flxText(const Network& net) {
  return "{PROJECT:={NAME=eq;VERSION=1;FORMAT=flx;DATE=2026-12-13;COMMENT=eq;};"
         "EQUATIONS:={" +
         net.equations +
         "};"
         "NETFLUXES:={CONSTRAINTS:={" +
         net.netConstraints +
         "};INEQUALITIES:={};"
         "FREE:={" +
         net.netFree +
         "};FLUXMEASUREMENT:={};};"
         "XCHFLUXES:={CONSTRAINTS:={" +
         net.xchConstraints +
         "};INEQUALITIES:={};"
         "FREE:={" +
         net.xchFree +
         "};};"
         "POOLS:={};OPTIONS:={};};";
}

std::vector<String> toStrings(const std::vector<std::string>& v) {
  std::vector<String> out;
  for (const std::string& s : v) out.push_back(String(s.c_str()));
  return out;
}

// A model whose prerequisites of the equality step are filled from net.
void prepare(MMFdbData& m, const Network& net) {
  Access::metaNameVect(m) = toStrings(net.metas);
  Access::fluxNameVect(m) = toStrings(net.fluxes);
  Access::inputFluxes(m) = toStrings(net.inputs);
  Access::outputFluxes(m) = toStrings(net.outputs);
  const QNY_Word twoN = static_cast<QNY_Word>(2 * net.fluxes.size());
  QNY_SparseMatrix meas(static_cast<QNY_Word>(net.measured.size()), twoN);
  for (std::size_t i = 0; i < net.measured.size(); ++i) {
    meas.addValue_At(1.0, static_cast<QNY_Word>(i), static_cast<QNY_Word>(net.measured[i]));
  }
  Access::fluxMeasMatr(m) = meas;
  Access::options_matlabForFluxEqConstrMatr(m) = net.matlab;
  for (const char* flag :
       {"metaNameVect", "metaInputNameVect", "metaOutputNameVect", "fluxNameVect", "inputFluxes",
        "outputFluxes", "intraFluxes", "fluxMeasMatr", "options"}) {
    Access::setFlag(m, flag, 1);
  }
}

// Runs the step (through the given step name) on net; returns the error text.
std::string runEqual(MMFdbData& m, const Network& net,
                     const std::string& step = "parse_fluxEqualConstrMatr") {
  FLXError flxErr;
  FLXData flx(String(flxText(net).c_str()), flxErr);
  EXPECT_TRUE(!flxErr) << str(flxErr.errorText());
  prepare(m, net);
  FLXError err;
  Access::runStep(m, step, flx, err);
  return str(err.errorText());
}

LaGenMatDouble denseE(const MMFdbData& m) { return LaGenMatDouble(m.fluxEqualConstrMatr()); }

std::vector<double> row(const LaGenMatDouble& E, int i) {
  std::vector<double> out;
  for (int j = 0; j < E.size(1); ++j) out.push_back(E(i, j));
  return out;
}

const std::vector<std::string> kEqualFlags = {"fluxEdWeightVect",
                                              "fluxNetLowVect",
                                              "fluxNetHighVect",
                                              "fluxNetStepVect",
                                              "fluxXchLowVect",
                                              "fluxXchHighVect",
                                              "fluxXchStepVect",
                                              "fluxEqualConstrMatr",
                                              "fluxEqualConstrVect",
                                              "fluxEqualConstrNameVect",
                                              "redundant_Stochiometries",
                                              "fluxFreeDim",
                                              "fluxStochiometrieMatr",
                                              "inputMetaNameVect",
                                              "outputMetaNameVect",
                                              "noOfStochiometries",
                                              "indicesOfNetFreeFluxesAsSet",
                                              "indicesOfNetConstraintFluxesAsSet",
                                              "indicesOfXchFreeFluxesAsSet",
                                              "indicesOfXchConstraintFluxesAsSet"};

// Glucose enters as A, two parallel reactions make B, B leaves:
//   upt: Glc_ext > A, v1: A > B, v2: A > B, out: B > B_ext.
// Net: two balances, v2 fixed by a constraint, upt free. Exchange: upt and out
// are 0, v2 fixed by a constraint, v1 free.
Network smallNetwork() {
  Network net;
  net.equations = "upt:=Glc_ext>A,#ab>#ab;v1:=A>B,#ab>#ab;v2:=A>B,#ab>#ab;out:=B>B_ext,#ab>#ab;";
  net.netConstraints = "c1:=v2=0.5;";
  net.xchConstraints = "x1:=v2=0;";
  net.netFree = "fu:=upt=1[0:0.5:10](2);";
  net.xchFree = "fx:=v1=0.2[0:#10:0.9];";
  net.metas = {"A", "B"};
  net.fluxes = {"upt", "v1", "v2", "out"};
  net.inputs = {"upt"};
  net.outputs = {"out"};
  return net;
}

// The same network without free fluxes or constraints: the balances and the
// input and output rows only.
Network openNetwork() {
  Network net = smallNetwork();
  net.netConstraints = "";
  net.xchConstraints = "";
  net.netFree = "";
  net.xchFree = "fa:=v1=0.1;fb:=v2=0.1;";
  return net;
}

class EqualTest : public fluxtest::TempDirTest {
 protected:
  std::vector<std::string> filesWritten() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(_dir))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// ---- A complete system ---------------------------------------------------------

TEST_F(EqualTest, SmallNetworkRowsNamesAndBounds) {
  MMFdbData m;
  ASSERT_EQ(runEqual(m, smallNetwork()), "");

  const LaGenMatDouble E = denseE(m);
  ASSERT_EQ(E.size(0), 8);
  ASSERT_EQ(E.size(1), 8);
  const std::vector<std::vector<double>> expected = {
      {1, -1, -1, 0, 0, 0, 0, 0},  // balance of A
      {0, 1, 1, -1, 0, 0, 0, 0},   // balance of B
      {0, 0, 0, 0, 1, 0, 0, 0},    // upt xch = 0
      {0, 0, 0, 0, 0, 0, 0, 1},    // out xch = 0
      {0, 0, 1, 0, 0, 0, 0, 0},    // c1
      {0, 0, 0, 0, 0, 0, 1, 0},    // x1
      {1, 0, 0, 0, 0, 0, 0, 0},    // fu, net free
      {0, 0, 0, 0, 0, 1, 0, 0}};   // fx, exchange free
  for (int i = 0; i < 8; ++i) EXPECT_EQ(row(E, i), expected[i]) << "row " << i;
  EXPECT_EQ(values(m.fluxEqualConstrVect()), (std::vector<double>{0, 0, 0, 0, 0.5, 0, 1, 0.2}));
  EXPECT_EQ(strs(m.fluxEqualConstrNameVect()),
            (std::vector<std::string>{"Stochiometric for A", "Stochiometric for B",
                                      "InputFlux upt xch = 0", "OutputFlux out xch = 0", "c1", "x1",
                                      "fu", "fx"}));

  EXPECT_EQ(m.fluxFreeDim(), 2);
  EXPECT_EQ(m.noOfStochiometries(), 2);
  EXPECT_EQ(m.redundant_Stochiometries(), 0.0);
  EXPECT_EQ(m.indicesOfNetFreeFluxesAsSet(), (std::set<long>{0}));
  EXPECT_EQ(m.indicesOfNetConstraintFluxesAsSet(), (std::set<long>{2}));
  EXPECT_EQ(m.indicesOfXchFreeFluxesAsSet(), (std::set<long>{5}));
  EXPECT_EQ(m.indicesOfXchConstraintFluxesAsSet(), (std::set<long>{6}));
  EXPECT_EQ(strs(m.inputMetaNameVect()), (std::vector<std::string>{"Glc_ext"}));
  EXPECT_EQ(strs(m.outputMetaNameVect()), (std::vector<std::string>{"B_ext"}));

  EXPECT_EQ(values(m.fluxNetLowVect()), (std::vector<double>{0}));
  EXPECT_EQ(values(m.fluxNetHighVect()), (std::vector<double>{10}));
  EXPECT_EQ(values(m.fluxNetStepVect()), (std::vector<double>{0.5}));
  EXPECT_EQ(values(m.fluxXchLowVect()), (std::vector<double>{0}));
  EXPECT_EQ(values(m.fluxXchHighVect()), (std::vector<double>{0.9}));
  ASSERT_EQ(m.fluxXchStepVect().size(), 1);
  EXPECT_DOUBLE_EQ(m.fluxXchStepVect()(0), 0.1);  // 0.9 / (10 - 1)
  EXPECT_EQ(m.fluxEdWeightVect(), (std::vector<double>{2, 1}));

  std::vector<std::string> flags = Access::setFlags(m);
  for (const std::string& f : kEqualFlags) {
    EXPECT_NE(std::find(flags.begin(), flags.end(), f), flags.end()) << f;
  }
  // Without the MATLAB option only the whole system is exported, and the
  // option's members stay empty.
  EXPECT_EQ(filesWritten(), (std::vector<std::string>{"feqm_whole.m"}));
  EXPECT_TRUE(m.fluxEqualEquationsNameVect().empty());
  EXPECT_EQ(m.fluxStochiometrieMatr().size(0), 0);
}

// The file checked by hand: E above, its non-zero elements row by row, 1-based.
const char* const kSmallNetworkWhole =
    "function _A_ = feqm_whole\n"
    "_A_ (8,8) = 0;_A_ (1,1) = _A_ (1,1) + 1;\n"
    "_A_ (1,2) = _A_ (1,2) + -1;\n"
    "_A_ (1,3) = _A_ (1,3) + -1;\n"
    "_A_ (2,2) = _A_ (2,2) + 1;\n"
    "_A_ (2,3) = _A_ (2,3) + 1;\n"
    "_A_ (2,4) = _A_ (2,4) + -1;\n"
    "_A_ (3,5) = _A_ (3,5) + 1;\n"
    "_A_ (4,8) = _A_ (4,8) + 1;\n"
    "_A_ (5,3) = _A_ (5,3) + 1;\n"
    "_A_ (6,7) = _A_ (6,7) + 1;\n"
    "_A_ (7,1) = _A_ (7,1) + 1;\n"
    "_A_ (8,6) = _A_ (8,6) + 1;\n";

TEST_F(EqualTest, WholeSystemMatlabFile) {
  MMFdbData m;
  ASSERT_EQ(runEqual(m, smallNetwork()), "");
  EXPECT_EQ(readFile("feqm_whole.m"), kSmallNetworkWhole);
}

// The same network from an FLX file through the whole parse, with the MATLAB
// option: the metabolite and flux lists come from their own steps.
TEST_F(EqualTest, FullParseOfAnFlxFile) {
  MMFdbData m;
  FLXError err;
  m.parse(String(FLUX_TEST_DATA_DIR "/fdbdata/equal_network.flx"), err);
  ASSERT_TRUE(!err) << str(err.errorText());
  for (const std::string& f : kEqualFlags) EXPECT_EQ(Access::flag(m, f), 1) << f;
  EXPECT_EQ(readFile("feqm_whole.m"), kSmallNetworkWhole);
  EXPECT_EQ(filesWritten(), (std::vector<std::string>{"feqm_netequ.m", "feqm_stoch.m",
                                                      "feqm_whole.m", "feqm_xchequ.m"}));
  EXPECT_EQ(strs(m.getFreeFluxNames()), (std::vector<std::string>{"fu", "fx"}));
  EXPECT_EQ(m.fluxIndicesOfFreeFluxes(), (std::vector<long>{0, 5}));
  EXPECT_EQ(m.fluxIndicesOfIndependentConstrainedFluxes(), (std::vector<long>{2, 4, 6, 7}));
  EXPECT_EQ(strs(m.fluxEqualEquationsNameVect()),
            (std::vector<std::string>{"upt", "v1", "v2", "out"}));
  EXPECT_EQ(strs(m.inputMetaNameVect()), (std::vector<std::string>{"Glc_ext"}));
  EXPECT_EQ(strs(m.outputMetaNameVect()), (std::vector<std::string>{"B_ext"}));
}

// The writer of the MATLAB files can be given a directory: every file goes
// there, with the same text, and the working directory gets none.
TEST_F(EqualTest, MatlabFilesGoToTheWritersDirectory) {
  const fs::path out = _dir / "out";
  fs::create_directory(out);
  Network net = smallNetwork();
  net.matlab = 1;
  MMFdbData m;
  Access::feqmWriter(m).setDirectory(out.string());
  ASSERT_EQ(runEqual(m, net), "");
  EXPECT_EQ(filesWritten(), (std::vector<std::string>{"out"}));
  for (const char* name : {"feqm_netequ.m", "feqm_stoch.m", "feqm_xchequ.m"}) {
    EXPECT_TRUE(fs::exists(out / name)) << name;
  }
  EXPECT_EQ(readFile((out / "feqm_whole.m").string()), kSmallNetworkWhole);
}

// Under the option the system is exported after each block, and the reaction
// names and the stoichiometric block are kept.
TEST_F(EqualTest, MatlabOptionWritesEveryStage) {
  Network net = smallNetwork();
  net.matlab = 1;
  MMFdbData m;
  ASSERT_EQ(runEqual(m, net), "");
  EXPECT_EQ(filesWritten(), (std::vector<std::string>{"feqm_netequ.m", "feqm_stoch.m",
                                                      "feqm_whole.m", "feqm_xchequ.m"}));
  // Balances and the input and output rows only.
  EXPECT_EQ(readFile("feqm_stoch.m"),
            "function _A_ = feqm_stoch\n"
            "_A_ (8,8) = 0;_A_ (1,1) = _A_ (1,1) + 1;\n"
            "_A_ (1,2) = _A_ (1,2) + -1;\n"
            "_A_ (1,3) = _A_ (1,3) + -1;\n"
            "_A_ (2,2) = _A_ (2,2) + 1;\n"
            "_A_ (2,3) = _A_ (2,3) + 1;\n"
            "_A_ (2,4) = _A_ (2,4) + -1;\n"
            "_A_ (3,5) = _A_ (3,5) + 1;\n"
            "_A_ (4,8) = _A_ (4,8) + 1;\n");
  EXPECT_NE(readFile("feqm_netequ.m").find("_A_ (5,3) = _A_ (5,3) + 1;\n"), std::string::npos);
  EXPECT_EQ(readFile("feqm_netequ.m").find("_A_ (6,7)"), std::string::npos);
  EXPECT_NE(readFile("feqm_xchequ.m").find("_A_ (6,7) = _A_ (6,7) + 1;\n"), std::string::npos);
  EXPECT_EQ(readFile("feqm_xchequ.m").find("_A_ (7,1)"), std::string::npos);

  EXPECT_EQ(strs(m.fluxEqualEquationsNameVect()),
            (std::vector<std::string>{"upt", "v1", "v2", "out"}));
  const LaGenMatDouble S = m.fluxStochiometrieMatr();
  ASSERT_EQ(S.size(0), 2);
  ASSERT_EQ(S.size(1), 4);
  EXPECT_EQ(row(S, 0), (std::vector<double>{1, -1, -1, 0}));
  EXPECT_EQ(row(S, 1), (std::vector<double>{0, 1, 1, -1}));
}

// Without an accepted balance the stoichiometric block is empty, not an error.
TEST_F(EqualTest, NoBalanceGivesEmptyStoichiometry) {
  Network net;
  net.equations = "v:=X>Y,#a>#a;";
  net.fluxes = {"v"};
  net.netFree = "fv:=v=1;";
  net.xchFree = "xv:=v=0.1;";
  net.matlab = 1;
  MMFdbData m;
  EXPECT_EQ(runEqual(m, net), "");
  EXPECT_EQ(m.noOfStochiometries(), 0);
  EXPECT_EQ(m.fluxStochiometrieMatr().size(0), 0);
  EXPECT_EQ(readFile("feqm_stoch.m"), "function _A_ = feqm_stoch\n_A_ (2,2) = 0;");
}

// Every forwarder runs the step; a missing prerequisite keeps it from running.
TEST_F(EqualTest, ForwardersAndPrerequisites) {
  for (const char* step :
       {"parse_fluxEqualConstrVect", "parse_fluxEqualConstrNameVect", "parse_fluxStochiometrieMatr",
        "parse_fluxFreeDim", "parse_redundant_Stochiometries", "parse_noOfStochiometries",
        "parse_inputMetaNameVect", "parse_outputMetaNameVect", "parse_indicesOfNetFreeFluxesAsSet",
        "parse_indicesOfNetConstraintFluxesAsSet", "parse_indicesOfXchFreeFluxesAsSet",
        "parse_indicesOfXchConstraintFluxesAsSet", "parse_fluxNetLowVect", "parse_fluxNetHighVect",
        "parse_fluxNetStepVect", "parse_fluxXchLowVect", "parse_fluxXchHighVect",
        "parse_fluxXchStepVect", "parse_fluxEdWeightVect"}) {
    MMFdbData m;
    EXPECT_EQ(runEqual(m, smallNetwork(), step), "") << step;
    EXPECT_EQ(Access::flag(m, "fluxEqualConstrMatr"), 1) << step;
    EXPECT_EQ(m.fluxFreeDim(), 2) << step;
  }
  for (const char* missing :
       {"metaNameVect", "fluxNameVect", "inputFluxes", "fluxMeasMatr", "options"}) {
    Network net = smallNetwork();
    FLXError flxErr;
    FLXData flx(String(flxText(net).c_str()), flxErr);
    MMFdbData m;
    prepare(m, net);
    Access::setFlag(m, missing, 0);
    FLXError err;
    Access::runStep(m, "parse_fluxEqualConstrMatr", flx, err);
    EXPECT_TRUE(!err) << missing;
    EXPECT_EQ(Access::flag(m, "fluxEqualConstrMatr"), 0) << missing;
    EXPECT_EQ(m.fluxEqualConstrVect().size(), 0) << missing;
  }
  EXPECT_EQ(filesWritten(), (std::vector<std::string>{"feqm_whole.m"}));
}

// ---- Balances ----------------------------------------------------------------------

// C moves with A, so its balance repeats A's: it is left out silently and the
// input row takes its place. A metabolite twice among the educts counts -2.
TEST_F(EqualTest, RedundantBalanceAndDoubleEduct) {
  Network net;
  net.equations = "upt:=X>A+C,#a>#a+#b;v1:=A+C>B,#a+#b>#ab;out:=B+B>Y,#a+#b>#ab;";
  net.metas = {"A", "B", "C"};
  net.fluxes = {"upt", "v1", "out"};
  net.inputs = {"upt"};
  net.outputs = {"out"};
  net.netFree = "fu:=upt=1;";
  net.xchFree = "fx:=v1=0.5;";
  MMFdbData m;
  ASSERT_EQ(runEqual(m, net), "");
  EXPECT_EQ(m.noOfStochiometries(), 2);
  EXPECT_EQ(m.redundant_Stochiometries(), 1.0);
  const LaGenMatDouble E = denseE(m);
  EXPECT_EQ(row(E, 0), (std::vector<double>{1, -1, 0, 0, 0, 0}));
  EXPECT_EQ(row(E, 1), (std::vector<double>{0, 1, -2, 0, 0, 0}));
  EXPECT_EQ(row(E, 2), (std::vector<double>{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(
      strs(m.fluxEqualConstrNameVect()),
      (std::vector<std::string>{"Stochiometric for A", "Stochiometric for B",
                                "InputFlux upt xch = 0", "OutputFlux out xch = 0", "fu", "fx"}));
}

// ---- Messages ---------------------------------------------------------------------

struct MessageCase {
  const char* what;
  Network net;
  std::string expected;
  bool completes;
};

std::vector<MessageCase> messageCases() {
  std::vector<MessageCase> cases;
  Network one;  // one flux v, no balance: two rows in all
  one.equations = "v:=X>Y,#a>#a;";
  one.fluxes = {"v"};
  one.netFree = "fv:=v=1;";
  one.xchFree = "xv:=v=0.1;";

  Network n = one;
  n.inputs = {"v"};
  n.outputs = {"v"};
  cases.push_back({"input and output flux", n, "\nLinear dependent output flux!", false});

  n = one;
  n.netConstraints = "a:=w=1;";
  cases.push_back({"unknown net constraint flux", n,
                   "\nIn NETFLUXES.CONSTRAINTS.a an unknown flux 'w' is used.", false});
  n = one;
  n.xchConstraints = "a:=2*w=1;";
  cases.push_back({"unknown xch constraint flux", n,
                   "\nIn XCHFLUXES.CONSTRAINTS.a an unknown flux 'w' is used.", false});

  n = one;
  n.netConstraints = "a:=v=1;b:=2*v=2;c:=v=3;";
  n.netFree = "";
  cases.push_back({"too many net constraints", n,
                   "NETFLUXES.CONSTRAINTS: There are too many equality constraints in the system, "
                   "strip off 1 of them"
                   "\nIn NETFLUXES.CONSTRAINTS b is a redundant net equality.",
                   false});
  n = one;
  n.netFree = "";
  n.netConstraints = "a:=v=1;";
  n.xchConstraints = "b:=v=0.1;c:=v=0.2;";
  n.xchFree = "";
  cases.push_back({"too many xch constraints", n,
                   "\nXCHFLUXES.CONSTRAINTS: There are too many equality constraints in the "
                   "system, strip off 1 of them",
                   false});

  n = one;
  n.netFree = "fv:=w=1;";
  cases.push_back(
      {"unknown net free flux", n, "\nNETFLUXES.FREE in fv uses unknown flux 'w'.", false});
  n = one;
  n.xchFree = "xv:=w=1;";
  cases.push_back(
      {"unknown xch free flux", n, "\nXCHFLUXES.FREE in xv uses unknown flux 'w'.", false});

  n = one;
  n.netFree = "fv:=v=1;gv:=v=2;hv:=v=3;";
  cases.push_back({"too many net free fluxes", n,
                   "\nNETFLUXES.FREE: There are too many free fluxes given in the system, strip "
                   "off 1 of them"
                   "\nNETFLUXES.FREE gv is redundant free net flux.",
                   false});
  n = one;
  n.xchConstraints = "x:=v=0.2;";
  cases.push_back({"rows full before the xch free entries", n,
                   "\nXCHFLUXES.FREE: There are too many free fluxes given in the system, strip "
                   "off 1 of them",
                   false});

  n = one;
  n.netConstraints = "a:=v=1;";
  cases.push_back({"redundant net free flux", n,
                   "\nXCHFLUXES.FREE: There are too many free fluxes given in the system, strip "
                   "off 1 of them"
                   "\nNETFLUXES.FREE fv is redundant free net flux.",
                   false});

  n = one;
  n.netConstraints = "a:=v=1;";
  n.netFree = "";
  n.xchConstraints = "b:=v=0.1;";
  n.xchFree = "";
  cases.push_back({"constraints alone complete the system", n, "", true});

  n = one;
  n.netFree = "fv:=v=1[2:0.5:1];";
  cases.push_back({"net lower above upper", n,
                   "\nNETFLUX.FREE.v: Simulation lower bound > Simulation upper bound.", false});
  n = one;
  n.xchFree = "xv:=v=0.1[0.5:0.1:0.4];";
  cases.push_back({"xch lower above upper", n,
                   "\nXCHFLUX.FREE.v: Simulation lower bound > Simulation upper bound.", false});
  n = one;
  n.netFree = "fv:=v=1[0:3:2];";
  cases.push_back(
      {"net step above range", n, "\nNETFLUX.FREE.v: Simulation Stepsize to big!.", false});
  n = one;
  n.xchFree = "xv:=v=0.1[0:0.5:0.4];";
  cases.push_back(
      {"xch step above range", n, "\nXCHFLUX.FREE.v: Simulation Stepsize to big!.", false});

  // Two fluxes, net: the second flux's constraint is redundant; exchange: all
  // rows present. The redundant row stays and uses up a row.
  Network two;
  two.equations = "v1:=X>Y,#a>#a;v2:=X>Y,#a>#a;";
  two.fluxes = {"v1", "v2"};
  two.netConstraints = "a:=v1+v2=1;b:=2*v1+2*v2=2;";
  two.netFree = "f1:=v1=0.5;";
  two.xchFree = "x1:=v1=0.1;x2:=v2=0.1;";
  cases.push_back({"redundant net constraint", two,
                   "\nXCHFLUXES.FREE: There are too many free fluxes given in the system, strip "
                   "off 1 of them"
                   "\nIn NETFLUXES.CONSTRAINTS b is a redundant net equality.",
                   false});
  return cases;
}

TEST_F(EqualTest, MessagesAndWhetherTheStepCompletes) {
  for (const MessageCase& c : messageCases()) {
    MMFdbData m;
    const std::string text = runEqual(m, c.net);
    EXPECT_EQ(text, c.expected) << c.what;
    EXPECT_EQ(Access::flag(m, "fluxEqualConstrMatr"), c.completes ? 1 : 0) << c.what;
    EXPECT_EQ(fs::exists("feqm_whole.m"), c.completes) << c.what;
    fs::remove("feqm_whole.m");
  }
}

// A step stopped by a message runs afresh on the next call: its lists do not
// keep the rows of the stopped run.
TEST_F(EqualTest, StoppedStepRunsAfresh) {
  Network net = smallNetwork();
  net.xchFree = "fx:=v1=0.2[0.5:0.1:0.4];";  // lower bound above upper bound
  FLXError flxErr;
  FLXData flx(String(flxText(net).c_str()), flxErr);
  MMFdbData m;
  prepare(m, net);
  FLXError err;
  Access::runStep(m, "parse_fluxEqualConstrMatr", flx, err);
  ASSERT_FALSE(!err);
  FLXError err2;
  Access::runStep(m, "parse_fluxEqualConstrMatr", flx, err2);
  EXPECT_EQ(str(err2.errorText()), str(err.errorText()));
  EXPECT_EQ(m.fluxEqualConstrNameVect().size(), 8u);
  EXPECT_EQ(m.fluxEdWeightVect(), (std::vector<double>{2, 1}));
}

// A redundant constraint keeps its row; the row count then bounds the rest.
TEST_F(EqualTest, RedundantNetConstraintUsesARow) {
  Network net;
  net.equations = "v1:=X>Y,#a>#a;v2:=X>Y,#a>#a;";
  net.fluxes = {"v1", "v2"};
  net.netConstraints = "a:=v1+v2=1;b:=2*v1+2*v2=2;";
  MMFdbData m;
  runEqual(m, net);
  const LaGenMatDouble E = denseE(m);
  EXPECT_EQ(row(E, 0), (std::vector<double>{1, 1, 0, 0}));
  EXPECT_EQ(row(E, 1), (std::vector<double>{2, 2, 0, 0}));
  EXPECT_EQ(values(m.fluxEqualConstrVect()), (std::vector<double>{1, 2, 0, 0}));
}

// Missing net fluxes: the count, the measured suggestions and the others, each
// heading and list one message, newest first. The step completes.
TEST_F(EqualTest, MissingNetFluxesWithSuggestions) {
  const std::string measuredChoice =
      "\nNETFLUXES.FREE Choose all suggested net fluxes ending with 'measured'. This is a "
      "reasonable choise to get more information.\nFor these fluxes set it F or C in the FLUXES "
      "section of your FTBL-file.";
  const std::string oneChoice =
      "\nNETFLUXES.FREE Choose ONE of the listed suggested net-fluxes.\nFor these fluxes set it F "
      "or C in the FLUXES section of your FTBL-file.";

  Network two = openNetwork();
  two.measured = {1};
  MMFdbData m2;
  EXPECT_EQ(runEqual(m2, two),
            oneChoice + "\nSuggested net-fluxes:\n[\nupt_net\nv2_net\nout_net\n]\n" +
                measuredChoice + "\nSuggested measured net-fluxes:\n[\nv1_net_measured\n]\n" +
                "\nNETFLUXES.FREE 2 net fluxes are absent.");
  EXPECT_EQ(Access::flag(m2, "fluxEqualConstrMatr"), 1);
  EXPECT_TRUE(fs::exists("feqm_whole.m"));

  // With upt free one flux is missing; without measurements only the others.
  // out is not suggested: the balances fix it to upt.
  Network one = openNetwork();
  one.netFree = "fu:=upt=1;";
  MMFdbData m1;
  EXPECT_EQ(runEqual(m1, one), oneChoice + "\nSuggested net-fluxes:\n[\nv1_net\nv2_net\n]\n" +
                                   "\nNETFLUXES.FREE 1 net flux is absent.");

  // A complete net half brings no suggestion, measured fluxes or not.
  Network fixed = openNetwork();
  fixed.netFree = "fu:=upt=1;";
  fixed.netConstraints = "c:=v2=0.5;";
  fixed.measured = {1, 3};
  MMFdbData m0;
  EXPECT_EQ(runEqual(m0, fixed), "");
}

// Missing exchange fluxes: the suggestions, or the stop when no candidate is
// left.
TEST_F(EqualTest, MissingXchFluxes) {
  Network net = smallNetwork();
  net.xchFree = "";
  MMFdbData m;
  EXPECT_EQ(runEqual(m, net),
            "\nXCHFLUXES.FREE Choose ALL of the listed suggested xch-fluxes.\nFor these fluxes set "
            "it F or C in the FLUXES section of your FTBL-file."
            "\nSuggested xch-fluxes:\n[\nv1_xch\n]\n"
            "\nXCHFLUXES.FREE 1 xch flux is absent.");
  EXPECT_EQ(Access::flag(m, "fluxEqualConstrMatr"), 1);

  // A single-term exchange constraint with the factor 0 is redundant and
  // still claims its column: no candidate is left, and the step stops.
  Network one;
  one.equations = "v:=X>Y,#a>#a;";
  one.fluxes = {"v"};
  one.netFree = "fv:=v=1;";
  one.xchConstraints = "c:=0*v=0;";
  MMFdbData m1;
  EXPECT_EQ(runEqual(m1, one),
            "\nXCHFLUXES.FREE There are too many free fluxes in the system. First of all strip "
            "off redundant xch free fluxes!"
            "\nXCHFLUXES.FREE 1 xch flux is absent."
            "\nIn XCHFLUXES.CONSTRAINTS cis a redundant xch equality.");
  EXPECT_EQ(Access::flag(m1, "fluxEqualConstrMatr"), 0);
}

// Equal bounds pass, a step equal to the range passes, a step count of one
// gives an infinite width (NaN over equal bounds).
TEST_F(EqualTest, FreeFluxStepWidths) {
  struct Case {
    const char* range;
    double low, high, step;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"[1:0:1]", 1, 1, 0},    {"[0:2:2]", 0, 2, 2},    {"[0:#5:2]", 0, 2, 0.5},
      {"[0:#1:2]", 0, 2, inf}, {"[1:#1:1]", 1, 1, NAN},
  };
  for (const Case& c : cases) {
    Network one;
    one.equations = "v:=X>Y,#a>#a;";
    one.fluxes = {"v"};
    one.netFree = std::string("fv:=v=1") + c.range + ";";
    one.xchFree = "xv:=v=0.1;";
    MMFdbData m;
    EXPECT_EQ(runEqual(m, one), "") << c.range;
    EXPECT_EQ(m.fluxNetLowVect()(0), c.low) << c.range;
    EXPECT_EQ(m.fluxNetHighVect()(0), c.high) << c.range;
    if (std::isnan(c.step)) {
      EXPECT_TRUE(std::isnan(m.fluxNetStepVect()(0))) << c.range;
    } else {
      EXPECT_EQ(m.fluxNetStepVect()(0), c.step) << c.range;
    }
  }
}

// The rank decisions are exact floating-point arithmetic with an absolute
// threshold of 1e-15: a mathematically redundant constraint is refused when its
// remainder rounds to 0 or stays below the threshold, and accepted when the
// remainder of the rounding is larger.
TEST_F(EqualTest, FractionalConstraintFactorsDecideByRounding) {
  struct Case {
    const char* constraints;
    bool redundant;
  };
  const Case cases[] = {
      // -0.3/0.1 = -2.9999999999999996; its product with 0.2 plus 0.6 is 0.
      {"a:=0.1*v1+0.2*v2=0;b:=0.3*v1+0.6*v2=0;", true},
      // -0.6/0.2 times 0.7 plus 2.1 leaves 4.4e-16, below the threshold.
      {"a:=0.2*v1+0.7*v2=0;b:=0.6*v1+2.1*v2=0;", true},
      // The same factor times 300 plus 900 leaves 1.1e-13: accepted.
      {"a:=0.1*v1+300*v2=0;b:=0.3*v1+900*v2=0;", false},
  };
  for (const Case& c : cases) {
    Network two;
    two.equations = "v1:=X>Y,#a>#a;v2:=X>Y,#a>#a;";
    two.fluxes = {"v1", "v2"};
    two.netConstraints = c.constraints;
    two.xchFree = "x1:=v1=0.1;x2:=v2=0.1;";
    MMFdbData m;
    const std::string text = runEqual(m, two);
    EXPECT_EQ(
        text.find("\nIn NETFLUXES.CONSTRAINTS b is a redundant net equality.") != std::string::npos,
        c.redundant)
        << c.constraints << "\n"
        << text;
    if (!c.redundant) {
      EXPECT_EQ(text, "") << c.constraints;
    }
  }
}

// ---- Queries -------------------------------------------------------------------------

TEST_F(EqualTest, FreeAndIndependentFluxQueries) {
  MMFdbData m;
  ASSERT_EQ(runEqual(m, smallNetwork()), "");
  // Free rows last: net entries, then exchange entries.
  EXPECT_EQ(m.fluxIndicesOfFreeFluxes(), (std::vector<long>{0, 5}));
  EXPECT_EQ(m.fluxIndexOfFreeFlux(1), 5);
  EXPECT_EQ(strs(m.getFreeFluxNames()), (std::vector<std::string>{"fu", "fx"}));
  EXPECT_EQ(values(m.getFreeFluxes_of_FluxEqualConstrVect()), (std::vector<double>{1, 0.2}));

  // Fixing rows: the input and output exchanges, the constraints, the free rows.
  EXPECT_EQ(m.flxEqConstrVectRowsOfIndepFlux({0, 1, 2, 3, 4, 5, 6, 7}),
            (std::vector<long>{6, -1, 4, -1, 2, 7, 5, 3}));
  EXPECT_TRUE(m.isFluxDependent(1));
  EXPECT_FALSE(m.isFluxDependent(2));
  EXPECT_EQ(m.fluxIndicesOfIndependentFluxes(), (std::vector<long>{0, 2, 4, 5, 6, 7}));
  EXPECT_EQ(m.fluxIndicesOfIndependentConstrainedFluxes(), (std::vector<long>{2, 4, 6, 7}));
  EXPECT_EQ(values(m.getIndepFluxes_of_FluxEqualConstrVect_by_Index({2, 4, 6, 7})),
            (std::vector<double>{0.5, 0, 0, 0}));

  // The set view counts only the free and the single-term constrained fluxes.
  EXPECT_EQ(m.getIndicesOfFreeFluxesAsSet(), (std::set<long>{0, 5}));
  EXPECT_EQ(m.getIndicesOfConstraintFluxesAsSet(), (std::set<long>{2, 6}));
  EXPECT_EQ(m.getIndicesOfIndependentFluxesAsSet(), (std::set<long>{0, 2, 5, 6}));
  EXPECT_EQ(m.getIndicesOfDependentFluxesAsSet(), (std::set<long>{1, 3, 4, 7}));

  EXPECT_EQ(str(m.netXchFluxName(0)), "upt_net");
  EXPECT_EQ(str(m.netXchFluxName(4)), "upt_xch");
  EXPECT_EQ(str(m.netXchFluxName(7)), "out_xch");
}

// The cached fixing rows answer as a scan of E does.
TEST_F(EqualTest, FixingRowsAfterTheStepEqualAScan) {
  MMFdbData m;
  ASSERT_EQ(runEqual(m, smallNetwork()), "");
  const std::vector<long> cached = m.flxEqConstrVectRowsOfIndepFlux({0, 1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(Access::fixingRowOfFlux(m), cached);
  Access::fixingRowOfFlux(m).clear();  // forces the scan
  EXPECT_EQ(m.flxEqConstrVectRowsOfIndepFlux({0, 1, 2, 3, 4, 5, 6, 7}), cached);
}

TEST_F(EqualTest, RightHandSideRewrite) {
  MMFdbData m;
  ASSERT_EQ(runEqual(m, smallNetwork()), "");
  FLXError err;
  // An empty list stands for the free fluxes.
  LaVectorDouble v(2);
  v(0) = 9;
  v(1) = 0.7;
  EXPECT_EQ(values(m.calculate_Modified_FreeFluxes_in_FluxEqualConstrVect(v, err, {})),
            (std::vector<double>{0, 0, 0, 0, 0.5, 0, 9, 0.7}));
  EXPECT_TRUE(!err);
  // Free and constrained together; a later position with the same row wins.
  LaVectorDouble w(3);
  w(0) = 3;
  w(1) = 4;
  w(2) = 5;
  EXPECT_EQ(values(m.calculate_Modified_FreeFluxes_in_FluxEqualConstrVect(w, err, {2, 0, 2})),
            (std::vector<double>{0, 0, 0, 0, 5, 0, 4, 0.2}));
  // A value list of another length: the text, and e unchanged.
  EXPECT_EQ(values(m.calculate_Modified_FreeFluxes_in_FluxEqualConstrVect(w, err, {})),
            values(m.fluxEqualConstrVect()));
  EXPECT_EQ(
      str(err.errorText()),
      "calculate_Modified_FreeFluxes_in_FluxEqualConstrVect: dim(newFreeVal) != _fluxFreeDim");
  // The model is unchanged.
  EXPECT_EQ(values(m.fluxEqualConstrVect()), (std::vector<double>{0, 0, 0, 0, 0.5, 0, 1, 0.2}));
}

TEST_F(EqualTest, HelpersWithoutCallers) {
  MMFdbData m;
  ASSERT_EQ(runEqual(m, smallNetwork()), "");
  FLXError err;
  LaVectorDouble v(2);
  v(0) = 7;
  v(1) = 8;
  // Free flux 5 takes 8; free flux 0 is not listed and keeps its value.
  EXPECT_EQ(values(m.generate_Modified_FreeFluxes_by_indexVect(v, {3, 5}, err)),
            (std::vector<double>{1, 8}));
  // Indices that are not free give 0.
  EXPECT_EQ(values(m.get_FreeFluxes_by_indexVect({5, 1, 0})), (std::vector<double>{0.2, 0, 1}));
  EXPECT_EQ(m.calculate_Modified_FreeInputFluxes_in_FluxEqualConstrVect(v, err).size(), 0);
  EXPECT_EQ(m.getFreeInputFluxes_of_FluxEqualConstrVect().size(), 0);
  EXPECT_TRUE(!err);

  testing::internal::CaptureStdout();
  EXPECT_EQ(strs(m.getFreeInputFluxNames(1)), (std::vector<std::string>{"upt"}));
  EXPECT_EQ(strs(m.getFreeInputFluxNames(0)), (std::vector<std::string>{"upt"}));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "MMFdbData::getFreeInputFluxNames:\n[\n0\n5\n]\n"
            "MMFdbData::getFreeInputFluxNames:\n[\n0\n2\n4\n5\n6\n7\n]\n");

  // Inequality rows: one bounding a single flux, one over two fluxes.
  QNY_SparseMatrix G(2, 8);
  G.addValue_At(-1.0, 0, 3);
  G.addValue_At(1.0, 1, 1);
  G.addValue_At(2.0, 1, 2);
  Access::fluxInequalConstrMatr(m) = G;
  long col = -1;
  double val = 0;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(m.isInEqualConstrSimpleBorder(0, col, val));
  EXPECT_EQ(col, 3);
  EXPECT_EQ(val, -1.0);
  EXPECT_FALSE(m.isInEqualConstrSimpleBorder(1, col, val));
  EXPECT_EQ(col, 2);
  EXPECT_EQ(val, 2.0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "QNY_SparseMatrix::pos: 0\nQNY_SparseMatrix::pos: 1\nQNY_SparseMatrix::pos: 2\n");
}

// Two input fluxes feed A (a mix group); the group needs a dependent member.
TEST_F(EqualTest, InputMixGroups) {
  Network net;
  net.equations = "u1:=X1>A,#ab>#ab;u2:=X2>A,#ab>#ab;v:=A>B,#ab>#ab;out:=B>Y,#ab>#ab;";
  net.metas = {"A", "B"};
  net.fluxes = {"u1", "u2", "v", "out"};
  net.inputs = {"u1", "u2"};
  net.outputs = {"out"};
  net.xchFree = "xv:=v=0.1;";
  // The isotopomer numbering of A and B (two atoms each), and the input
  // transitions of u1 and u2 into A's isotopomers.
  auto setIsotopomers = [](MMFdbData& m) {
    Access::isoOffset(m) = {0, 4, 8};
    Access::setFlag(m, "isoFractVect", 1);
    QNY_Sparse3DMatrix t(8, 8, 8);
    t.addValue_At(1.0, 1, 0, 1);  // u2 feeds A#01
    t.addValue_At(1.0, 2, 0, 0);  // u1 feeds A#10
    Access::isoInputTrans3DMatr(m) = t;
  };

  Network bothFree = net;
  bothFree.netFree = "f1:=u1=1;f2:=u2=1;";
  MMFdbData m;
  ASSERT_EQ(runEqual(m, bothFree), "");
  setIsotopomers(m);
  EXPECT_EQ(str(m.getProductMetaOfInputFlux("u1")), "A");
  EXPECT_EQ(str(m.getProductMetaOfInputFlux("u2")), "A");
  EXPECT_EQ(str(m.getProductMetaOfInputFlux("v")), "");  // not an input flux
  testing::internal::CaptureStdout();
  FLXError err;
  EXPECT_TRUE(m.edFreeInputFluxNames(err, 1).empty());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(str(err.errorText()),
            "FdbData:edFreeInputFluxNames:You have no dependent mixture input flux in the input "
            "mix group:  u1 u2. Reformulate your network to have on dependent input flux in this "
            "mix group.");

  Network oneFree = net;
  oneFree.netFree = "f1:=u1=1;fv:=v=2;";
  MMFdbData m1;
  ASSERT_EQ(runEqual(m1, oneFree), "");
  setIsotopomers(m1);
  testing::internal::CaptureStdout();
  FLXError err1;
  EXPECT_EQ(strs(m1.edFreeInputFluxNames(err1, 1)), (std::vector<std::string>{"u1"}));
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(!err1);
}

TEST_F(EqualTest, QueryPreconditionsStopTheRun) {
  MMFdbData m;
  ASSERT_EQ(runEqual(m, smallNetwork()), "");
  EXPECT_DEATH(m.fluxIndexOfFreeFlux(2), "0<=freeFluxIdx && freeFluxIdx<_fluxFreeDim");
  EXPECT_DEATH(m.flxEqConstrVectRowOfIndepFlux(8),
               "flxIdx >= 0 && flxIdx < _fluxNameVect.size\\(\\)\\*2");
  EXPECT_DEATH(m.netXchFluxName(-1), "Index idx is out of Range of fluxes");
  EXPECT_DEATH(m.getIndepFluxes_of_FluxEqualConstrVect_by_Index({1}),
               "flux index without a fixing row");
  FLXError err;
  LaVectorDouble v(1);
  EXPECT_DEATH(m.calculate_Modified_FreeFluxes_in_FluxEqualConstrVect(v, err, {3}),
               "flux index without a fixing row");
  EXPECT_DEATH(m.get_FreeFluxes_by_indexVect({8}),
               "0 <= flxIdxs\\[i\\] && flxIdxs\\[i\\]<numOfFluxes");
  EXPECT_DEATH(m.generate_Modified_FreeFluxes_by_indexVect(v, {1, 2}, err),
               "newFreeVal.size\\(\\) == flxIdxs.size\\(\\)");
  long col;
  double val;
  EXPECT_DEATH(m.isInEqualConstrSimpleBorder(0, col, val), "inEqCIdx is out of bounds");
}

}  // namespace
