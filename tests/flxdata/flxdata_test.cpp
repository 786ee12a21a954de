// The FLX model frame and its PROJECT, EQUATIONS and OPTIONS sections.
#include "flxdata/flxdata.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "flxdata/flxeq.h"
#include "flxdata/flxeqs.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxopt.h"
#include "flxdata/flxproj.h"
#include "tests/flxdata/flxtestutil.h"

namespace {

using flxtest::errorOf;
using flxtest::printed;
using flxtest::str;

// Each constant is one complete section with its closing "};". kWhole wraps all six in "{" ...
// "};", a frame that parses without error.
const std::string kProject = "PROJECT:={NAME=test;};";
const std::string kEquations = "EQUATIONS:={v1:=A>B,ab>ba;};";
const std::string kNet =
    "NETFLUXES:={CONSTRAINTS:={};INEQUALITIES:={};FREE:={};FLUXMEASUREMENT:={};};";
const std::string kXch = "XCHFLUXES:={CONSTRAINTS:={};INEQUALITIES:={};FREE:={};};";
const std::string kPools = "POOLS:={A:={};B:={};};";
const std::string kOptions = "OPTIONS:={COMBINED_EDUCTS=0;};";
const std::string kWhole = "{" + kProject + kEquations + kNet + kXch + kPools + kOptions + "};";

// Sections may come in any order; identical printouts show that the dump writes them in one fixed
// order, whatever the input order.
TEST(FLXData, SectionsInAnyOrder) {
  const std::string reordered =
      "{" + kOptions + kProject + kPools + kXch + kEquations + kNet + "};";
  std::string dumps[2];
  const std::string texts[2] = {kWhole, reordered};
  for (int i = 0; i < 2; ++i) {
    FLXError err;
    const FLXData data(String(texts[i].c_str()), err);
    ASSERT_TRUE(!err) << str(err.errorText());
    EXPECT_EQ(str(data.project().name()), "test");
    EXPECT_EQ(data.equations().noOfEquations(), 1);
    EXPECT_EQ(data.pools().noOfMetabolites(), 2);
    EXPECT_EQ(data.options().combinedEducts(), 0);
    dumps[i] = printed(data);
  }
  EXPECT_EQ(dumps[0], dumps[1]);
}

// Empty sections are accepted. The printout still lists every project field and every option, with
// the defaults COMBINED_EDUCTS 1, CALC_UNMARKED_INPUT_ISO 1, MATLAB_FOR_FLUX_EQ_CONSTR_MATR 0 and
// ALPHA_SET_TO_ONE 0.
TEST(FLXData, EmptySections) {
  const std::string text = "{PROJECT:={};EQUATIONS:={};" + kNet + kXch + "POOLS:={};OPTIONS:={};};";
  FLXError err;
  const FLXData data(String(text.c_str()), err);
  ASSERT_TRUE(!err) << str(err.errorText());
  EXPECT_EQ(data.equations().noOfEquations(), 0);
  EXPECT_EQ(data.pools().noOfMetabolites(), 0);
  EXPECT_EQ(data.options().calcUnmarkedInputIso(), 1);
  EXPECT_EQ(printed(data),
            "{\n"
            "PROJECT :=\n   {\n   NAME = ;\n   VERSION = ;\n   FORMAT = ;\n   DATE = ;\n"
            "   COMMENT = ;\n   };\n"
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
            "OPTIONS :=\n   {\n   COMBINED_EDUCTS = 1;\n   CALC_UNMARKED_INPUT_ISO = 1;\n"
            "   MATLAB_FOR_FLUX_EQ_CONSTR_MATR = 0;\n   ALPHA_SET_TO_ONE = 0;\n   };\n"
            "};\n");
}

TEST(FLXData, DefaultModelPrintout) {
  EXPECT_EQ(printed(FLXProject()),
            "PROJECT :=\n   {\n   NAME = ;\n   VERSION = ;\n   FORMAT = ;\n"
            "   DATE = ;\n   COMMENT = ;\n   };\n");
  // A default-built FLXData holds the same option defaults as an empty OPTIONS block.
  const FLXData empty;
  EXPECT_EQ(empty.equations().noOfEquations(), 0);
  EXPECT_EQ(empty.pools().noOfMetabolites(), 0);
  EXPECT_EQ(empty.options().combinedEducts(), 1);
}

// Each case makes one change to kWhole. Faults of the outer frame are reported under "GENERAL:",
// faults of a section header under the section's name, and faults deeper inside under the inner
// parser's own prefix only.
TEST(FLXData, FrameErrors) {
  // Removes the first occurrence of one whole section from kWhole.
  auto without = [](const std::string& part) {
    std::string t = kWhole;
    t.erase(t.find(part), part.size());
    return t;
  };
  // Starting at index 1 with length size - 3 drops the leading '{' and the final "};": for a text
  // of N characters this keeps indices 1 to N - 3.
  const std::string body = kWhole.substr(1, kWhole.size() - 3);  // without "{" and "};"
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "GENERAL: '{' missing"},
      {"{}", "GENERAL: 'PROJECT' missing"},
      {body, "GENERAL: '{' missing"},
      {without(kPools), "GENERAL: 'POOLS' missing"},
      {without(kOptions), "GENERAL: 'OPTIONS' missing"},
      // the text stops right after the last section's own "};": accepted
      {"{" + body, ""},
      {"{" + body + "}", "GENERAL: '}' missing"},
      {"{" + body + "}}", "GENERAL: ';' missing"},
      {"{" + body + "};", ""},
      {"{PROJECT={NAME=x;};" + body.substr(kProject.size()) + "};", "PROJECT: ':=' missing"},
      {"{PROJECT:=NAME=x;;" + body.substr(kProject.size()) + "};", "PROJECT: '{' missing"},
      {"{PROJECT:={NAME=x;}" + body.substr(kProject.size()) + "};", "PROJECT: ';' missing"},
      {"{" + body.substr(0, body.size() - kOptions.size()) + "OPTIONS:={COMBINED_EDUCTS=1;",
       "OPTIONS: '}' missing"},
      // faults inside a section stand without further context
      {"{" + kProject + "EQUATIONS:={v1:=A>B;};" +
           body.substr(kProject.size() + kEquations.size()) + "};",
       "EQUATION #1: ',' missing"},
      {"{" + body.substr(0, body.size() - kOptions.size() - kPools.size()) +
           "POOLS:={A:={SIMULATION:={SIZE=1;};};};" + kOptions + "};",
       ": METABOLITE: A: SIMULATION: SIZE: ':=' missing"},
      {"{" + body.substr(0, body.size() - kOptions.size()) + "OPTIONS:={ALPHA_SET_TO_ONE:1;};};",
       "OPTIONS:ALPHA_SET_TO_ONE: '=' missing"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf<FLXData>(c.text), c.error) << c.text;
}

// The parse stops at the fault in POOLS. PROJECT and EQUATIONS, read earlier, keep their values.
// OPTIONS, which follows, is never read, so COMBINED_EDUCTS keeps its default of 1 rather than the
// 0 that kOptions sets.
TEST(FLXData, SectionsBeforeAFaultKeepTheirValues) {
  const std::string text =
      "{" + kProject + kEquations + kNet + kXch + "POOLS:={A:={};B:=x{};};" + kOptions + "};";
  FLXError err;
  const FLXData data(String(text.c_str()), err);
  EXPECT_EQ(str(err.errorText()), ": METABOLITE: B: '{' missing");
  EXPECT_EQ(str(data.project().name()), "test");
  EXPECT_EQ(data.equations().noOfEquations(), 1);
  EXPECT_EQ(data.options().combinedEducts(), 1);  // never read
}

// Keys may come in any order and unknown keys are skipped. With a duplicate key the first one
// wins. A value runs to the next ';', so it may contain '=' or a key word:
// "COMMENT=NAME=x;NAME=y;" gives comment "NAME=x" and name "y".
TEST(FLXProject, Forms) {
  const struct {
    const char* block;
    const char* name;
    const char* version;
    const char* format;
    const char* date;
    const char* comment;
  } cases[] = {
      {"NAME=test;DATE=2001;", "test", "", "", "2001", ""},
      {"", "", "", "", "", ""},
      {"COMMENT=a=b;FORMAT=x;VERSION=1.0;NAME=n;", "n", "1.0", "x", "", "a=b"},
      {"NAME=;", "", "", "", "", ""},
      {"NAME=first;NAME=second;", "first", "", "", "", ""},
      // a key word inside a value is no entry of its own
      {"NAME=DATEBOOK;DATE=2001;", "DATEBOOK", "", "", "2001", ""},
      {"COMMENT=NAME=x;NAME=y;", "y", "", "", "", "NAME=x"},
      {"FOO=1;NAME=z;", "z", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.block);
    FLXError err;
    const FLXProject p(String(c.block), err);
    ASSERT_TRUE(!err) << str(err.errorText());
    EXPECT_EQ(str(p.name()), c.name);
    EXPECT_EQ(str(p.version()), c.version);
    EXPECT_EQ(str(p.format()), c.format);
    EXPECT_EQ(str(p.date()), c.date);
    EXPECT_EQ(str(p.comment()), c.comment);
  }
}

// Errors name the section and the key, as "PROJECT:NAME". The printout always writes the five
// fields in one fixed order.
TEST(FLXProject, ErrorsAndPrintout) {
  EXPECT_EQ(errorOf<FLXProject>("NAME;"), "PROJECT:NAME: '=' missing");
  EXPECT_EQ(errorOf<FLXProject>("NAME=x"), "PROJECT:NAME: ';' missing");
  EXPECT_EQ(errorOf<FLXProject>("NAME=x;VERSION"), "PROJECT:VERSION: '=' missing");
  EXPECT_EQ(errorOf<FLXProject>("COMMENT=c;DATE=2001"), "PROJECT:DATE: ';' missing");

  FLXError err;
  const FLXProject p(String("NAME=test;VERSION=2;FORMAT=flx;DATE=2001;COMMENT=none;"), err);
  ASSERT_TRUE(!err);
  const std::string out = printed(p);
  EXPECT_EQ(out,
            "PROJECT :=\n"
            "   {\n"
            "   NAME = test;\n"
            "   VERSION = 2;\n"
            "   FORMAT = flx;\n"
            "   DATE = 2001;\n"
            "   COMMENT = none;\n"
            "   };\n");
}

// An equation is "name:=educts>products,educt atoms>product atoms;" with '+' between the list
// items. eductNamesContains counts occurrences rather than answering yes or no, as "A+A" shows
// with 2.
TEST(FLXEquation, ThreeParts) {
  FLXError err;
  const FLXEquation eq(String("upt:=A+B>C,x+y>z;"), err);
  ASSERT_TRUE(!err) << str(err.errorText());
  EXPECT_EQ(str(eq.equationName()), "upt");
  ASSERT_EQ(eq.noOfEductNames(), 2);
  EXPECT_EQ(str(eq.eductName(0)), "A");
  EXPECT_EQ(str(eq.eductName(1)), "B");
  ASSERT_EQ(eq.noOfProductNames(), 1);
  EXPECT_EQ(str(eq.productName(0)), "C");
  ASSERT_EQ(eq.noOfEductAtoms(), 2);
  EXPECT_EQ(str(eq.eductAtom(0)), "x");
  EXPECT_EQ(str(eq.eductAtom(1)), "y");
  ASSERT_EQ(eq.noOfProductAtoms(), 1);
  EXPECT_EQ(str(eq.productAtom(0)), "z");
  EXPECT_EQ(eq.eductNamesContains(String("A")), 1);
  EXPECT_EQ(eq.eductNamesContains(String("C")), 0);
  EXPECT_EQ(eq.productNamesContains(String("C")), 1);
  EXPECT_EQ(printed(eq), "upt:=A+B>C,x+y>z;\n");

  const FLXEquation twice(String("d:=A+A>B,ab+cd>abcd;"), err);
  ASSERT_TRUE(!err);
  EXPECT_EQ(twice.eductNamesContains(String("A")), 2);
}

// A list that ends in '+' is reported once for each list that has it, and the parse goes on, so
// several errors can pile up. Each side needs exactly one atom string per metabolite.
TEST(FLXEquation, ErrorTexts) {
  const struct {
    const char* item;
    const char* error;
  } cases[] = {
      {"upt=A>B,a>b;", ": ':=' missing"},
      {"upt:=A,a;", ": '>' missing"},
      {"upt:=A>B;", ": ',' missing"},
      {"upt:=A>B,a;", ": '>' missing"},
      {"upt:=A>B,a>b", ": ';' missing"},
      // a list that ends with "+" reports, and the parse goes on
      {"upt:=A+>B,a+>b;", ":'+' last sign:'+' last sign"},
      {"upt:=A+>B;", ": ',' missing:'+' last sign"},
      // one atom string per pool on each side
      {"upt:=A+B>C,ab>c;", ": number of atom strings differs from number of metabolites"},
      {"upt:=A>C,a>c+d;", ": number of atom strings differs from number of metabolites"},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf<FLXEquation>(c.item), c.error) << c.item;
}

// The list stops at the first faulty equation, numbered from 1, and keeps the ones before it: v3
// fails, so v4 is never read and only two remain. Text after the last ';' that forms no item
// ("rest") is dropped without an error, and an empty product side ("out:=B>,ab>;") is allowed.
TEST(FLXEquations, ListAndErrors) {
  FLXError err;
  const FLXEquations eqs(String("v1:=A>B,a>a;v2:=B>C,a>a;v3:=C>D;v4:=D>E,a>a;"), err);
  EXPECT_EQ(str(err.errorText()), "EQUATION #3: ',' missing");
  ASSERT_EQ(eqs.noOfEquations(), 2);
  EXPECT_EQ(str(eqs.equation(1).equationName()), "v2");

  FLXError ok;
  const FLXEquations two(String("v1:=A>B,a>a;out:=B>,ab>;rest"), ok);
  ASSERT_TRUE(!ok) << str(ok.errorText());
  EXPECT_EQ(printed(two),
            "   EQUATIONS:=\n"
            "   {\n"
            "      v1:=A>B,a>a;\n"
            "      out:=B>,ab>;\n"
            "   };\n");
  // An empty text gives an empty list without an error.
  EXPECT_EQ(FLXEquations(String(""), ok).noOfEquations(), 0);
  EXPECT_EQ(errorOf<FLXEquations>("v1:=A+>B,a>a;"), "EQUATION #1:'+' last sign");
}

// Defaults are 1, 1, 0, 0, and unknown keys are ignored. A value other than exactly 0 or 1
// followed by ';' reports an error and ends the block: options read before it keep their values,
// while later ones keep their defaults (ALPHA_SET_TO_ONE stays 0 after COMBINED_EDUCTS=2).
TEST(FLXOptions, Forms) {
  const struct {
    const char* block;
    long combined, calc, matlab, alpha;
    const char* error;
  } cases[] = {
      {"", 1, 1, 0, 0, ""},
      {"COMBINED_EDUCTS=0;", 0, 1, 0, 0, ""},
      {"FOO=1;", 1, 1, 0, 0, ""},
      {"CALC_UNMARKED_INPUT_ISO=0;MATLAB_FOR_FLUX_EQ_CONSTR_MATR=1;", 1, 0, 1, 0, ""},
      {"ALPHA_SET_TO_ONE=1;COMBINED_EDUCTS=0;XY=7;", 0, 1, 0, 1, ""},
      // the value is read from the option's own entry only
      {"COMBINED_EDUCTS=2;ALPHA_SET_TO_ONE=1;", 1, 1, 0, 0,
       "OPTIONS:COMBINED_EDUCTS: missing 0 or 1 and/or ;"},
      {"COMBINED_EDUCTS=1.0;", 1, 1, 0, 0, "OPTIONS:COMBINED_EDUCTS: missing 0 or 1 and/or ;"},
      {"COMBINED_EDUCTS=;ALPHA_SET_TO_ONE=0;", 1, 1, 0, 0,
       "OPTIONS:COMBINED_EDUCTS: missing 0 or 1 and/or ;"},
      {"MATLAB_FOR_FLUX_EQ_CONSTR_MATR=1", 1, 1, 0, 0,
       "OPTIONS:MATLAB_FOR_FLUX_EQ_CONSTR_MATR: missing 0 or 1 and/or ;"},
      {"COMBINED_EDUCTS:1;", 1, 1, 0, 0, "OPTIONS:COMBINED_EDUCTS: '=' missing"},
      {"COMBINED_EDUCTS=0;CALC_UNMARKED_INPUT_ISO;", 0, 1, 0, 0,
       "OPTIONS:CALC_UNMARKED_INPUT_ISO: '=' missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.block);
    FLXError err;
    // Standard output is captured so that the debug line printed for ALPHA_SET_TO_ONE does not
    // reach the test log.
    testing::internal::CaptureStdout();
    const FLXOptions o(String(c.block), err);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(str(err.errorText()), c.error);
    EXPECT_EQ(o.combinedEducts(), c.combined);
    EXPECT_EQ(o.calcUnmarkedInputIso(), c.calc);
    EXPECT_EQ(o.matlabForFluxEqConstrMatr(), c.matlab);
    EXPECT_EQ(o.alphaSetToOne(), c.alpha);
  }
}

// The MATLAB option of a whole text, read as the model reads it but without
// the line of ALPHA_SET_TO_ONE; 0 when it cannot be read.
TEST(FLXOptions, TheMatlabOptionOfAWholeText) {
  // matlabOptionOf returns 0 when the section is missing, the value is not 0 or 1, or the text is
  // empty. A well-formed OPTIONS section counts even when the outer frame is unclosed, but an
  // extra '}' after it gives 0.
  const std::string head = "{PROJECT:={};EQUATIONS:={};";
  const struct {
    std::string text;
    long matlab;
  } cases[] = {
      {head + "OPTIONS:={MATLAB_FOR_FLUX_EQ_CONSTR_MATR=1;ALPHA_SET_TO_ONE=1;};};", 1},
      {head + "OPTIONS:={ALPHA_SET_TO_ONE=1;MATLAB_FOR_FLUX_EQ_CONSTR_MATR=0;};};", 0},
      {head + "OPTIONS:={};};", 0},
      {head + "};", 0},
      {head + "OPTIONS:={MATLAB_FOR_FLUX_EQ_CONSTR_MATR=2;};};", 0},
      // The section alone counts, not the frame around it.
      {head + "OPTIONS:={MATLAB_FOR_FLUX_EQ_CONSTR_MATR=1;};", 1},
      {head + "OPTIONS:={MATLAB_FOR_FLUX_EQ_CONSTR_MATR=1;}};", 0},
      {"", 0},
  };
  // The output must stay empty: unlike the FLXOptions constructor, this call prints no debug line,
  // even when ALPHA_SET_TO_ONE=1 is present.
  for (const auto& c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(FLXData::matlabOptionOf(String(c.text.c_str())), c.matlab) << c.text;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.text;
  }
}

// The debug line appears only when ALPHA_SET_TO_ONE is in the block. setDefaultOptions resets
// values that were read, so COMBINED_EDUCTS goes from 0 back to 1.
TEST(FLXOptions, DebugLineAndPrintout) {
  FLXError err;
  testing::internal::CaptureStdout();
  const FLXOptions o(String("ALPHA_SET_TO_ONE=1;CALC_UNMARKED_INPUT_ISO=0;"), err);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "DEBUG: FLXOptions::FLXOptions(String, err): _alphaSetToOne: 1\n");
  ASSERT_TRUE(!err);
  EXPECT_EQ(printed(o),
            "OPTIONS :=\n"
            "   {\n"
            "   COMBINED_EDUCTS = 1;\n"
            "   CALC_UNMARKED_INPUT_ISO = 0;\n"
            "   MATLAB_FOR_FLUX_EQ_CONSTR_MATR = 0;\n"
            "   ALPHA_SET_TO_ONE = 1;\n"
            "   };\n");
  // no line when the option is absent
  testing::internal::CaptureStdout();
  FLXOptions quiet(String("COMBINED_EDUCTS=0;"), err);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  quiet.setDefaultOptions();
  EXPECT_EQ(quiet.combinedEducts(), 1);
}

// EXPECT_DEATH matches a regular expression, so the parentheses of the assertion text are escaped.
// Both objects are empty, so index 0 and index 1 are each outside the list.
TEST(FLXDataDeathTest, IndexOutOfRange) {
  EXPECT_DEATH(FLXEquations().equation(0),
               "Assertion `i >= 0 && i < static_cast<int>\\(_equations.size\\(\\)\\)' failed");
  EXPECT_DEATH(FLXEquation().eductName(1),
               "Assertion `i >= 0 && i < list.noOfStrings\\(\\)' failed");
}

}  // namespace
