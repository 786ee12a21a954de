// The checks of the network and of the flux constraints on the clean model of
// tests/data/chkftbl, changed one cell at a time: one case per code that a
// file with clean syntax can reach, each with its exact lines. A finding ends
// the run after its own pass, so each case shows only the lines of one pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/chkftbl/chkftbl_testutil.h"

using chktest::check;
using chktest::cleanModel;
using chktest::mutate;
using chktest::Replacement;

namespace {

// Checks the network and flux-constraint passes by applying cell replacements to the clean model
// and requiring one pass's exact error lines. Every case expects result 0 and no warning, and
// runCases checks all three fields. The last test combines faults in several places and shows that
// the first pass with a finding is the last pass that runs, so faults in later sections stay
// silent.
struct Case {
  const char* what;
  std::vector<Replacement> changes;
  std::string errors;
};

// Result 0 and empty warnings are fixed here, so this table suits only cases that produce at least
// one error line.
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const std::string text = mutate(cleanModel(), c.changes);
    const chktest::Report r = check(text);
    EXPECT_EQ(r.result, 0) << c.what;
    EXPECT_EQ(r.errors, c.errors) << c.what;
    EXPECT_EQ(r.warnings, "") << c.what;
  }
}

// In the CON_0105 case, pdh is the first flux to use Ace, and it fixes Ace at one atom. The error
// is therefore reported at flux #8 (out_ace), which gives Ace two atoms. In the CON_0112 case,
// #fedbaa repeats a and drops c. The repeat line comes first, then the balance line for the same
// flux. The lines are matched byte for byte, including the spacing of "::Error" versus ":: Error".
TEST(ChkftblNetwork, OneCodePerChangedCell) {
  const std::vector<Case> cases = {
      {"CON_0105: Ace enters with one atom (pdh), out_ace gives it two",
       {{"\tpdh\tPyr\t\tAcCoA\tCO2\n", "\tpdh\tPyr\t\tAcCoA\tAce\n"}},
       "CON_0105:NETWORK:FLUX_NAME#8.ATOMS:PRODUCT_1: Error occured in flux out_ace. Atom number "
       "of Ace is incorrect, because equal named metabolites must have the same number of "
       "atoms.\n"},
      {"CON_0112: a repeated atom; its atoms still count in the balance",
       {{"#fedbac", "#fedbaa"}},
       "CON_0112:NETWORK:FLUX_NAME#5.ATOMS:PRODUCT_1: Error occured in flux cs. The atom entry of "
       "Cit contains two or more equal named atoms.\n"
       "CON_0114:NETWORK:FLUX_NAME#5::Error occured in flux cs. Educt and product atoms are "
       "unbalanced.\n"},
      {"CON_0114: pdh loses atom c",
       {{"\t\t#abc\t\t#bc\t#a", "\t\t#abc\t\t#bd\t#a"}},
       "CON_0114:NETWORK:FLUX_NAME#3::Error occured in flux pdh. Educt and product atoms are "
       "unbalanced.\n"},
      {"CON_0106: the flux name pdh a second time",
       {{"\tco2out\tCO2", "\tpdh\tCO2"}},
       "CON_0106:NETWORK:FLUX_NAME#9.NAMES:FLUX_NAME: Error occured in flux pdh. Flux name pdh "
       "exists allready. Duplicate flux names are not allowed.\n"},
      {"CON_0107 at EDUCT_2: ppc takes up the substrate CO2in beside Pyr",
       {{"\tppc\tPyr\tCO2\t", "\tppc\tPyr\tCO2in\t"}},
       "CON_0107:NETWORK:FLUX_NAME#4:EDUCT_2: Error occured in flux ppc. CO2in is an input "
       "metabolite. An input flux must not have an EDUCT_2 or a PRODUCT_2.\n"},
      {"CON_0107 at PRODUCT_2: pdh takes up the substrate Glc and has two products",
       {{"\tpdh\tPyr\t", "\tpdh\tGlc\t"}},
       "CON_0107:NETWORK:FLUX_NAME#3:PRODUCT_2: Error occured in flux pdh. Glc is an input "
       "metabolite. An input flux must not have an EDUCT_2 or a PRODUCT_2.\n"},
      {"CON_0110 at PRODUCT_2: pdh releases the product CO2ex beside AcCoA",
       {{"\tpdh\tPyr\t\tAcCoA\tCO2\n", "\tpdh\tPyr\t\tAcCoA\tCO2ex\n"}},
       "CON_0110:NETWORK:FLUX_NAME#3:PRODUCT_2: Error occured in flux pdh. CO2ex is an output "
       "metabolite. An output flux must not have an EDUCT_2 or a PRODUCT_2.\n"},
      {"CON_0110 at EDUCT_2: ppc, with two educts, releases the new product OAAex",
       {{"\tppc\tPyr\tCO2\tOAA", "\tppc\tPyr\tCO2\tOAAex"}},
       "CON_0110:NETWORK:FLUX_NAME#4:EDUCT_2: Error occured in flux ppc. OAAex is an output "
       "metabolite. An output flux must not have an EDUCT_2 or a PRODUCT_2.\n"},
      {"CON_0113: co2upt leads from the substrate CO2in straight to the product CO2ex",
       {{"\tco2upt\tCO2in\t\tCO2\t", "\tco2upt\tCO2in\t\tCO2ex\t"}},
       "CON_0113:NETWORK:FLUX_NAME#2:: Error occured in flux co2upt. An input flux must not be an "
       "output flux.\n"},
  };
  // Each case above changes only the network, so its lines all come from the network pass.
  runCases(cases);
}

// CON_0201 is written once per occurrence of an unknown flux in a formula, so xyz named twice
// gives two identical lines. ED_WEIGHT must lie in [0,1] in both NET and XCH rows. FCD C together
// with a range draws CON_0303. The XCH inequality path "INEQUALITY# 1" keeps its space as given.
TEST(ChkftblConstraints, OneCodePerChangedCell) {
  const std::vector<Case> cases = {
      {"CON_0201 in a NET equality",
       {{"\t0\ticd-akgdh", "\t0\ticd-akgdhx"}},
       "CON_0201:EQUALITIES>NET:EQUALITY#1:FORMULA: The flux akgdhx does not occure in NETWORK, "
       "but all fluxes used in Formula must be defined in NETWORK first.\n"},
      {"CON_0201 twice in an XCH equality that names xyz twice",
       {{"cs-0.5*icd", "xyz-0.5*xyz"}},
       "CON_0201:EQUALITIES>XCH:EQUALITY#1:FORMULA: The flux xyz does not occure in NETWORK, but "
       "all fluxes used in Formula must be defined in NETWORK first.\n"
       "CON_0201:EQUALITIES>XCH:EQUALITY#1:FORMULA: The flux xyz does not occure in NETWORK, but "
       "all fluxes used in Formula must be defined in NETWORK first.\n"},
      {"CON_0201 in a NET inequality",
       {{"\t0\t<=\tout_ace", "\t0\t<=\tout_acex"}},
       "CON_0201:INEQUALITIES>NET:INEQUALITY#1:FORMULA: The flux out_acex does not occure in "
       "NETWORK, but all fluxes used in Formula must be defined in NETWORK first.\n"},
      {"CON_0201 in an XCH inequality",
       {{"\t0.9\t>=\tppc", "\t0.9\t>=\tppcx"}},
       "CON_0201:INEQUALITIES>XCH:INEQUALITY# 1:FORMULA: The flux ppcx does not occure in "
       "NETWORK, but all fluxes used in Formula must be defined in NETWORK first.\n"},
      {"CON_0301 in a NET flux row",
       {{"\ticd\tD", "\ticdx\tD"}},
       "CON_0301:FLUXES>NET:NAME#6:NAME: The flux icdx was not defined in NETWORK. Fluxes used in "
       "NAME must be defined in NETWORK first.\n"},
      {"CON_0301 in an XCH flux row",
       {{"\tcs\tC\t0", "\tcsx\tC\t0"}},
       "CON_0301:FLUXES>XCH:NAME#5:NAME: The flux csx was not defined in NETWORK. Fluxes used in "
       "NAME must be defined in NETWORK first.\n"},
      {"CON_0303: a range with FCD C",
       {{"\tco2upt\tF\t0.2", "\tco2upt\tC\t0.2"}},
       "CON_0303:FLUXES>NET:NAME#2:FCD: The entry of FCD must be F, if LOW, INC and UP is "
       "given.\n"},
      {"CON_0305: ED_WEIGHT 1.5 (XCH)",
       {{"\tppc\tf\t0.1\t1", "\tppc\tf\t0.1\t1.5"}},
       "CON_0305:FLUXES>XCH:NAME#4:ED_WEIGHT: Experimental Design Weight must hold "
       "0<=ED_WEIGHT<=1.\n"},
      {"CON_0305: ED_WEIGHT -0.1 (NET)",
       {{"\tppc\tD\t\t1", "\tppc\tD\t\t-0.1"}},
       "CON_0305:FLUXES>NET:NAME#4:ED_WEIGHT: Experimental Design Weight must hold "
       "0<=ED_WEIGHT<=1.\n"},
  };
  // The constraint cases each expect the lines of one pass only, as the network cases did.
  runCases(cases);
}

// Several findings: each test of an entry writes its own line, in the order
// of the tests, and the walk goes on; the first pass with findings is the last
// that runs.
TEST(ChkftblPasses, SeveralFindings) {
  // A row of an unknown flux with FCD C gets its name line and then its range line. A NET flux
  // fault silences the XCH pass, and a network fault silences the equalities. Two substrates into
  // two products give lines at EDUCT_2 and PRODUCT_2, each naming "Glc, CO2in".
  const std::vector<Case> cases = {
      {"two repeated atoms, one on each side: their atoms balance",
       {{"\t\t#abc\t#d\t#abcd", "\t\t#aab\t#d\t#aabd"}},
       "CON_0112:NETWORK:FLUX_NAME#4.ATOMS:EDUCT_1: Error occured in flux ppc. The atom entry of "
       "Pyr contains two or more equal named atoms.\n"
       "CON_0112:NETWORK:FLUX_NAME#4.ATOMS:PRODUCT_1: Error occured in flux ppc. The atom entry "
       "of OAA contains two or more equal named atoms.\n"},
      {"a row of an unknown flux with a range and FCD C: name line, then range line",
       {{"\tco2upt\tF\t0.2", "\tco2uptx\tC\t0.2"}},
       "CON_0301:FLUXES>NET:NAME#2:NAME: The flux co2uptx was not defined in NETWORK. Fluxes used "
       "in NAME must be defined in NETWORK first.\n"
       "CON_0303:FLUXES>NET:NAME#2:FCD: The entry of FCD must be F, if LOW, INC and UP is "
       "given.\n"},
      {"faults in NET and XCH flux rows: only the NET pass reports",
       {{"\tppc\tD\t\t1", "\tppc\tD\t\t-0.1"}, {"\tcs\tC\t0", "\tcsx\tC\t0"}},
       "CON_0305:FLUXES>NET:NAME#4:ED_WEIGHT: Experimental Design Weight must hold "
       "0<=ED_WEIGHT<=1.\n"},
      {"faults in the network and in an equality: only the network pass reports",
       {{"\t\t#abc\t\t#bc\t#a", "\t\t#abc\t\t#bd\t#a"}, {"\t0\ticd-akgdh", "\t0\ticd-akgdhx"}},
       "CON_0114:NETWORK:FLUX_NAME#3::Error occured in flux pdh. Educt and product atoms are "
       "unbalanced.\n"},
      {"two substrates into two products: both lines, naming both substrates",
       {{"\tpdh\tPyr\t\tAcCoA\tCO2\n", "\tpdh\tGlc\tCO2in\tAcCoA\tAcCoA\n"},
        {"\t\t#abc\t\t#bc\t#a\n", "\t\t#abc\t#d\t#bc\t#ad\n"}},
       "CON_0107:NETWORK:FLUX_NAME#3:EDUCT_2: Error occured in flux pdh. Glc, CO2in is an input "
       "metabolite. An input flux must not have an EDUCT_2 or a PRODUCT_2.\n"
       "CON_0107:NETWORK:FLUX_NAME#3:PRODUCT_2: Error occured in flux pdh. Glc, CO2in is an "
       "input metabolite. An input flux must not have an EDUCT_2 or a PRODUCT_2.\n"},
  };
  // The combined cases use the same runCases, so each must still end with result 0 and no warning.
  runCases(cases);
}

}  // namespace
