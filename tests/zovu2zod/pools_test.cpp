// The POOLS body of the FLX writer: input metabolites, measured metabolites
// in name order, label-measurement groups, peaks and fragments turned into
// cumomer sums, and the conversion messages on standard output.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "chkftbl/msfraction.h"
#include "tests/zovu2zod/zovu2zod_test_util.h"
#include "zovu2zod/zovu2zod.h"

using zovutest::FtblText;
using zovutest::str;

namespace {

// Runs the POOLS writer on the label input, label, peak and fragment blocks of the block model,
// with each metabolite's atom count looked up by name, and returns the text as a std::string.
std::string pools(const FTBLData& d, const std::map<String, int>& atoms) {
  return str(ZOVU2ZOD().convertToFLXPools(d.labelInput(), d.labelMeasurements(),
                                          d.peakMeasurements(), d.massSpectrometry(), atoms));
}

// The POOLS body and what the writer printed while writing it.
struct Written {
  std::string body;
  std::string printed;
};

// Capture has to start before the writer runs and be read back once afterwards, because the
// writer's messages go to standard output and not into the returned text.
Written poolsPrinted(const FTBLData& d, const std::map<String, int>& atoms) {
  testing::internal::CaptureStdout();
  Written w;
  w.body = pools(d, atoms);
  w.printed = testing::internal::GetCapturedStdout();
  return w;
}

// The item of a measured metabolite around its groups.
std::string measuredItem(const std::string& name, const std::string& groups) {
  // Indents are three blanks per level, so this item starts at 6 blanks. The groups passed in must
  // already carry their own indents.
  return "      " + name +
         ":=\n"
         "      {\n"
         "         METAMEASUREMENT:=\n"
         "         {\n"
         "            CUMOMERS:=\n"
         "            {\n" +
         groups +
         "            };\n"
         "         };\n"
         "      };\n";
}

// A group at level 5 around its lines at level 6.
std::string group(const std::string& name, const std::vector<std::string>& lines) {
  // Level 5 is 15 blanks and level 6 is 18, and each line gets its own line end.
  std::string text = "               " + name + ":=\n               {\n";
  for (const std::string& line : lines) text += "                  " + line + "\n";
  return text + "               };\n";
}

}  // namespace

TEST(ZovuPools, ExampleByteForByte) {
  FtblText t;
  // A has two isotopomers. Each is written once as a #-pattern under ISOTOPOMERS and once as the
  // matching $-cumomer under InputGroup.
  t.labelInput = "\tA\t#10\t0.5\n\t\t#11\t0.5\n";
  t.labelMeasurements = "\tB\tg1\t0.4\t0.01\t#1x\n";
  // Peak 1 of B has only its first value, 0.6, and its first deviation, 0.02. On two atoms the
  // singlet is atom 1 labelled and atom 2 unlabelled, which gives $10.
  t.peakMeasurements = "\tB\t1\t0.6\t\t\t\t\t0.02\n";
  // Fragment 1~2 of weight 1 on two atoms is the sum of both patterns with exactly one labelled
  // atom: $01+$10.
  t.massSpectrometry = "\tB\t1~2\t1\t0.5\t0.01\n";
  const Written w = poolsPrinted(t.data(), {{"A", 2}, {"B", 2}});
  EXPECT_EQ(w.body,
            "      A:=\n"
            "      {\n"
            "         SIMULATION:=\n"
            "         {\n"
            "            ISOTOPOMERS:=\n"
            "            {\n"
            "               #10 = 0.5;\n"
            "               #11 = 0.5;\n"
            "            };\n"
            "            CUMOMERS:=\n"
            "            {\n"
            "               InputGroup:=\n"
            "               {\n"
            "                  $10 = 0.5;\n"
            "                  $11 = 0.5;\n"
            "               };\n"
            "            };\n"
            "         };\n"
            "      };\n"
            "      B:=\n"
            "      {\n"
            "         METAMEASUREMENT:=\n"
            "         {\n"
            "            CUMOMERS:=\n"
            "            {\n"
            "               g1:=\n"
            "               {\n"
            "                  $1x = 0.4+-0.01;\n"
            "               };\n"
            "               Peak_1:=\n"
            "               {\n"
            "                  $10 = 0.6+-0.02;\n"
            "               };\n"
            "               Fraction_1~2:=\n"
            "               {\n"
            "                  $01+$10 = 0.5+-0.01;\n"
            "               };\n"
            "            };\n"
            "         };\n"
            "      };\n");
  // A valid model makes the writer print nothing.
  EXPECT_EQ(w.printed, "");
}

TEST(ZovuPools, NothingToWrite) { EXPECT_EQ(pools(FtblText().data(), {{"A", 2}, {"B", 3}}), ""); }

// Input items in block order first; then the measured metabolites in name
// order, whatever the order of the blocks; every entry of a name counts.
TEST(ZovuPools, ItemOrderAndRepeatedNames) {
  FtblText t;
  t.labelInput = "\tZin\t#1\t1\n\tAin\t#0\t1\n";
  t.labelMeasurements = "\tZin\tz\t0.5\t0.1\t#1\n\tMb\tfirst\t0.1\t0.2\t#1x+#x1\n";
  t.peakMeasurements = "\tMb\t1\t0.3\t\t\t\t\t0.04\n";
  t.massSpectrometry = "\tMb\t1\t0\t0.7\t0.05\n\tMa\t2\t1\t0.2\t0.03\n\tMb\t2\t0\t0.6\t0.05\n";
  // Q has an atom count but no entries, so it gets no item.
  const std::map<String, int> atoms = {{"Ain", 1}, {"Ma", 2}, {"Mb", 2}, {"Q", 4}, {"Zin", 1}};
  const std::string inputZ =
      "      Zin:=\n      {\n         SIMULATION:=\n         {\n"
      "            ISOTOPOMERS:=\n            {\n               #1 = 1;\n            };\n"
      "            CUMOMERS:=\n            {\n               InputGroup:=\n               {\n"
      "                  $1 = 1;\n               };\n            };\n         };\n      };\n";
  // The Ain item differs from the Zin item only in its name and pattern digit, so it is built from
  // it by three replacements.
  std::string inputA = inputZ;
  inputA.replace(inputA.find("Zin"), 3, "Ain");
  inputA.replace(inputA.find("#1"), 2, "#0");
  inputA.replace(inputA.find("$1"), 2, "$0");
  // Zin appears twice, as an input and as a measured metabolite. Within Mb the label group comes
  // first, then the peak, then the fragments in block order, with each row in its own Fraction_
  // group.
  EXPECT_EQ(pools(t.data(), atoms),
            inputZ + inputA + measuredItem("Ma", group("Fraction_2", {"$x1 = 0.2+-0.03;"})) +
                measuredItem("Mb", group("first", {"$1x+$x1 = 0.1+-0.2;"}) +
                                       group("Peak_1", {"$10 = 0.3+-0.04;"}) +
                                       group("Fraction_1", {"$0x = 0.7+-0.05;"}) +
                                       group("Fraction_2", {"$x0 = 0.6+-0.05;"})) +
                measuredItem("Zin", group("z", {"$1 = 0.5+-0.1;"})));
}

// Label groups and peaks but no fragments: no Fraction_ group; several
// groups and rows in block order.
TEST(ZovuPools, LabelGroupsThenPeaks) {
  FtblText t;
  // The second row has empty name and group cells, so it adds a line to group 1 of C.
  t.labelMeasurements =
      "\tC\t1\t0.35\t0.01\t#1xx\n\t\t\t0.2\t1e-05\t#x1x+#xx1\n\t\t2\t0.5\t0.02\t#111\n";
  // Peak 2 of three atoms gives $010. Peak 3 has no right neighbour and gives $x01.
  t.peakMeasurements = "\tC\t2\t0.3\t\t\t\t\t0.01\n\t\t3\t0.4\t\t\t\t\t0.02\n";
  EXPECT_EQ(pools(t.data(), {{"C", 3}}),
            measuredItem("C", group("1", {"$1xx = 0.35+-0.01;", "$x1x+$xx1 = 0.2+-1e-05;"}) +
                                  group("2", {"$111 = 0.5+-0.02;"}) +
                                  group("Peak_2", {"$010 = 0.3+-0.01;"}) +
                                  group("Peak_3", {"$x01 = 0.4+-0.02;"})));
}

// A T value turns each doublet into the sum of both neighbour patterns, and DD and T share the
// fourth deviation. A dash drops a value. A doublet or triplet whose neighbour lies outside the
// metabolite is still written, but it also prints one refusal line.
TEST(ZovuPools, PeakCases) {
  const char* const refused =
      "ERROR: PEAK_MEASUREMENTS: C: PEAK_NO %: peak measurement not permitted!\n";
  const struct {
    const char* what;
    const char* cells;  // PEAK_NO, then the nine value and deviation cells
    int atoms;
    std::vector<std::string> lines;
    int messages;  // lines of the refusal message
  } cases[] = {
      {"D+ written -", "2\t\t\t-\t\t\t0.01", 3, {}, 0},
      {"all empty", "2\t\t\t\t\t\t\t\t\t", 3, {}, 0},
      {"doublets with T",
       "2\t\t0.3\t0.4\t\t0.1\t0.01\t\t\t0.02",
       3,
       {"$110 + $011 = 0.3+-0.01;", "$110 + $011 = 0.4+-0.01;", "$111 = 0.1+-0.02;"},
       0},
      {"doublets with T written -",
       "2\t\t0.3\t0.4\t\t-\t0.01",
       3,
       {"$110 + $011 = 0.3+-0.01;", "$110 + $011 = 0.4+-0.01;"},
       0},
      {"doublets without T",
       "2\t\t0.3\t0.4\t\t\t0.01\t0.03",
       3,
       {"$110 = 0.3+-0.03;", "$011 = 0.4+-0.01;"},
       0},
      {"all five on four atoms",
       "3\t0.1\t0.2\t0.3\t0.4\t0.5\t0.01\t0.02\t0.03\t0.04",
       4,
       {"$x010 = 0.1+-0.01;", "$x110 + $x011 = 0.2+-0.02;", "$x110 + $x011 = 0.3+-0.03;",
        "$x111 = 0.4+-0.04;", "$x111 = 0.5+-0.04;"},
       0},
      {"singlet kept as written", "1\t0.60\t\t\t\t\t0.020", 3, {"$10x = 0.60+-0.020;"}, 0},
      {"D- at peak 1", "1\t\t0.3\t\t\t\t0.01", 3, {"$10x = 0.3+-0.01;"}, 1},
      {"D+ at the last atom", "3\t\t\t0.3\t\t\t0.01", 3, {"$x01 = 0.3+-0.01;"}, 1},
      {"DD and T at peak 1 of one atom",
       "1\t\t\t\t0.2\t0.1\t0.01",
       1,
       {"$1 = 0.2+-0.01;", "$1 = 0.1+-0.01;"},
       2},
  };
  for (const auto& c : cases) {
    FtblText t;
    t.peakMeasurements = std::string("\tC\t") + c.cells + "\n";
    const Written w = poolsPrinted(t.data(), {{"C", c.atoms}});
    // Only the first character of the cells is taken as the peak number, so every case uses a
    // one-digit PEAK_NO.
    const std::string peakNo(c.cells, 1);
    EXPECT_EQ(w.body, measuredItem("C", group("Peak_" + peakNo, c.lines))) << c.what;
    std::string messages;
    for (int i = 0; i < c.messages; ++i) {
      std::string line = refused;
      line.replace(line.find('%'), 1, peakNo);
      messages += line;
    }
    EXPECT_EQ(w.printed, messages) << c.what;
  }
}

// msFormula lists, in ascending binary order, every pattern whose fragment atoms hold exactly the
// given number of labels, with all other atoms x. Repeated atoms and their order in the fragment
// text do not matter, atoms outside 1 to n are dropped, and a weight above the fragment size gives
// an empty sum.
TEST(ZovuPools, FragmentFormulas) {
  const ZOVU2ZOD z;
  const struct {
    long n;
    const char* fragment;
    long weight;
    const char* sum;
  } cases[] = {
      {4, "1~3", 1, "$001x+$010x+$100x"},
      {4, "1~3", 2, "$011x+$101x+$110x"},
      {4, "1~3", 0, "$000x"},
      {4, "1~3", 3, "$111x"},
      {3, "1,3", 1, "$0x1+$1x0"},
      {4, "1~3,3", 1, "$001x+$010x+$100x"},
      {4, "3,1~2", 1, "$001x+$010x+$100x"},
      {2, "1~2", 1, "$01+$10"},
      {3, "2", 1, "$x1x"},
      {3, "1~2", 3, ""},
      {3, "0", 0, "$xxx"},
      {3, "5", 0, "$xxx"},
      {3, "2~5", 1, "$x01+$x10"},
      {5, "1,2,4~5", 2, "$00x11+$01x01+$01x10+$10x01+$10x10+$11x00"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(str(z.msFormula(c.n, c.fragment, c.weight)), c.sum) << c.fragment << " " << c.weight;
  // The atom list is the checker's.
  EXPECT_EQ(z.msAtomsInFraction("1,3~5"), msAtomsInFraction("1,3~5"));
  // Ranges are expanded, so 1,3~5 lists atoms 1, 3, 4 and 5.
  EXPECT_EQ(z.msAtomsInFraction("1,3~5"), (std::vector<long>{1, 3, 4, 5}));
}

TEST(ZovuPools, FragmentRows) {
  FtblText t;
  // Weight 3 on a two-atom fragment: no pattern, nothing before " = ".
  t.massSpectrometry =
      "\tAce\t1~2\t0\t0.6\t0.01\n\t\t\t3\t0.00002\t2e-05\n\t\t1,3,3\t1\t0.3\t0.01\n";
  // The continuation row, with empty name and fragment cells, stays in Fraction_1~2. The group
  // name keeps the fragment text as written, including the repeated 3, and the value 0.00002 is
  // written as 2e-05.
  EXPECT_EQ(pools(t.data(), {{"Ace", 3}}),
            measuredItem("Ace", group("Fraction_1~2", {"$00x = 0.6+-0.01;", " = 2e-05+-2e-05;"}) +
                                    group("Fraction_1,3,3", {"$0x1+$1x0 = 0.3+-0.01;"})));
}

// A # followed only by 0, 1, x or X becomes the same text after a $. A lone digit such as 2 or 9
// is returned unchanged and still counts as converted. Anything else gives an empty text and
// false.
TEST(ZovuPools, CumomerConversion) {
  const struct {
    const char* pattern;
    const char* cumomer;
    bool converted;
  } cases[] = {
      {"#1x0", "$1x0", true}, {"#1X", "$1X", true}, {"#0", "$0", true},  {"#2", "#2", true},
      {"#9", "#9", true},     {"#12", "", false},   {"#0x2", "", false}, {"$1", "", false},
      {"#", "", false},       {"", "", false},      {"1x", "", false},
  };
  for (const auto& c : cases) {
    // The flag starts opposite to the expected result, so the check shows that cumomerOf sets it
    // in every case.
    bool converted = !c.converted;
    EXPECT_EQ(str(ZOVU2ZODTestAccess::cumomerOf(c.pattern, converted)), c.cumomer) << c.pattern;
    EXPECT_EQ(converted, c.converted) << c.pattern;
  }
}

// An isotopomer that failed its syntax check is kept empty: the message
// names it as empty and the entry's lines are written without a pattern.
TEST(ZovuPools, InputPatternThatDoesNotConvert) {
  FtblText t;
  t.labelInput = "\tA\t#1\t0.5\n\t\t#2\t0.5\n";
  // The block model is built straight from the text, and its error messages confirm that the #2
  // entry of a one-atom metabolite failed its check.
  const FTBLData d(String(t.text().c_str()));
  EXPECT_NE(str(d.errorMessages()), "");
  const Written w = poolsPrinted(d, {{"A", 1}});
  EXPECT_EQ(w.printed, "ERROR: LABEL_INPUT:A:: Cannot convert cumomer!\n");
  // The failed entry is written with value 0 instead of its 0.5, in both the ISOTOPOMERS and the
  // InputGroup lists.
  EXPECT_NE(w.body.find("               #1 = 0.5;\n                = 0;\n"), std::string::npos)
      << w.body;
  EXPECT_NE(w.body.find("                  $1 = 0.5;\n                   = 0;\n"),
            std::string::npos)
      << w.body;
}
