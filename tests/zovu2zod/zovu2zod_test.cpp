// The FLX writer outside POOLS: number texts, layout helpers, the frame, the
// sections and their layout edge cases, on block models of small FTBL texts.
#include "zovu2zod/zovu2zod.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "tests/zovu2zod/zovu2zod_test_util.h"

using zovutest::FtblText;
using zovutest::str;

namespace {

// The tiny model: r1 (A to B) and r2 (B to C and D).
FtblText tinyModel() {
  // Each network row names a reaction with its educts and products and is followed by a row of
  // their atom patterns. r1 is a free net flux with value 10, no weight, bounds 0 and 20 and step
  // 0.5, and r2 is constrained to 10.
  FtblText t;
  t.project = "\tdemo\t1\t1\t1.1.2000\ttoy\n";
  t.network = "\tr1\tA\t\tB\n\t\t#ab\t\t#ab\n\tr2\tB\t\tC\tD\n\t\t#ab\t\t#a\t#b\n";
  t.netFluxes = "\t\tr1\tF\t10\t\t0\t0.5\t20\n\t\tr2\tC\t10\n";
  t.xchFluxes = "\t\tr1\tC\t0\n\t\tr2\tC\t0\n";
  t.netInequalities = "\t\t5\t<=\tr1\n";
  t.fluxMeasurements = "\tr1\t10\t0.5\n";
  t.options = "\tALPHA_SET_TO_ONE\t1\n";
  return t;
}

// There are no label blocks, so these counts produce no POOLS entries.
const std::map<String, int> tinyAtoms = {{"A", 2}, {"B", 2}, {"C", 1}, {"D", 1}};

}  // namespace

// Short values follow the %g style, with an exponent below 1e-4 and from 1e6 up, while 1/3 needs
// 16 digits.
TEST(ZovuNumbers, DefaultStreamFormat) {
  const ZOVU2ZOD z;
  const struct {
    double value;
    const char* text;
  } cases[] = {{10, "10"},
               {0.5, "0.5"},
               {-1, "-1"},
               {1.2345678, "1.2345678"},
               {0.00001, "1e-05"},
               {1.0 / 3, "0.3333333333333333"},
               {0.1234567, "0.1234567"},
               {2.5e6, "2.5e+06"},
               {0.00002, "2e-05"},
               {0, "0"},
               {100000, "100000"},
               {0.0001, "0.0001"}};
  for (const auto& c : cases) EXPECT_EQ(str(z.toString(c.value)), c.text) << c.text;
  // More digits only where six would not read back as the same double.
  for (double v : {13.13150324, 0.663545726626, 0.1 + 0.2, 1e-300, -2.718281828459045})
    EXPECT_EQ(std::strtod(z.toString(v).chars(), nullptr), v) << v;
  // The integer overload writes every digit with no exponent, even at 2147483647.
  EXPECT_EQ(str(z.toString(-42)), "-42");
  EXPECT_EQ(str(z.toString(0)), "0");
  EXPECT_EQ(str(z.toString(2147483647)), "2147483647");
}

// Plain decimal, for CONSTRAINTS and INEQUALITIES, where the FLX reader
// cannot read an exponent; as many digits as the value needs, six at least.
TEST(ZovuNumbers, PlainDecimal) {
  // 1e21 comes out with all 22 digits and 1.5e-7 as 0.00000015, and neither uses an exponent.
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.00001, "0.00001"},
               {2.5e6, "2500000"},
               {1234567, "1234567"},
               {0.1234567, "0.1234567"},
               {10, "10"},
               {-0.5, "-0.5"},
               {0, "0"},
               {123456.7, "123456.7"},
               {9.999996, "9.999996"},
               {1.5e-7, "0.00000015"},
               {-2e-05, "-0.00002"},
               {13.13150324, "13.13150324"},
               {1e21, "1000000000000000000000"},
               {0.000001, "0.000001"},
               {1, "1"}};
  // The conversion is reached through ZOVU2ZODTestAccess.
  for (const auto& c : cases)
    EXPECT_EQ(str(ZOVU2ZODTestAccess::toDecimalString(c.value)), c.text) << c.text;
}

// tabulator gives three blanks per level. addBlanks pads to a width but never cuts. alignString
// pads its first text to the length of the second and returns a longer first text unchanged.
TEST(ZovuLayout, TabulatorAddBlanksAlignString) {
  const ZOVU2ZOD z;
  EXPECT_EQ(str(z.tabulator(0)), "");
  EXPECT_EQ(str(z.tabulator(1)), "   ");
  EXPECT_EQ(str(z.tabulator(3)), "         ");
  EXPECT_EQ(str(z.addBlanks("ab", 5)), "ab   ");
  EXPECT_EQ(str(z.addBlanks("abcdef", 3)), "abcdef");
  EXPECT_EQ(str(z.addBlanks("abc", 3)), "abc");
  EXPECT_EQ(str(z.addBlanks("", 2)), "  ");
  EXPECT_EQ(str(z.alignString("A", "#ab")), "A  ");
  EXPECT_EQ(str(z.alignString("#abc", "B")), "#abc");
}

// Each equation takes two lines, names over atoms, and every name is padded to its atom pattern or
// the other way round so the columns line up. For example, A becomes A plus two blanks under #ab.
// The atom line starts under the text after ":= ", name lines end in "," and atom lines end in
// ";".
TEST(ZovuFrame, TinyModelByteForByte) {
  const FtblText t = tinyModel();
  const std::string expected =
      "{\n"
      "   PROJECT:=\n"
      "   {\n"
      "      NAME = demo;\n"
      "      VERSION = 1;\n"
      "      FORMAT = 1;\n"
      "      DATE = 1.1.2000;\n"
      "      COMMENT = toy;\n"
      "   };\n"
      "   EQUATIONS:=\n"
      "   {\n"
      "      r1 := A   > B  ,\n"
      "            #ab > #ab;\n"
      "      r2 := B   > C  + D ,\n"
      "            #ab > #a + #b;\n"
      "   };\n"
      "   NETFLUXES:=\n"
      "   {\n"
      "      CONSTRAINTS:=\n"
      "      {\n"
      "         r2 = 10;\n"
      "      };\n"
      "      INEQUALITIES:=\n"
      "      {\n"
      "         r1 >= 5;\n"
      "      };\n"
      "      FREE:=\n"
      "      {\n"
      "         r1__NET := r1 = 10[0 : 0.5 : 20] (1);\n"
      "      };\n"
      "      FLUXMEASUREMENT:=\n"
      "      {\n"
      "         r1 = 10+-0.5;\n"
      "      };\n"
      "   };\n"
      "   XCHFLUXES:=\n"
      "   {\n"
      "      CONSTRAINTS:=\n"
      "      {\n"
      "         r1 = 0;\n"
      "         r2 = 0;\n"
      "      };\n"
      "      INEQUALITIES:=\n"
      "      {\n"
      "      };\n"
      "      FREE:=\n"
      "      {\n"
      "      };\n"
      "   };\n"
      "   POOLS:=\n"
      "   {\n"
      "   };\n"
      "   OPTIONS:=\n"
      "   {\n"
      "      ALPHA_SET_TO_ONE = 1;\n"
      "   };\n"
      "};";
  // XCHFLUXES has no FLUXMEASUREMENT subsection, and POOLS stays empty because the model has no
  // label blocks.
  EXPECT_EQ(str(ZOVU2ZOD().convertToFLXData(t.data(), tinyAtoms)), expected);
}

// Every section and sub-section is written, empty bodies included; the text
// begins with "{" and a line end and ends with "};" and no line end.
TEST(ZovuFrame, EmptyModelKeepsEverySection) {
  const std::string expected =
      "{\n"
      "   PROJECT:=\n   {\n"
      "      NAME = ;\n      VERSION = ;\n      FORMAT = ;\n      DATE = ;\n      COMMENT = ;\n"
      "   };\n"
      "   EQUATIONS:=\n   {\n   };\n"
      "   NETFLUXES:=\n   {\n"
      "      CONSTRAINTS:=\n      {\n      };\n"
      "      INEQUALITIES:=\n      {\n      };\n"
      "      FREE:=\n      {\n      };\n"
      "      FLUXMEASUREMENT:=\n      {\n      };\n"
      "   };\n"
      "   XCHFLUXES:=\n   {\n"
      "      CONSTRAINTS:=\n      {\n      };\n"
      "      INEQUALITIES:=\n      {\n      };\n"
      "      FREE:=\n      {\n      };\n"
      "   };\n"
      "   POOLS:=\n   {\n   };\n"
      "   OPTIONS:=\n   {\n   };\n"
      "};";
  EXPECT_EQ(str(ZOVU2ZOD().convertToFLXData(FtblText().data(), {})), expected);
}

TEST(ZovuSections, ProjectAndOptionsAsWritten) {
  FtblText t;
  // Blanks inside cells are kept, and the empty format and date cells leave " = ;".
  t.project = "\tmy model\t2 b\t\t\tevery block, with blanks\n";
  t.options = "\tCOMBINED_EDUCTS\t0\n\t\tlonely value\n\tcommandline\t-i 100\n\tempty\t\n";
  const FTBLData d = t.data();
  const ZOVU2ZOD z;
  EXPECT_EQ(str(z.convertToFLXProject(d.project())),
            "      NAME = my model;\n"
            "      VERSION = 2 b;\n"
            "      FORMAT = ;\n"
            "      DATE = ;\n"
            "      COMMENT = every block, with blanks;\n");
  // The option without a name is left out; an empty value leaves " = ;".
  EXPECT_EQ(str(z.convertToFLXOptions(d.options())),
            "      COMBINED_EDUCTS = 0;\n"
            "      commandline = -i 100;\n"
            "      empty = ;\n");
}

TEST(ZovuSections, EquationPadding) {
  FtblText t;
  // Two educts and two products; names longer and shorter than their atoms.
  t.network =
      "\tupt\tGlucose\tCO2\tP\tX\n\t\t#abc\t#defgh\t#abcdefg\t#h\n"
      "\tv\tA\t\tLongName\n\t\t#abcdef\t\t#abcdef\n";
  // upt pads both ways: Glucose (7 characters) widens #abc, while #abcdefg (8) widens P. v ends
  // its name line in "LongName," and its atom line in "#abcdef ;" because the name is the longer.
  EXPECT_EQ(str(ZOVU2ZOD().convertToFLXEquations(t.data().network())),
            "      upt := Glucose + CO2    > P        + X ,\n"
            "             #abc    + #defgh > #abcdefg + #h;\n"
            "      v := A       > LongName,\n"
            "           #abcdef > #abcdef ;\n");
}

TEST(ZovuSections, FormulasConstraintsAndInequalities) {
  FtblText t;
  // Lower-case c and f are read as C and F, and the D flux r2 gets no constraint.
  t.netFluxes = "\t\tr1\tc\t2500000\n\t\tr2\tD\n\t\tr3\tC\t0.00001\n\t\tr4\tf\t1\n";
  // Factors of 1 and -1 are written as a bare sign and all others as "factor * name"; 2.5r3,
  // written without a star, is read as factor 2.5.
  t.netEqualities =
      "\t\t0\tr1-r2-2*r3+0.5*r4\n"
      "\t\t-1.5\t3*r1\n"
      "\t\t0.1234567\tr2+2.5r3+0.00001*r4\n"
      "\t\t0\tr1+0*r2\n";
  t.xchFluxes = "\t\tr1\tC\t0.1\n\t\tr2\tF\t0.2\n";
  // A zero factor on the first term is still written, here as "0 * r1".
  t.xchEqualities = "\t\t0\t0*r1-r2\n";
  t.netInequalities = "\t\t5\t<=\tr1\n\t\t10\t>=\tr1+r2\n\t\t0.000001\t<=\tr3\n";
  t.xchInequalities = "\t\t1\t>=\t0.5*r2\n";
  const FTBLData d = t.data();
  const ZOVU2ZOD z;
  // Values and factors here are plain decimals: 2500000, 0.00001. A factor 0
  // on a later term keeps its "+", so that it does not run into the name
  // before it once the blanks are gone.
  EXPECT_EQ(str(z.convertToFLXNetFluxesConstraints(d.independentFluxes().independentNetFluxes(),
                                                   d.equalities().netEqualities())),
            "         r1 = 2500000;\n"
            "         r3 = 0.00001;\n"
            "         r1-r2-2 * r3+0.5 * r4 = 0;\n"
            "         3 * r1 = -1.5;\n"
            "         r2+2.5 * r3+0.00001 * r4 = 0.1234567;\n"
            "         r1+0 * r2 = 0;\n");
  // Only the C row r1 is constrained; the F row r2 is not.
  EXPECT_EQ(str(z.convertToFLXXchFluxesConstraints(d.independentFluxes().independentXchFluxes(),
                                                   d.equalities().xchEqualities())),
            "         r1 = 0.1;\n"
            "         0 * r1-r2 = 0;\n");
  // COMP "<=" holds the formula at least the value, ">=" at most.
  EXPECT_EQ(str(z.convertToFLXNetFluxesInequalities(d.inequalities().netInequalities())),
            "         r1 >= 5;\n"
            "         r1+r2 <= 10;\n"
            "         r3 >= 0.000001;\n");
  EXPECT_EQ(str(z.convertToFLXXchFluxesInequalities(d.inequalities().xchInequalities())),
            "         0.5 * r2 <= 1;\n");
}

TEST(ZovuSections, FreeFluxesAndMeasurements) {
  FtblText t;
  // F and f rows go to FREE, while D and C rows do not. A row without bounds gets no bracket, the
  // step cell #40 is copied as written, an empty weight gives (1), and values use the default
  // format with exponents.
  t.netFluxes =
      "\t\tr1\tF\t10\t\t0\t0.5\t20\n"
      "\t\tr2\tf\t0.1234567\t0.25\t0\t#40\t20\n"
      "\t\tr3\tF\t1\t0.5\n"
      "\t\tr4\tD\n"
      "\t\tr5\tC\t3\n"
      "\t\tr6\tF\t2500000\t\t-1e-05\t0.00002\t1e+07\n";
  // The lower-case c row r2 is constrained, so it is not free.
  t.xchFluxes = "\t\tr1\tF\t0.00001\n\t\tr2\tc\t0\n";
  t.fluxMeasurements = "\tr1\t10\t0.00002\n\tr2\t2500000\t0.5\n";
  const FTBLData d = t.data();
  const ZOVU2ZOD z;
  EXPECT_EQ(str(z.convertToFLXNetFluxesFree(d.independentFluxes().independentNetFluxes())),
            "         r1__NET := r1 = 10[0 : 0.5 : 20] (1);\n"
            "         r2__NET := r2 = 0.1234567[0 : #40 : 20] (0.25);\n"
            "         r3__NET := r3 = 1 (0.5);\n"
            "         r6__NET := r6 = 2.5e+06[-1e-05 : 2e-05 : 1e+07] (1);\n");
  EXPECT_EQ(str(z.convertToFLXXchFluxesFree(d.independentFluxes().independentXchFluxes())),
            "         r1__XCH := r1 = 1e-05 (1);\n");
  // Each measurement is written as value+-deviation, both in the default format.
  EXPECT_EQ(str(z.convertToFLXNetFluxesFluxMeaserments(d.fluxMeasurements())),
            "         r1 = 10+-2e-05;\n"
            "         r2 = 2.5e+06+-0.5;\n");
}
