// The published E. coli model (read where it lies, skipped when absent)
// passes every check of the checker.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "chkftbl/chkftbl.h"
#include "tests/chkftbl/chkftbl_testutil.h"
#include "tests/misc/ecolidir.h"

using chktest::str;

namespace {

class ChkftblEcoli : public ::testing::TestWithParam<const char*> {};

TEST_P(ChkftblEcoli, PassesEveryCheck) {
  const std::string path = fluxtest::ecoliFile(GetParam());
  if (!std::ifstream(path).good()) GTEST_SKIP() << fluxtest::ecoliAbsent(path);

  CHKFTBL checker(String(chktest::cleanedText(path).c_str()));
  EXPECT_EQ(checker.check_all(), 1);
  EXPECT_EQ(str(checker.errorMessages()), "");
  EXPECT_EQ(str(checker.warningMessages()), "");
  // 102 reactions; 48 inner, 11 input and 36 output metabolites.
  EXPECT_EQ(checker.fluxes().size(), 102u);
  EXPECT_EQ(checker.metabolites().size(), 95u);
  EXPECT_EQ(checker.inputMetabolites().size(), 11u);
  EXPECT_EQ(checker.outputMetabolites().size(), 36u);
  EXPECT_EQ(checker.metabolites().at("SubsPhe"), 9);
  EXPECT_EQ(checker.inputMetabolites().at("SubsGlc"), 6);
  // The lists of passes 2 to 4 (r99 is the 98th reaction and the last name),
  // then, without peak measurements, the heading of pass 16 alone.
  const std::string debug = str(checker.debugInformation());
  EXPECT_EQ(debug.rfind("input metabolites: \n  [SubsAla, 3]\n", 0), 0u);
  EXPECT_EQ(debug.substr(debug.size() - 32), "\n  [r99, 98]\npeak measurements:\n");
}

INSTANTIATE_TEST_SUITE_P(BothPoints, ChkftblEcoli,
                         ::testing::Values("ecoli.ftbl", "ecoli_start.ftbl"));

}  // namespace
