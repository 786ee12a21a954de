// Whole models built from FLX files: the passes of the fix point, the model
// dump, the MATLAB file of the equality system, faulty files with the first
// error the fix point reports, the test tool fdbdump, and a generated network
// of about a hundred reactions (the cost of a build is measured by the
// benchmark in bench/).
//
// Building a model writes "feqm_whole.m" into the working directory, so every
// test here runs in a fresh temporary directory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

using fluxtest::str;

std::string dataPath(const std::string& name) {
  return std::string(FLUX_TEST_DATA_DIR) + "/fdbdata/" + name;
}

using fluxtest::readFile;

std::string readFlx(const std::string& name) {
  return str(FLXReader(String(dataPath(name).c_str())).read());
}

std::string replaceOnce(std::string s, const std::string& from, const std::string& to) {
  const std::size_t k = s.find(from);
  EXPECT_NE(k, std::string::npos) << from;
  if (k != std::string::npos) s.replace(k, from.size(), to);
  return s;
}

std::string dumpOf(const MMFdbData& m) {
  std::ostringstream os;
  m.printOut(os);
  return os.str();
}

// Every test in a fresh temporary working directory.
class WholeModel : public fluxtest::TempDirTest {
 protected:
  // Runs fdbdump on file; returns its exit status, its output in out.
  int fdbdump(const std::string& file, std::string& out) {
    const std::string cmd = std::string(FDBDUMP_PROGRAM) + " " + file + " > dump.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    out = readFile("dump.txt");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
};

// Parses text into m pass by pass, as parse does; returns the counts.
std::vector<long> passes(MMFdbData& m, const std::string& text, FLXError& err) {
  FLXData flx(String(text.c_str()), err);
  EXPECT_TRUE(!err) << str(err.errorText());
  std::vector<long> counts;
  long best = 0;
  for (;;) {
    const long c = Access::parseLoop(m, flx, err);
    counts.push_back(c);
    if (c <= best) break;
    best = c;
  }
  return counts;
}

// ---- Complete models -------------------------------------------------------

TEST_F(WholeModel, ChainPassesDumpAndMatlabFile) {
  MMFdbData m;
  FLXError err;
  EXPECT_EQ(passes(m, readFlx("whole_chain.flx"), err), (std::vector<long>{53, 83, 83}));
  ASSERT_TRUE(!err) << str(err.errorText());
  EXPECT_EQ(dumpOf(m), readFile(dataPath("whole_chain.fdb")));
  // E of 6 rows: balances of A and B, the exchange rows of upt and out, the
  // free net flux upt and the free exchange flux v, row by row.
  EXPECT_EQ(readFile("feqm_whole.m"),
            "function _A_ = feqm_whole\n"
            "_A_ (6,6) = 0;_A_ (1,1) = _A_ (1,1) + 1;\n"
            "_A_ (1,2) = _A_ (1,2) + -1;\n"
            "_A_ (2,2) = _A_ (2,2) + 1;\n"
            "_A_ (2,3) = _A_ (2,3) + -1;\n"
            "_A_ (3,4) = _A_ (3,4) + 1;\n"
            "_A_ (4,6) = _A_ (4,6) + 1;\n"
            "_A_ (5,1) = _A_ (5,1) + 1;\n"
            "_A_ (6,5) = _A_ (6,5) + 1;\n");
}

TEST_F(WholeModel, BranchPassesDumpAndMatlabFile) {
  MMFdbData m;
  FLXError err;
  EXPECT_EQ(passes(m, readFlx("whole_branch.flx"), err), (std::vector<long>{53, 83, 83}));
  ASSERT_TRUE(!err) << str(err.errorText());
  EXPECT_EQ(dumpOf(m), readFile(dataPath("whole_branch.fdb")));
  // Columns: upa upb v w s oe of (nets 1..7, exchanges 8..14). Rows: the
  // balances of A B C D E F, the exchange rows of upa upb oe of, the exchange
  // constraints v = 0 and s = 0, the free net flux upa, the free exchange w.
  EXPECT_EQ(readFile("feqm_whole.m"),
            "function _A_ = feqm_whole\n"
            "_A_ (14,14) = 0;_A_ (1,1) = _A_ (1,1) + 1;\n"
            "_A_ (1,3) = _A_ (1,3) + -1;\n"
            "_A_ (2,2) = _A_ (2,2) + 1;\n"
            "_A_ (2,3) = _A_ (2,3) + -1;\n"
            "_A_ (3,3) = _A_ (3,3) + 1;\n"
            "_A_ (3,4) = _A_ (3,4) + -1;\n"
            "_A_ (4,4) = _A_ (4,4) + 1;\n"
            "_A_ (4,5) = _A_ (4,5) + -1;\n"
            "_A_ (5,5) = _A_ (5,5) + 1;\n"
            "_A_ (5,6) = _A_ (5,6) + -1;\n"
            "_A_ (6,5) = _A_ (6,5) + 1;\n"
            "_A_ (6,7) = _A_ (6,7) + -1;\n"
            "_A_ (7,8) = _A_ (7,8) + 1;\n"
            "_A_ (8,9) = _A_ (8,9) + 1;\n"
            "_A_ (9,13) = _A_ (9,13) + 1;\n"
            "_A_ (10,14) = _A_ (10,14) + 1;\n"
            "_A_ (11,10) = _A_ (11,10) + 1;\n"
            "_A_ (12,12) = _A_ (12,12) + 1;\n"
            "_A_ (13,1) = _A_ (13,1) + 1;\n"
            "_A_ (14,11) = _A_ (14,11) + 1;\n");
}

TEST_F(WholeModel, ParseFromFileNameGivesTheSameModel) {
  MMFdbData byText, byName;
  FLXError e1, e2;
  FLXData flx(String(readFlx("whole_branch.flx").c_str()), e1);
  byText.parse(flx, e1);
  byName.parse(String(dataPath("whole_branch.flx").c_str()), e2);
  ASSERT_TRUE(!e1);
  ASSERT_TRUE(!e2);
  EXPECT_EQ(dumpOf(byName), dumpOf(byText));
  EXPECT_EQ(Access::noOfParsedFlags(byName), 83);
}

// ---- Faulty files ------------------------------------------------------------

struct Faulty {
  const char* what;
  std::string from, to;  // one substitution in whole_branch.flx
  std::string message;
};

// In the order the fix point reports them: the steps of pass 1 in their
// order, then the equality system and the isotopomer network of pass 2.
TEST_F(WholeModel, FaultyFilesReportTheirFirstError) {
  const std::vector<Faulty> cases = {
      {"atom counts differ", "oe:=E>Eout,#ab>#ab;", "oe:=E>Eout,#abc>#abc;",
       "In equation oe educt metabolite E has c-atom-size 3 while it has been set to 2 before."},
      {"pool of no reaction", "Bin:={", "X:={};Bin:={",
       "Metabolite X was found in POOLS Sektion, but wasn't used in EQUATIONS"},
      {"input without labelling", "Bin:={SIMULATION:={ISOTOPOMERS:={#1=1;};};};", "",
       "In POOLS:Bin:SIMULATION:ISOTOPOMERS there's no setting for INPUT ISOTOPOMER. "
       "There's no default setting."},
      {"duplicate flux name", "of:=F>Fout,#c>#c;", "w:=F>Fout,#c>#c;",
       "Flux name w multiple used in equations section"},
      {"two faults, the flux name first", "of:=F>Fout,#c>#c;", "w:=F>Fout,#c>#d;",
       "Flux name w multiple used in equations section"},
      {"input straight to output", "oe:=E>Eout,#ab>#ab;", "oe:=E>Eout,#ab>#ab;x:=Ain>Eout,#ab>#ab;",
       "In EQUATIONS:x: InputMeta as Educt and OutputMeta as Product is not allowed!"},
      {"atoms lost", "v:=A+B>C,#ab+#c>#abc;", "v:=A+B>C,#ab+#d>#abc;",
       "In equation v there's a mismatch between Educt and Product C-Atoms."},
      {"unknown flux in a constraint", "CONSTRAINTS:={v=0;s=0;}", "CONSTRAINTS:={v=0;s+zz=0;}",
       "\nIn XCHFLUXES.CONSTRAINTS.s+zz=0 an unknown flux 'zz' is used."},
      {"cleavage into three", "s:=D>E+F,#abc>#ab+#c;oe:=E>Eout,#ab>#ab;of:=F>Fout,#c>#c;",
       "s:=D>E+F+G,#abc>#a+#b+#c;oe:=E>Eout,#a>#a;of:=F>Fout,#b>#b;og:=G>Gout,#c>#c;",
       "In Equation: syou split educt(s) in more than two products."},
  };
  for (const Faulty& c : cases) {
    const std::string text = replaceOnce(readFlx("whole_branch.flx"), c.from, c.to);
    MMFdbData m;
    FLXError err;
    FLXData flx(String(text.c_str()), err);
    ASSERT_TRUE(!err) << c.what << ": " << str(err.errorText());
    m.parse(flx, err);
    EXPECT_EQ(str(err.errorText()), c.message) << c.what;
  }
}

// ---- fdbdump -----------------------------------------------------------------

TEST_F(WholeModel, FdbdumpWritesTheDumpOrTheError) {
  std::string out;
  EXPECT_EQ(fdbdump(dataPath("whole_chain.flx"), out), 0);
  EXPECT_EQ(out, readFile(dataPath("whole_chain.fdb")));
  EXPECT_NE(readFile("feqm_whole.m").find("function _A_ = feqm_whole\n"), std::string::npos);

  // A model error.
  std::ofstream("bad.flx") << replaceOnce(readFile(dataPath("whole_chain.flx")),
                                          "v := A > B , #ab > #ba ;", "v := A > B , #ab > #bc ;");
  EXPECT_EQ(fdbdump("bad.flx", out), 2);
  EXPECT_EQ(out, "In equation v there's a mismatch between Educt and Product C-Atoms.\n");

  // An FLX error.
  std::ofstream("nosection.flx") << replaceOnce(readFile(dataPath("whole_chain.flx")), "OPTIONS",
                                                "OPTS");
  EXPECT_EQ(fdbdump("nosection.flx", out), 2);
  EXPECT_EQ(out, "GENERAL: 'OPTIONS' missing\n");

  EXPECT_EQ(fdbdump("", out), 1);
  EXPECT_EQ(out, "usage: fdbdump FILE\n");
}

// ---- A generated network -----------------------------------------------------

// One module of eight reactions; 13 modules give 104 reactions. Metabolites of
// up to 7 atoms: a condensation P(4) + Q(3) -> R(7), a reversible reversal
// R -> S, a cleavage S -> T(3) + U(4), a rotation T -> V and two outflows.
std::string generatedNetwork(int modules) {
  std::string eqs, netFree, xchCons, xchFree, pools;
  for (int i = 0; i < modules; ++i) {
    const std::string k = (i < 10 ? "0" : "") + std::to_string(i);
    eqs += "up" + k + ":=In" + k + ">P" + k + ",#abcd>#abcd;";
    eqs += "ux" + k + ":=Ix" + k + ">Q" + k + ",#efg>#efg;";
    eqs += "c" + k + ":=P" + k + "+Q" + k + ">R" + k + ",#abcd+#efg>#abcdefg;";
    eqs += "r" + k + ":=R" + k + ">S" + k + ",#abcdefg>#gfedcba;";
    eqs += "k" + k + ":=S" + k + ">T" + k + "+U" + k + ",#abcdefg>#abc+#defg;";
    eqs += "t" + k + ":=T" + k + ">V" + k + ",#abc>#bca;";
    eqs += "ov" + k + ":=V" + k + ">Vo" + k + ",#abc>#abc;";
    eqs += "ou" + k + ":=U" + k + ">Uo" + k + ",#abcd>#abcd;";
    netFree += "up" + k + "=1[0:0.1:10];";
    xchCons += "c" + k + "=0;k" + k + "=0;t" + k + "=0;";
    xchFree += "r" + k + "=0.4[0:0.1:0.9];";
    pools += "In" + k + ":={SIMULATION:={ISOTOPOMERS:={#1000=0.5;#0001=0.5;};};};";
    pools += "Ix" + k + ":={SIMULATION:={ISOTOPOMERS:={#111=1;};};};";
  }
  return "{PROJECT:={NAME=generated;VERSION=1;FORMAT=flx;DATE=2026-12-13;COMMENT=modules;};"
         "EQUATIONS:={" +
         eqs +
         "};"
         "NETFLUXES:={CONSTRAINTS:={};INEQUALITIES:={};FREE:={" +
         netFree +
         "};FLUXMEASUREMENT:={};};"
         "XCHFLUXES:={CONSTRAINTS:={" +
         xchCons + "};INEQUALITIES:={};FREE:={" + xchFree +
         "};};"
         "POOLS:={" +
         pools + "};OPTIONS:={};};";
}

TEST_F(WholeModel, GeneratedNetworkOfAHundredReactions) {
  const int modules = 13;
  const std::string text = generatedNetwork(modules);
  FLXError err;
  FLXData flx(String(text.c_str()), err);
  ASSERT_TRUE(!err) << str(err.errorText());
  MMFdbData m;
  m.parse(flx, err);
  ASSERT_TRUE(!err) << str(err.errorText());
  const std::string dump = dumpOf(m);

  EXPECT_EQ(m.fluxNameVect().size(), 8u * modules);
  EXPECT_EQ(Access::noOfParsedFlags(m), 83);
  // Per module 312 inner isotopomers (P 16, Q 8, R 128, S 128, T 8, U 16, V 8).
  EXPECT_EQ(m.isoOffset().back(), 312L * modules);
  // Per module, 4D: c forward 2 * 128 consumed + 128 formed, k backward
  // 2 * 128 consumed + 128 formed; 3D: c backward 128 + 2 * 128, r 2 * 256,
  // k forward 128 + 2 * 128, t 2 * 16, the outflows 8 + 16; input 16 + 8,
  // output 8 + 16.
  EXPECT_EQ(m.isoTrans4DMatr().getNoOfElem(), 768u * modules);
  EXPECT_EQ(m.isoTrans3DMatr().getNoOfElem(), 1336u * modules);
  EXPECT_EQ(m.isoInputTrans3DMatr().getNoOfElem(), 24u * modules);
  EXPECT_EQ(m.isoOutputTrans3DMatr().getNoOfElem(), 24u * modules);
  EXPECT_EQ(dump.compare(0, 13, "metaNameVect\n"), 0);
  EXPECT_NE(dump.find("isoTrans4DMatr\n4056 4056 4056 208\n9984\n"), std::string::npos);
}

}  // namespace
