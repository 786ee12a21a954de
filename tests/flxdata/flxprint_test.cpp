/*
 * Checks the FLX text that printOut writes for single items and for the NETFLUXES and XCHFLUXES
 * sections. It also checks that a printed NETFLUXES section, with its white space removed, parses
 * back to a model that prints the same.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "flxdata/flxcstr.h"
#include "flxdata/flxfflx.h"
#include "flxdata/flxiq.h"
#include "flxdata/flxms.h"
#include "flxdata/flxnflx.h"
#include "flxdata/flxxflx.h"

namespace {

// Parses text as an Item, expects no error, and returns what printOut wrote.
template <class Item>
std::string printed(const char* text) {
  FLXError err;
  const Item item(text, err);
  EXPECT_EQ(std::string(err.errorText().chars()), "") << text;
  std::ostringstream os;
  item.printOut(os);
  return os.str();
}

TEST(FLXPrint, EachItemKind) {
  struct Case {
    std::string (*print)(const char*);
    const char* text;
    const char* out;
  };
  // Printing drops the '*' between factor and flux and writes numbers with six significant digits,
  // so 0.333333333 gives 0.333333 and 1234567 gives 1.23457e+06. It writes a free flux's weight in
  // parentheses after a space and a '#' step count as an integer. An unnamed constraint's derived
  // name has no ';', while unnamed inequalities and measurements keep theirs.
  const Case cases[] = {
      {printed<FLXConstraint>, "c:=2*fa-fb-0.5*fc=0;", "c:=2fa-fb-0.5fc=0;\n"},
      {printed<FLXConstraint>, "c:=-2fa+fb+1.5fc=-3.25;", "c:=-2fa+fb+1.5fc=-3.25;\n"},
      // Unnamed items print their derived names.
      {printed<FLXConstraint>, "fa-fb=0;", "fa-fb=0:=fa-fb=0;\n"},
      {printed<FLXInequality>, "fa<=10;", "fa<=10;:=fa<=10;\n"},
      {printed<FLXInequality>, "i:=fa+fb>=-5;", "i:=fa+fb>=-5;\n"},
      {printed<FLXInequality>, "i:=0.333333333fa<=1234567;", "i:=0.333333fa<=1.23457e+06;\n"},
      {printed<FLXFreeFlux>, "fc=5;", "fc:=fc=5 (1);\n"},
      {printed<FLXFreeFlux>, "f:=fc=5[0:0.5:10](2);", "f:=fc=5[0:0.5:10] (2);\n"},
      {printed<FLXFreeFlux>, "fc=5[0:#20.7:10];", "fc:=fc=5[0:#20:10] (1);\n"},
      {printed<FLXFreeFlux>, "fc=-1.5e-3;", "fc:=fc=-0.0015 (1);\n"},
      {printed<FLXMeasurement>, "m1:=fa=2.5+-0.1;", "m1:=fa=2.5+-0.1;\n"},
      {printed<FLXMeasurement>, "m2:=fa=3;", "m2:=fa=3;\n"},
      {printed<FLXMeasurement>, "fa=3;", "fa=3;:=fa=3;\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.print(c.text), c.out) << c.text;
}

const char* const kNetText =
    "CONSTRAINTS:={c1:=fa-2*fb=0;};"
    "INEQUALITIES:={i1:=fa<=10;i2:=fb>=1;};"
    "FREE:={fa=5[0:1:10];f2:=fb=2[0:#4:8](0.5);};"
    "FLUXMEASUREMENT:={m1:=fa=4+-0.5;};";

// Each nesting level is indented by three more spaces, and each block name stands on its own line
// above its braces.
const char* const kNetPrinted =
    "   NETFLUXES:=\n"
    "   {\n"
    "      CONSTRAINTS:=\n"
    "      {\n"
    "         c1:=fa-2fb=0;\n"
    "      };\n"
    "      INEQUALITIES:=\n"
    "      {\n"
    "         i1:=fa<=10;\n"
    "         i2:=fb>=1;\n"
    "      };\n"
    "      FREE:=\n"
    "      {\n"
    "         fa:=fa=5[0:1:10] (1);\n"
    "         f2:=fb=2[0:#4:8] (0.5);\n"
    "      };\n"
    "      FLUXMEASUREMENT:=\n"
    "      {\n"
    "         m1:=fa=4+-0.5;\n"
    "      };\n"
    "   };\n";

template <class Section>
std::string printedSection(const Section& s) {
  std::ostringstream os;
  s.printOut(os);
  return os.str();
}

// The printed form without its white space, as a reader would pass it back:
// the text between the section's outer braces.
std::string sectionBody(const std::string& printed) {
  std::string compact;
  for (char c : printed)
    if (c != ' ' && c != '\n') compact += c;
  const size_t open = compact.find('{');
  return compact.substr(open + 1, compact.size() - open - 3);
}

TEST(FLXPrint, NetFluxesSectionAndItsRoundTrip) {
  FLXError err;
  const FLXNetFluxes net(kNetText, err);
  ASSERT_EQ(std::string(err.errorText().chars()), "");
  EXPECT_EQ(printedSection(net), kNetPrinted);

  // Parsing the printed body again must print identically, so printing and parsing agree on every
  // item form used here.
  const FLXNetFluxes again(sectionBody(kNetPrinted).c_str(), err);
  EXPECT_EQ(std::string(err.errorText().chars()), "");
  EXPECT_EQ(printedSection(again), kNetPrinted);
}

TEST(FLXPrint, XchFluxesSectionAndEmptySections) {
  FLXError err;
  const FLXXchFluxes xch("CONSTRAINTS:={x1:=fa-fb=0;};INEQUALITIES:={};FREE:={fa=0.1;};", err);
  ASSERT_EQ(std::string(err.errorText().chars()), "");
  // An empty sub-block still prints its name and braces, and the exchange section has no
  // FLUXMEASUREMENT sub-block.
  EXPECT_EQ(printedSection(xch),
            "   XCHFLUXES:=\n"
            "   {\n"
            "      CONSTRAINTS:=\n"
            "      {\n"
            "         x1:=fa-fb=0;\n"
            "      };\n"
            "      INEQUALITIES:=\n"
            "      {\n"
            "      };\n"
            "      FREE:=\n"
            "      {\n"
            "         fa:=fa=0.1 (1);\n"
            "      };\n"
            "   };\n");
  // A default-constructed NETFLUXES section prints all four sub-blocks empty.
  EXPECT_EQ(printedSection(FLXNetFluxes()),
            "   NETFLUXES:=\n   {\n"
            "      CONSTRAINTS:=\n      {\n      };\n"
            "      INEQUALITIES:=\n      {\n      };\n"
            "      FREE:=\n      {\n      };\n"
            "      FLUXMEASUREMENT:=\n      {\n      };\n"
            "   };\n");
}

}  // namespace
