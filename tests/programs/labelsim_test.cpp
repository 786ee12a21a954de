// labelsim as a whole program: the built binary on FTBL and FLX files in a
// fresh directory, with its output files, standard output and error, exit
// status. The simulated labelling state of a small network is compared with
// an isotopomer balance solved here, independently of the model.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/misc/testutil.h"
#include "tests/programs/programrun.h"
#include "tests/programs/programtext.h"

namespace {

using fluxtest::changed;
using fluxtest::from;
using fluxtest::readFile;
using fluxtest::runProgram;
using fluxtest::withoutTimings;

// condense.ftbl: nine reactions, a reversible one that turns the carbon chain
// round, a condensation and two labelled inputs; every check passes.
std::string condense() { return readFile(FLUX_TEST_DATA_DIR "/labelsim/condense.ftbl"); }

// The lines "<metabolite>\t<mask>\t<value>" of a listing in out, from the line
// after heading to the next empty line.
std::map<std::string, double> listing(const std::string& out, const std::string& heading) {
  std::map<std::string, double> values;
  std::istringstream in(from(out, heading + "\n").substr(heading.size() + 1));
  for (std::string line; std::getline(in, line) && !line.empty();) {
    const size_t tab1 = line.find('\t'), tab2 = line.rfind('\t');
    EXPECT_NE(tab1, tab2) << line;
    values[line.substr(0, tab2)] = std::strtod(line.c_str() + tab2 + 1, nullptr);
  }
  return values;
}

// An isotopomer balance at steady state, solved by fixed-point iteration
// without anything of the model: for every inner metabolite, the isotopomer
// distribution of what flows in (through every reaction direction that makes
// it, each educt combination weighted by its probability and carried over
// atom by atom) is the distribution of the metabolite. An isotopomer is
// written as a mask, atom 1 first.
struct Side {
  std::string meta;
  std::string atoms;  // one letter per atom
};
struct Reaction {
  std::vector<Side> educts, products;
  double forward, backward;
};
using Fractions = std::map<std::string, std::map<std::string, double>>;  // meta -> mask -> value

void carry(const std::vector<Side>& from, const std::vector<Side>& to, double flux,
           const Fractions& x, size_t k, std::map<char, char>& label, double p, Fractions& inflow) {
  if (k == from.size()) {
    for (const Side& s : to) {
      std::string mask;
      for (char atom : s.atoms) mask += label.at(atom);
      if (inflow.count(s.meta)) inflow[s.meta][mask] += flux * p;
    }
    return;
  }
  for (const auto& [mask, value] : x.at(from[k].meta)) {
    for (size_t i = 0; i < mask.size(); ++i) label[from[k].atoms[i]] = mask[i];
    carry(from, to, flux, x, k + 1, label, p * value, inflow);
  }
}

std::map<std::string, double> isotopomerBalance(const std::vector<Reaction>& reactions,
                                                const Fractions& inputs,
                                                const std::map<std::string, int>& inner) {
  Fractions x = inputs;
  for (const auto& [meta, n] : inner) {
    for (int b = 0; b < (1 << n); ++b) {
      std::string mask;
      for (int i = n - 1; i >= 0; --i) mask += (b >> i) & 1 ? '1' : '0';
      x[meta][mask] = b == 0 ? 1.0 : 0.0;
    }
  }
  for (int iteration = 0; iteration < 100000; ++iteration) {
    Fractions inflow;
    for (const auto& [meta, n] : inner)
      for (const auto& entry : x[meta]) inflow[meta][entry.first] = 0.0;
    for (const Reaction& r : reactions) {
      std::map<char, char> label;
      carry(r.educts, r.products, r.forward, x, 0, label, 1.0, inflow);
      if (r.backward > 0) carry(r.products, r.educts, r.backward, x, 0, label, 1.0, inflow);
    }
    double change = 0.0;
    for (auto& [meta, masks] : inflow) {
      double total = 0.0;
      for (const auto& entry : masks) total += entry.second;
      for (auto& [mask, value] : masks) {
        change = std::max(change, std::fabs(value / total - x[meta][mask]));
        x[meta][mask] = value / total;
      }
    }
    if (change < 1e-15) break;
  }
  std::map<std::string, double> result;
  for (const auto& [meta, n] : inner)
    for (const auto& [mask, value] : x[meta]) result[meta + "\t" + mask] = value;
  return result;
}

class LabelsimTest : public fluxtest::ProgramTest {
 protected:
  fluxtest::ProgramRun labelsim(const std::vector<std::string>& args) {
    return runProgram(LABELSIM_PROGRAM, "labelsim", args);
  }
  fluxtest::ProgramRun tabtrans(const std::vector<std::string>& args) {
    return runProgram(TABTRANS_PROGRAM, "tabtrans", args);
  }
};

// The files of a run on net.ftbl (the model writes its MATLAB files under
// the option MATLAB_FOR_FLUX_EQ_CONSTR_MATR).
const std::set<std::string> kWritten{"net.ftbl",     "net.ftbl.flx",      "net.ftbl.rep",
                                     "net.ftbl.fdb", "fluxStochMatr.txt", "feqm_netequ.m",
                                     "feqm_stoch.m", "feqm_whole.m",      "feqm_xchequ.m"};

std::string echo(const std::vector<std::string>& args) {
  return fluxtest::commandEcho("labelsim", args);
}

// Whether out, after the echo, goes on with the version line of the model
// library ("Library fdbdata - Version 1.0 Dec 13 2026, 13:00:55").
bool versionLineAfter(const std::string& out, const std::string& head) {
  const std::string line = "Library fdbdata - Version 1.0 ";
  if (out.compare(0, head.size(), head) != 0) return false;
  if (out.compare(head.size(), line.size(), line) != 0) return false;
  const size_t end = out.find('\n', head.size());
  return end == head.size() + line.size() + 21;
}

TEST_F(LabelsimTest, WithoutArgumentsPrintsTheUsageText) {
  const fluxtest::ProgramRun run = labelsim({});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "labelsim  Network-Model-Filename [-flx] [-oflx Output-FLX-Filename] "
            "[-olog Output-Log-Filename] [-odebug Output-Debug-Filename] [-a alpha]\n"
            "    Network-Model-Filename\t\tFilename of Network-Model to simulate.\n"
            "   -flx\t\t\t\t\tNetwork-Model-File is in FLX-format (default: FTBL-format).\n"
            "   -oflx Output-FLX-Filename\t\tFilename of FLX-file converted from FTBL-input. "
            "(default: Network-Model-Filename.flx\n"
            "   -olog Output-Log-Filename\t\tFilename of LOG-file of labelsim containing results. "
            "(default: Network-Model-Filename.log\n"
            "   -odebug Output-Debug-Filename\tFilename of DEBUG-file containing debugging "
            "infromation (errors,...). (default: Network-Model-Filename.debug\n"
            "   -a alpha\t\t\t\tsmoothing factor of max_a in map net_xch -> forw_backw.\n"
            "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(files().empty());
}

TEST_F(LabelsimTest, OptionErrorsPrintTheMarkedCommandLineAndExitWith1) {
  write("net.ftbl", condense());
  struct Case {
    std::vector<std::string> args;
    const char* expected;
  } cases[] = {
      {{"net.ftbl", "-flx", "-flx"},
       "ERROR: labelsim net.ftbl -flx -flx \n"
       "                              ^^^^ repeat tag\n"},
      {{"net.ftbl", "extra"},
       "ERROR: labelsim net.ftbl extra \n"
       "                         ^^^^^ unexpected argument\n"},
      {{"-flx"},
       "ERROR: labelsim -flx \n"
       "                     ^  Network-Model-Filename argument expected\n"},
      {{"net.ftbl", "-a", "1x"},
       "ERROR: labelsim net.ftbl -a 1x \n"
       "                            ^^ invalid -a alpha argument\n"},
      {{"net.ftbl", "-a", "1e999"},
       "ERROR: labelsim net.ftbl -a 1e999 \n"
       "                            ^^^^^ invalid -a alpha argument\n"},
      {{"net.ftbl", "-oflx"},
       "ERROR: labelsim net.ftbl -oflx \n"
       "                               ^ -oflx Output-FLX-Filename argument expected\n"},
      {{"net.ftbl", "-m", "3"},
       "ERROR: labelsim net.ftbl -m 3 \n"
       "                         ^^ unexpected argument\n"},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run = labelsim(c.args);
    EXPECT_EQ(run.status, 1) << c.expected;
    EXPECT_EQ(run.out, c.expected);
    EXPECT_EQ(run.err, "");
  }
  EXPECT_EQ(files(), std::set<std::string>{"net.ftbl"});
}

const std::string kSyntaxWarning = "SYN_0012::::NOTES is not a valid block.\n";
const std::string kSyntaxError =
    "SYN_0101:NETWORK:HEADLINE:FLUX_NAME:Column header is missing or incorrect.\n";
const std::string kDebugLists =
    "input metabolites: \n"
    "  [A_in, 3]\n"
    "  [CO2_in, 1]\n"
    "output metabolites:\n"
    "  [CO2_out, 1]\n"
    "  [D_out, 2]\n"
    "  [E_out, 3]\n"
    "fluxes:\n"
    "  [co2in, 2]\n"
    "  [cond, 6]\n"
    "  [out_co2, 9]\n"
    "  [out_d, 7]\n"
    "  [out_e, 8]\n"
    "  [upt, 1]\n"
    "  [v2, 3]\n"
    "  [v3, 4]\n"
    "  [v4, 5]\n"
    "peak measurements:\n"
    "xxxx0\n";  // the peak row of E: S, D-, D+ and DD given, T not

TEST_F(LabelsimTest, AFailedCheckPrintsTheReportAndExitsWith1) {
  struct Case {
    const char* what;
    std::string text;
    std::string report;
  } cases[] = {
      {"syntax error", changed(condense(), "\tFLUX_NAME\tEDUCT_1", "\tFLUX\tEDUCT_1"),
       "Error Messages:\n" + kSyntaxError + kSyntaxError +
           "\nWarning Messages:\n\nDebug Information:\n\n"},
      {"one syntax warning", condense() + "NOTES\n\tnothing to say\n",
       "Error Messages:\n\nWarning Messages:\n" + kSyntaxWarning + kSyntaxWarning +
           "\nDebug Information:\n" + kDebugLists + "\n"},
  };
  for (const Case& c : cases) {
    removeAllBut({});
    write("net.ftbl", c.text);
    const fluxtest::ProgramRun run = labelsim({"net.ftbl"});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.out, echo({"net.ftbl"}) + c.report) << c.what;
    EXPECT_EQ(run.err, "") << c.what;
    EXPECT_EQ(files(), std::set<std::string>{"net.ftbl"}) << c.what;
  }
  // A run that stops at the check writes nothing: its output names are not
  // judged (the FLX file, named like the model file here, is not written).
  const std::vector<std::string> args{"net.ftbl", "-oflx", "net.ftbl"};
  const fluxtest::ProgramRun run = labelsim(args);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, echo(args) + cases[1].report);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile("net.ftbl"), cases[1].text);
}

// branch.ftbl: one labelled substrate split into two branches, the free one
// (w = 0.3) bounded below by 0.1 <= w; every check passes.
std::string branch() { return readFile(FLUX_TEST_DATA_DIR "/labelsim/branch.ftbl"); }

// The model holds what the file says, or the run refuses it: the factors of a
// flux named twice in an inequality add up, and an inequality whose factors
// cancel stays as written (0 >= 0.1 fails for every flux, as a violated
// inequality it is reported and the run goes on; 0 >= -0.1 always holds); a
// substrate or an isotopomer labelled twice and a flux value beyond the range
// of a double are refused.
TEST_F(LabelsimTest, TheModelIsTheFileOrTheRunIsRefused) {
  const std::string doubleSubstrate =
      "CON_0509:LABEL_INPUT:METABOLITE#2=A_in:META_NAME: The input metabolite A_in is listed "
      "more than once. Each input metabolite must have one setting.\n";
  const std::string doubleIsotopomer =
      "CON_0510:LABEL_INPUT:METABOLITE#1=A_in:ISOTOPOMER: The isotopomer #10 of A_in is listed "
      "more than once. Each isotopomer must have one VALUE.\n";
  const std::string hugeValue =
      "SYN_0205:FLUXES>NET:NAME#3=w:VALUE(F/C):VALUE must be a floating-point number.\n";
  struct Case {
    const char* what;
    const char* from;
    const char* to;
    int status;
    std::string expected;  // a part of standard output
  } cases[] = {
      // w - 0.5 w = 0.15 at w = 0.3: 0.05 short of 0.2 (the last factor
      // alone, -0.5 w, would be 0.35 short).
      {"one flux twice in an inequality", "\t\t0.1\t<=\tw\n", "\t\t0.2\t<=\tw-0.5*w\n", 0,
       "fluxIneqConstrChkVect::Die Ungleichheit\nw-0.5*w>=0.2;\t-0.05\n"},
      {"factors that cancel into a row that fails", "\t\t0.1\t<=\tw\n", "\t\t0.1\t<=\tw-w\n", 0,
       "fluxIneqConstrChkVect::Die Ungleichheit\nw-w>=0.1;\t-0.1\n"},

      {"a substrate listed twice", "\t\t#00\t0.3\n", "\t\t#00\t0.3\n\tA_in\t#11\t1\n", 1,
       "Error Messages:\n" + doubleSubstrate + "\nWarning Messages:\n"},
      {"an isotopomer listed twice, the sum still 1", "\t\t#01\t0.2\n", "\t\t#10\t0.2\n", 1,
       "Error Messages:\n" + doubleIsotopomer + "\nWarning Messages:\n"},
      {"a flux value beyond the range of a double", "\tw\tF\t0.3\n", "\tw\tF\t1e400\n", 1,
       "Error Messages:\n" + hugeValue + hugeValue + "\nWarning Messages:\n"},
  };
  for (const Case& c : cases) {
    removeAllBut({});
    write("net.ftbl", changed(branch(), c.from, c.to));
    const fluxtest::ProgramRun run = labelsim({"net.ftbl"});
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_EQ(run.err, "") << c.what;
    EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.what << "\n" << run.out;
  }
  // The file as it stands, and with a row whose factors cancel into one that
  // holds: no violation.
  for (const std::string& text :
       {branch(), changed(branch(), "\t\t0.1\t<=\tw\n", "\t\t-0.1\t<=\tw-w\n")}) {
    write("net.ftbl", text);
    const fluxtest::ProgramRun run = labelsim({"net.ftbl"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find("Die Ungleichheit"), std::string::npos);
  }
}

// The reactions of condense.ftbl with their forward and backward fluxes at the
// model file's free fluxes (alpha 0): v2 has the net flux 0.6 and the
// exchange 0.3 / (1 - 0.3) in both directions; the other fluxes follow from
// the balances of B, C, D, CO2 and E.
std::vector<Reaction> condenseReactions() {
  const double xch = 0.3 / 0.7;
  return {
      {{{"A_in", "abc"}}, {{"B", "abc"}}, 1.0, 0.0},
      {{{"CO2_in", "a"}}, {{"CO2", "a"}}, 0.2, 0.0},
      {{{"B", "abc"}}, {{"C", "cba"}}, 0.6 + xch, xch},
      {{{"C", "abc"}}, {{"D", "bc"}, {"CO2", "a"}}, 0.6, 0.0},
      {{{"B", "abc"}}, {{"D", "ab"}, {"CO2", "c"}}, 0.4, 0.0},
      {{{"D", "ab"}, {"CO2", "c"}}, {{"E", "abc"}}, 0.5, 0.0},
  };
}

// Each cumomer fraction of cum is the sum of the isotopomer fractions of iso
// that carry label at least where its mask has a 1 (its mask holds no 0).
void expectCumomersSumTheIsotopomers(const std::map<std::string, double>& cum,
                                     const std::map<std::string, double>& iso) {
  for (const auto& [key, value] : cum) {
    const std::string meta = key.substr(0, key.find('\t'));
    const std::string mask = key.substr(key.find('\t') + 1);
    double sum = 0.0;
    for (const auto& [isoKey, isoValue] : iso) {
      if (isoKey.compare(0, meta.size() + 1, meta + "\t") != 0) continue;
      const std::string isoMask = isoKey.substr(meta.size() + 1);
      bool covers = isoMask.size() == mask.size();
      for (size_t i = 0; covers && i < mask.size(); ++i)
        covers = mask[i] == 'x' || isoMask[i] == '1';
      if (covers) sum += isoValue;
    }
    EXPECT_NEAR(value, sum, 1e-6) << key;
    EXPECT_EQ(mask.find('0'), std::string::npos) << key;
  }
}

TEST_F(LabelsimTest, ARunOnASmallNetwork) {
  write("net.ftbl", condense());
  const mode_t oldMask = ::umask(002);
  const fluxtest::ProgramRun run = labelsim({"net.ftbl"});
  ::umask(oldMask);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(files(), kWritten);
  for (const char* name : {"net.ftbl.flx", "net.ftbl.rep", "net.ftbl.fdb", "fluxStochMatr.txt"})
    EXPECT_EQ(fluxtest::fileMode(name), 0664) << name;
  EXPECT_TRUE(versionLineAfter(run.out, echo({"net.ftbl"}))) << run.out;

  // The stoichiometric table: one column per reaction, one row per inner
  // metabolite, products counted positive.
  EXPECT_EQ(readFile("fluxStochMatr.txt"),
            "\t\t\tupt\tco2in\tv2\tv3\tv4\tcond\tout_d\tout_e\tout_co2\t\n"
            "Stochiometric for B:\t1\t0\t-1\t0\t-1\t0\t0\t0\t0\t\n"
            "Stochiometric for C:\t0\t0\t1\t-1\t0\t0\t0\t0\t0\t\n"
            "Stochiometric for CO2:\t0\t1\t0\t1\t1\t-1\t0\t0\t-1\t\n"
            "Stochiometric for D:\t0\t0\t0\t1\t1\t-1\t-1\t0\t0\t\n"
            "Stochiometric for E:\t0\t0\t0\t0\t0\t1\t0\t-1\t0\t\n");

  // The flux lists and the two flux tables.
  EXPECT_NE(run.out.find("Independent Flux List:\n"), std::string::npos);
  EXPECT_NE(run.out.find("Independent Free Flux List:\n"
                         "v2_net: 2\n"
                         "cond_net: 5\n"
                         "v2_xch: 11\n"
                         "Independent But Constrained Flux List:\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\nFluxes\n"
                         "Name\tnet\txch01\n"
                         "upt\t1\t0\n"
                         "co2in\t0.2\t0\n"
                         "v2\t0.6\t0.3\n"
                         "v3\t0.6\t0\n"
                         "v4\t0.4\t0\n"
                         "cond\t0.5\t0\n"
                         "out_d\t0.5\t0\n"
                         "out_e\t0.5\t0\n"
                         "out_co2\t0.7\t0\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\nFluxes\n"
                         "Name\tforw\tback\n"
                         "upt\t1\t0\n"
                         "co2in\t0.2\t0\n"
                         "v2\t1.02857\t0.428571\n"
                         "v3\t0.6\t0\n"
                         "v4\t0.4\t0\n"
                         "cond\t0.5\t0\n"
                         "out_d\t0.5\t0\n"
                         "out_e\t0.5\t0\n"
                         "out_co2\t0.7\t0\n"),
            std::string::npos)
      << run.out;

  // The isotopomer fractions agree with the balance solved here.
  const Fractions inputs{{"A_in",
                          {{"100", 0.6},
                           {"011", 0.3},
                           {"000", 0.1},
                           {"001", 0},
                           {"010", 0},
                           {"101", 0},
                           {"110", 0},
                           {"111", 0}}},
                         {"CO2_in", {{"1", 0.011}, {"0", 0.989}}}};
  const std::map<std::string, double> expected = isotopomerBalance(
      condenseReactions(), inputs, {{"B", 3}, {"C", 3}, {"CO2", 1}, {"D", 2}, {"E", 3}});
  const std::map<std::string, double> iso = listing(run.out, "IsoFractVect of CumSim");
  ASSERT_EQ(iso.size(), expected.size()) << run.out;
  for (const auto& [key, value] : expected) {
    ASSERT_TRUE(iso.count(key)) << key;
    EXPECT_NEAR(iso.at(key), value, 5e-7 * std::max(1.0, value)) << key;
  }
  // Spot checks that the balance is not trivial: C is B turned round, E has
  // the labelled C1 of A on its C1 (v4 keeps it) or its C2 (v3 turns it).
  EXPECT_NEAR(expected.at("C\t001"), expected.at("B\t100"), 1e-12);
  EXPECT_GT(expected.at("E\t100"), 0.1);
  EXPECT_GT(expected.at("E\t010"), 0.01);

  const std::map<std::string, double> cum = listing(run.out, "CumFractVect of CumSim");
  ASSERT_EQ(cum.size(), expected.size());
  expectCumomersSumTheIsotopomers(cum, expected);
  EXPECT_NEAR(cum.at("B\txxx"), 1.0, 1e-12);
}

TEST_F(LabelsimTest, WithoutTheMatlabOptionTheStoichiometricTableIsOneLine) {
  write("net.ftbl", changed(condense(), "\tMATLAB_FOR_FLUX_EQ_CONSTR_MATR\t1\n", ""));
  const fluxtest::ProgramRun run = labelsim({"net.ftbl"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(readFile("fluxStochMatr.txt"), "\t\t\t\n");
  // The model writes one of its MATLAB files all the same.
  EXPECT_EQ(files(), (std::set<std::string>{"net.ftbl", "net.ftbl.flx", "net.ftbl.rep",
                                            "net.ftbl.fdb", "fluxStochMatr.txt", "feqm_whole.m"}));
}

TEST_F(LabelsimTest, TheFLXRoadGivesTheSameDumpsAndListingsAndWritesNoFLXFile) {
  write("net.ftbl", condense());
  const fluxtest::ProgramRun ftbl = labelsim({"net.ftbl"});
  ASSERT_EQ(ftbl.status, 0);
  const std::string table = readFile("fluxStochMatr.txt");
  std::filesystem::remove("fluxStochMatr.txt");
  const std::string flx = readFile("net.ftbl.flx");

  // -oflx is not read on this road, not even when it names the input.
  const fluxtest::ProgramRun run = labelsim({"-flx", "net.ftbl.flx", "-oflx", "net.ftbl.flx"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile("net.ftbl.flx"), flx);
  std::set<std::string> written = kWritten;
  written.insert({"net.ftbl.flx.rep", "net.ftbl.flx.fdb"});
  EXPECT_EQ(files(), written);

  std::string stripped;
  for (char c : flx)
    if (c != ' ' && c != '\n' && c != '\t') stripped += c;
  const std::string head = echo({"-flx", "net.ftbl.flx", "-oflx", "net.ftbl.flx"}) +
                           "\n\nFLX red out of file:\n" + stripped + "\n\n";
  EXPECT_TRUE(versionLineAfter(run.out, head)) << run.out.substr(0, 300);
  EXPECT_EQ(readFile("net.ftbl.flx.rep"), readFile("net.ftbl.rep"));
  EXPECT_EQ(readFile("net.ftbl.flx.fdb"), readFile("net.ftbl.fdb"));
  EXPECT_EQ(readFile("fluxStochMatr.txt"), table);
  EXPECT_EQ(withoutTimings(from(run.out, "Independent Flux List:")),
            withoutTimings(from(ftbl.out, "Independent Flux List:")));
  EXPECT_FALSE(from(run.out, "Independent Flux List:").empty());
}

TEST_F(LabelsimTest, TabtransWritesTheSameFLXFile) {
  write("net.ftbl", condense());
  ASSERT_EQ(tabtrans({"net.ftbl", "-oflx", "tabtrans.flx"}).status, 0);
  ASSERT_EQ(labelsim({"net.ftbl"}).status, 0);
  EXPECT_EQ(readFile("tabtrans.flx"), readFile("net.ftbl.flx"));
  EXPECT_FALSE(readFile("tabtrans.flx").empty());
}

TEST_F(LabelsimTest, ASemanticWarningAlonePassesAndOflxNamesTheFLXFile) {
  // out_co2 measured without deviation: a warning of the semantic checks.
  write("net.ftbl", changed(condense(), "out_co2\t0.7\t0.05", "out_co2\t0.7\t0"));
  const fluxtest::ProgramRun run = labelsim({"net.ftbl", "-oflx", "out.flx"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.err, "");
  std::set<std::string> written = kWritten;
  written.erase("net.ftbl.flx");
  written.insert("out.flx");
  EXPECT_EQ(files(), written);
  EXPECT_EQ(readFile("out.flx").substr(0, 20), "{\n   PROJECT:=\n   {\n");
  EXPECT_NE(run.out.find("\nCumFractVect of CumSim\n"), std::string::npos);
}

TEST_F(LabelsimTest, FLXAndModelErrorsExitWith2) {
  write("net.ftbl", condense());
  ASSERT_EQ(tabtrans({"net.ftbl"}).status, 0);
  const std::string flx = readFile("net.ftbl.flx");
  // An inner metabolite given an input labelling: the FLX text parses, the
  // model refuses it; a text cut short does not parse.
  write("model.flx", changed(flx, "      A_in:=", "      B:="));
  write("cut.flx", flx.substr(0, flx.size() / 2));
  // A number beyond the range of a double.
  write("huge.flx", changed(flx, "v2__NET := v2 = 0.6 (1);", "v2__NET := v2 = 1e400 (1);"));
  write("cut.flx.rep", "an old dump");
  struct Case {
    const char* file;
    const char* before;  // printed after the echo, before the FLX text
    bool flxDump;        // whether the FLX dump is written
    const char* error;   // the last line, "" for any
  } cases[] = {
      {"model.flx", "", true,
       "In POOLS:A_in:SIMULATION:ISOTOPOMERS there's no setting for INPUT ISOTOPOMER. There's "
       "no default setting.\n"},
      {"cut.flx", "", false, ""},
      {"huge.flx", "", false, "NETFLUXES: FREE: FREEFLUX #1: '1e400' is not a finite number\n"},
      {"missing.flx", "Error by opening file 'missing.flx'!\n\n", false, "GENERAL: '{' missing\n"},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run = labelsim({"-flx", c.file});
    EXPECT_EQ(run.status, 2) << c.file;
    EXPECT_EQ(run.err, "") << c.file;
    EXPECT_EQ(readFile(std::string(c.file) + ".rep").empty(), !c.flxDump) << c.file;
    EXPECT_EQ(readFile(std::string(c.file) + ".fdb"), "") << c.file;
    EXPECT_TRUE(std::filesystem::exists(std::string(c.file) + ".fdb")) << c.file;
    const std::string head = echo({"-flx", c.file}) + c.before + "\n\nFLX red out of file:\n";
    EXPECT_EQ(run.out.compare(0, head.size(), head), 0) << run.out.substr(0, 200);
    // The version line, then the error text as the last line: nothing of the
    // later steps follows.
    const std::string tail = from(run.out, "Library fdbdata - Version 1.0 ");
    ASSERT_FALSE(tail.empty()) << c.file;
    const std::string error = tail.substr(tail.find('\n') + 1);
    EXPECT_EQ(error.find('\n'), error.size() - 1) << error;
    if (*c.error) {
      EXPECT_EQ(error, c.error);
    }
  }
  EXPECT_NE(readFile("model.flx.rep").find("B:="), std::string::npos);
}

// feed.ftbl: every metabolite receives flux at the free-flux values of the
// file. A stage matrix that is singular at the free fluxes ends the run with
// exit status 2, a line that says why, then the diagnostic of the solve.
TEST_F(LabelsimTest, ASingularStageIsSaidInWordsBeforeTheDiagnostic) {
  const std::string feed = readFile(FLUX_TEST_DATA_DIR "/labelsim/feed.ftbl");
  struct Case {
    const char* name;
    std::string text;
    const char* expected;  // "" for a run to the end
  } cases[] = {
      {"as written", feed, ""},
      {"no flux into C",
       changed(changed(feed, "\t\tv1\tF\t3\n", "\t\tv1\tF\t5\n"), "\t\tv2\tF\t2\n",
               "\t\tv2\tF\t5\n"),
       "\nSingular stage 1 of the cumomer balances: no flux passes into the metabolite C from the "
       "rest of the network at this point (cumomers C#x1, C#1x), so its labelling is not "
       "determined.\ndgetrs in solve: Argument -6 had an illeagel value!\nA:\n"},
      {"a cycle nothing enters", changed(feed, "\t\tfeed\tF\t5\n", "\t\tfeed\tF\t0\n"),
       "\nSingular stage 1 of the cumomer balances: no flux passes into the metabolites D, E from "
       "the rest of the network at this point (cumomers D#x1, D#1x, E#x1, E#1x), so their "
       "labelling is not determined.\ndgetrs in solve: Argument -8 had an illeagel value!\nA:\n"},
      {"an exchange value of 1", changed(feed, "\t\tv1\tC\t0\n", "\t\tv1\tF\t1\n"),
       "\nSingular stage 2 of the cumomer balances: the exchange flux of v1 is infinite at this "
       "point (its value in [0,1] is 1).\ndgetrs in solve: Argument -1 had an illeagel "
       "value!\nA:\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("net.ftbl", c.text);
    const fluxtest::ProgramRun run = labelsim({"net.ftbl"});
    EXPECT_EQ(run.err, "");
    if (*c.expected == 0) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out.find("Singular stage"), std::string::npos);
      EXPECT_NE(run.out.find("\nCumFractVect of CumSim\n"), std::string::npos);
      continue;
    }
    EXPECT_EQ(run.status, 2);
    // The line stands right after the trace of the stage it is about.
    const size_t at = run.out.find(c.expected);
    ASSERT_NE(at, std::string::npos)
        << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    EXPECT_EQ(run.out.rfind("\ndimStage of stage ", at), run.out.rfind('\n', at - 1));
    EXPECT_EQ(run.out.find("IsoFractVect of CumSim"), std::string::npos);
  }
}

TEST_F(LabelsimTest, FilesThatCannotBeWrittenCostOneLineAndTheRunGoesOn) {
  write("net.ftbl", condense());
  std::filesystem::create_directory("fluxStochMatr.txt");
  const fluxtest::ProgramRun run = labelsim({"net.ftbl", "-oflx", "nodir/x.flx"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "labelsim: cannot write file 'nodir/x.flx': No such file or directory\n"
            "labelsim: cannot write file 'fluxStochMatr.txt': Is a directory\n");
  EXPECT_NE(run.out.find("\nCumFractVect of CumSim\nB\txxx\t1.000000e+00\n"), std::string::npos);
}

TEST_F(LabelsimTest, RefusesAnOutputNameThatNamesTheModelFile) {
  write("net.ftbl", condense());
  write("fluxStochMatr.txt", condense());
  // The MATLAB files of the model's equality system are outputs too:
  // "feqm_whole.m" always, the others under the model's MATLAB option, which
  // condense.ftbl sets.
  for (const char* name : {"feqm_whole.m", "feqm_stoch.m", "feqm_xchequ.m"})
    write(name, condense());
  ASSERT_EQ(tabtrans({"net.ftbl", "-oflx", "feqm_netequ.m"}).status, 0);
  std::filesystem::remove("net.ftbl.blk");
  const std::map<std::string, std::string> inputs{
      {"net.ftbl", condense()},      {"fluxStochMatr.txt", condense()},
      {"feqm_whole.m", condense()},  {"feqm_stoch.m", condense()},
      {"feqm_xchequ.m", condense()}, {"feqm_netequ.m", readFile("feqm_netequ.m")}};
  struct Case {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"net.ftbl", "-oflx", "./net.ftbl"},
       "labelsim: output file './net.ftbl' is the input file 'net.ftbl'; nothing is written.\n"},
      {{"fluxStochMatr.txt"},
       "labelsim: output file 'fluxStochMatr.txt' is the input file 'fluxStochMatr.txt'; "
       "nothing is written.\n"},
      {{"feqm_whole.m"},
       "labelsim: output file 'feqm_whole.m' is the input file 'feqm_whole.m'; nothing is "
       "written.\n"},
      {{"feqm_stoch.m"},
       "labelsim: output file 'feqm_stoch.m' is the input file 'feqm_stoch.m'; nothing is "
       "written.\n"},
      {{"-flx", "feqm_netequ.m"},
       "labelsim: output file 'feqm_netequ.m' is the input file 'feqm_netequ.m'; nothing is "
       "written.\n"},
      {{"feqm_xchequ.m"},
       "labelsim: output file 'feqm_xchequ.m' is the input file 'feqm_xchequ.m'; nothing is "
       "written.\n"},
      // Two outputs of the run that name one file: the FLX file and the
      // stoichiometric table, the FLX file and the FLX dump, or a MATLAB file.
      {{"net.ftbl", "-oflx", "fluxStochMatr.txt"},
       "labelsim: output files 'fluxStochMatr.txt' and 'fluxStochMatr.txt' are the same file; "
       "nothing is written.\n"},
      {{"net.ftbl", "-oflx", "./net.ftbl.rep"},
       "labelsim: output files './net.ftbl.rep' and 'net.ftbl.rep' are the same file; nothing "
       "is written.\n"},
      {{"net.ftbl", "-oflx", "feqm_whole.m"},
       "labelsim: output files 'feqm_whole.m' and 'feqm_whole.m' are the same file; nothing is "
       "written.\n"},
  };
  for (const Case& c : cases) {
    const fluxtest::ProgramRun run = labelsim(c.args);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.out, echo(c.args));
    EXPECT_EQ(run.err, c.err);
  }
  std::set<std::string> names;
  for (const auto& input : inputs) {
    names.insert(input.first);
    EXPECT_EQ(readFile(input.first), input.second) << input.first;
  }
  EXPECT_EQ(files(), names);

  // Without the MATLAB option the model writes feqm_whole.m alone: a model
  // file or an FLX file named like one of the other three is no output of
  // the run.
  removeAllBut({});
  write("feqm_stoch.m", branch());
  const fluxtest::ProgramRun run = labelsim({"feqm_stoch.m", "-oflx", "feqm_xchequ.m"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(readFile("feqm_stoch.m"), branch());
  EXPECT_EQ(files(),
            (std::set<std::string>{"feqm_stoch.m", "feqm_xchequ.m", "feqm_stoch.m.rep",
                                   "feqm_stoch.m.fdb", "fluxStochMatr.txt", "feqm_whole.m"}));
}

// A name is followed as the file system follows it when the file is
// created: through every link, also one whose target does not exist yet,
// and ".." after the link. Two outputs that meet so are refused; a loop of
// links is no file either output could be written to, and the run goes on.
TEST_F(LabelsimTest, OutputNamesAreFollowedThroughLinksThatLeadNowhereYet) {
  write("net.ftbl", branch());
  std::filesystem::create_directory("sub");
  std::filesystem::create_directory("deep");
  struct Case {
    const char* link;
    const char* target;
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {"net.ftbl.rep",
       "net.ftbl.flx",
       {"net.ftbl"},
       "labelsim: output files 'net.ftbl.flx' and 'net.ftbl.rep' are the same file; nothing is "
       "written.\n"},
      {"sub/dump",
       "../net.ftbl.fdb",
       {"net.ftbl", "-oflx", "sub/dump"},
       "labelsim: output files 'sub/dump' and 'net.ftbl.fdb' are the same file; nothing is "
       "written.\n"},
      // The link leads into deep/; ".." after it goes to the folder above deep/.
      {"sub/in",
       "../deep",
       {"net.ftbl", "-oflx", "sub/in/../fluxStochMatr.txt"},
       "labelsim: output files 'sub/in/../fluxStochMatr.txt' and 'fluxStochMatr.txt' are the "
       "same file; nothing is written.\n"},
      {"sub/model",
       "../net.ftbl",
       {"net.ftbl", "-oflx", "sub/model"},
       "labelsim: output file 'sub/model' is the input file 'net.ftbl'; nothing is written.\n"},
  };
  for (const Case& c : cases) {
    std::filesystem::create_symlink(c.target, c.link);
    const fluxtest::ProgramRun run = labelsim(c.args);
    EXPECT_EQ(run.status, 1) << c.err;
    EXPECT_EQ(run.out, echo(c.args));
    EXPECT_EQ(run.err, c.err);
    std::filesystem::remove(c.link);
    EXPECT_EQ(files(), (std::set<std::string>{"net.ftbl", "sub", "deep"})) << c.err;
    EXPECT_TRUE(std::filesystem::is_empty("sub")) << c.err;
  }
  EXPECT_EQ(readFile("net.ftbl"), branch());

  // A loop: the FLX file cannot be written, the run goes on.
  std::filesystem::create_symlink("loop.b", "loop.a");
  std::filesystem::create_symlink("loop.a", "loop.b");
  const fluxtest::ProgramRun run = labelsim({"net.ftbl", "-oflx", "loop.a"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "labelsim: cannot write file 'loop.a': Too many levels of symbolic links\n");
}

// The same in a working directory whose absolute path is longer than any
// path the system takes whole: the link is still followed from there.
TEST_F(LabelsimTest, OutputNamesAreFollowedBelowAPathLongerThanTheSystemTakes) {
  ASSERT_TRUE(fluxtest::enterDeepFolder());
  write("net.ftbl", branch());
  std::filesystem::create_symlink("net.ftbl.flx", "net.ftbl.rep");
  const fluxtest::ProgramRun run = labelsim({"net.ftbl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, echo({"net.ftbl"}));
  EXPECT_EQ(
      run.err,
      "labelsim: output files 'net.ftbl.flx' and 'net.ftbl.rep' are the same file; nothing is "
      "written.\n");
  EXPECT_EQ(files(), (std::set<std::string>{"net.ftbl", "net.ftbl.rep"}));
}

// hugeequalities.ftbl: v2 - v3 = 0 and v2 + v3 = 1 with every factor and the
// value the largest double in digits. Its elimination overflows; on rows
// scaled by powers of two the system gives the fluxes of the same equalities
// written with 1. An equality system whose factors stay not finite (a factor
// that is the sum of two such), or whose fluxes lie beyond the range of a
// double, ends the run as a singular one: its report, status 2, no fluxes.
TEST_F(LabelsimTest, EqualitiesNearTheLargestDoubleGiveTheirFluxesOrEndAsASingularSystem) {
  const std::string huge = readFile(FLUX_TEST_DATA_DIR "/labelsim/hugeequalities.ftbl");
  const std::string big = "179769313486231570" + std::string(291, '0');
  const std::string unit = changed(changed(huge, big + "*v2-" + big + "*v3", "1*v2-1*v3"),
                                   big + "\t" + big + "*v2+" + big + "*v3", "1\t1*v2+1*v3");
  write("net.ftbl", unit);
  const fluxtest::ProgramRun plain = labelsim({"net.ftbl"});
  ASSERT_EQ(plain.status, 0);
  const std::string fluxes = withoutTimings(from(plain.out, "Name\tnet\txch01\n"));
  EXPECT_NE(fluxes.find("\nv2\t0.5\t0\nv3\t0.5\t0\n"), std::string::npos) << fluxes;
  write("net.ftbl", huge);
  const fluxtest::ProgramRun scaled = labelsim({"net.ftbl"});
  EXPECT_EQ(scaled.status, 0);
  EXPECT_EQ(scaled.err, "");
  EXPECT_EQ(withoutTimings(from(scaled.out, "Name\tnet\txch01\n")), fluxes);

  struct Case {
    const char* name;
    std::string text;
    const char* report;
  } cases[] = {
      {"a factor that is not finite", changed(huge, big + "*v2-", big + "*v2+" + big + "*v2-"),
       "\ndgetrs in solve: Argument -3 had an illeagel value!\nA:\n"},
      {"fluxes beyond the range of a double",
       changed(changed(unit, "1*v2-1*v3", "0.00000000000001*v2-0.00000000000001*v3"),
               "1\t1*v2+1*v3",
               "1" + std::string(300, '0') + "\t0.00000000000001*v2+0.00000000000001*v3"),
       "\ndgetrs in solve: Argument -1 had an illeagel value!\nA:\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write("net.ftbl", c.text);
    const fluxtest::ProgramRun run = labelsim({"net.ftbl"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(c.report), std::string::npos)
        << run.out.substr(run.out.size() > 3000 ? run.out.size() - 3000 : 0);
    EXPECT_EQ(run.out.find("Name\tnet\txch01\n"), std::string::npos);
    EXPECT_EQ(run.out.find("nan"), std::string::npos);
  }
}

TEST_F(LabelsimTest, AViolatedInequalityIsReportedAndTheRunGoesOn) {
  // cond carries 0.5, the inequality allows 0.4 at most.
  write("net.ftbl", changed(condense(), "1\t>=\tcond", "0.4\t>=\tcond"));
  const fluxtest::ProgramRun run = labelsim({"net.ftbl"});
  EXPECT_EQ(run.status, 0);
  const std::string report = from(run.out, "NumericTheta::fluxIneqConstrChkVect()");
  EXPECT_FALSE(report.empty()) << run.out;
  EXPECT_LT(run.out.find("Name\tnet\txch01\n"), run.out.find(report));
  EXPECT_NE(report.find("-0.1"), std::string::npos) << report.substr(0, 400);
  EXPECT_NE(report.find("\nFluxes\nName\tforw\tback\n"), std::string::npos);
  EXPECT_NE(report.find("\nCumFractVect of CumSim\n"), std::string::npos);
}

TEST_F(LabelsimTest, AlphaSmoothsTheForwardAndBackwardFluxes) {
  write("net.ftbl", condense());
  const fluxtest::ProgramRun run = labelsim({"net.ftbl", "-a", "0.1"});
  ASSERT_EQ(run.status, 0);
  // forward = 0.5 ((net + 0) + sqrt(4 alpha^2 + net^2)) + xch; backward =
  // forward - net. The input and output fluxes are not smoothed: forward =
  // net, backward = 0.
  const double xch = 0.3 / 0.7;
  const auto smooth = [](double net) { return 0.5 * (net + std::sqrt(0.04 + net * net)); };
  std::ostringstream v2;
  v2 << "\nv2\t" << smooth(0.6) + xch << "\t" << smooth(0.6) + xch - 0.6 << "\n";
  const std::string forwBack = from(run.out, "Name\tforw\tback\n");
  EXPECT_NE(forwBack.find(v2.str()), std::string::npos) << forwBack;
  for (const char* oneWay : {"\nupt\t1\t0\n", "\nco2in\t0.2\t0\n", "\nout_d\t0.5\t0\n"})
    EXPECT_NE(forwBack.find(oneWay), std::string::npos) << oneWay << forwBack;
}

TEST_F(LabelsimTest, LongFileNamesAreKeptWhole) {
  const std::string dir(250, 'd');
  const std::string name = dir + "/" + std::string(196, 'n') + ".ftbl";
  std::filesystem::create_directory(dir);
  write(name, condense());
  const fluxtest::ProgramRun run = labelsim({name});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* suffix : {".flx", ".rep", ".fdb"})
    EXPECT_FALSE(readFile(name + suffix).empty()) << suffix;
}

TEST_F(LabelsimTest, TheExampleNetwork) {
  write("example.ftbl", readFile(FLUX_EXAMPLES_DIR "/example.ftbl"));
  const fluxtest::ProgramRun run = labelsim({"example.ftbl"});
  ASSERT_EQ(run.status, 0) << run.out.substr(0, 2000);
  EXPECT_EQ(run.err, "");
  // The free fluxes of the file satisfy every inequality.
  EXPECT_EQ(run.out.find("fluxIneqConstrChkVect"), std::string::npos);
  // Every inner metabolite's isotopomer fractions add up to 1, and the
  // substrate's label reaches them.
  std::map<std::string, double> sums;
  const std::map<std::string, double> iso = listing(run.out, "IsoFractVect of CumSim");
  EXPECT_EQ(iso.size(), 866u);  // 2^n isotopomers of every metabolite of n carbon atoms
  for (const auto& [key, value] : iso) {
    EXPECT_GE(value, -1e-12) << key;
    sums[key.substr(0, key.find('\t'))] += value;
  }
  EXPECT_EQ(sums.size(), 29u);
  for (const auto& [meta, sum] : sums) EXPECT_NEAR(sum, 1.0, 1e-5) << meta;
  // C1 of glucose ends as C3 of pyruvate in glycolysis: the 80 % [1-13C]
  // glucose marks C3 of alanine, the 20 % [U-13C] glucose all three carbons;
  // alanine is made of pyruvate alone.
  EXPECT_GT(iso.at("Ala\t001"), 0.2);
  EXPECT_GT(iso.at("Ala\t111"), 0.1);
  for (const char* mask : {"000", "001", "010", "011", "100", "101", "110", "111"})
    EXPECT_EQ(iso.at(std::string("Ala\t") + mask), iso.at(std::string("Pyr\t") + mask)) << mask;
  // The stoichiometric table has a row for every accepted balance.
  const std::string table = readFile("fluxStochMatr.txt");
  EXPECT_EQ(table.substr(0, 10), "\t\t\tupt\tpgi");
  EXPECT_NE(table.find("\nStochiometric for G6P:\t1\t-1\t"), std::string::npos);
}

}  // namespace
