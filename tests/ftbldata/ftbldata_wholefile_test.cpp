// Whole FTBL files through the syntax layer: FTBLReader, the cell matrix and
// the block model, and the ftblcheck program that prints their report. The
// malformed files each change one thing of whole_clean.ftbl. The sanitizer
// build runs these tests like every other, so the large inputs here (a very
// wide file, a one-megabyte cell) also show that nothing reads out of range.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "ftbldata/ftbldata.h"
#include "ftbldata/ftblreader.h"
#include "tests/ftbldata/ftbltestutil.h"
#include "tests/misc/testutil.h"

using ftbltest::str;

namespace {

std::string fixture(const std::string& name) {
  return std::string(FLUX_TEST_DATA_DIR) + "/ftbldata/" + name;
}

FTBLData readModel(const std::string& path) {
  FTBLReader reader(String(path.c_str()));
  return FTBLData(reader.read());
}

const char* const allMissing =
    "SYN_0001::::Block NETWORK can not be found.\n"
    "SYN_0002::::Block FLUXES can not be found.\n"
    "SYN_0003::::Block INEQUALITIES can not be found.\n"
    "SYN_0004::::Block EQUALITIES can not be found.\n"
    "SYN_0005::::Block LABEL_INPUT can not be found.\n"
    "SYN_0006::::Block FLUX_MEASUREMENTS can not be found.\n"
    "SYN_0007::::Block LABEL_MEASUREMENTS can not be found.\n"
    "SYN_0008::::Block PEAK_MEASUREMENTS can not be found.\n"
    "SYN_0009::::Block MASS_SPECTROMETRY can not be found.\n"
    "SYN_0010::::Block OPTIONS can not be found.\n"
    "SYN_0011::::Block PROJECT can not be found.\n";

// A fresh directory for the files a test writes, removed with them.
class FTBLWholeFileTest : public fluxtest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    dir = _dir.string();
  }
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The standard output of ftblcheck on a file, and its exit status.
  std::string runCheck(const std::string& path, int& status) {
    const std::string out = dir + "/ftblcheck.out";
    const std::string command =
        std::string("'") + FTBLCHECK_PROGRAM + "' '" + path + "' > '" + out + "' 2>&1";
    const int rc = std::system(command.c_str());
    status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream in(out, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string dir;
};

// The clean model: no line at all, every block at its line of the cleaned
// text (comment and blank lines removed), and what each block read.
TEST(FTBLWholeFile, CleanModelUsesEveryBlock) {
  const FTBLData d = readModel(fixture("whole_clean.ftbl"));
  EXPECT_EQ(str(d.errorMessages()), "");
  EXPECT_EQ(str(d.warningMessages()), "");

  struct Case {
    const char* block;
    int index, length, expectedIndex, expectedLength;
  } cases[] = {
      {"PROJECT", d.project().blockIndex(), d.project().blockLength(), 1, 3},
      {"NETWORK", d.network().blockIndex(), d.network().blockLength(), 4, 12},
      {"FLUXES", d.independentFluxes().blockIndex(), d.independentFluxes().blockLength(), 16, 15},
      {"FLUXES>NET", d.independentFluxes().independentNetFluxes().blockIndex(),
       d.independentFluxes().independentNetFluxes().blockLength(), 17, 7},
      {"FLUXES>XCH", d.independentFluxes().independentXchFluxes().blockIndex(),
       d.independentFluxes().independentXchFluxes().blockLength(), 24, 7},
      {"EQUALITIES", d.equalities().blockIndex(), d.equalities().blockLength(), 31, 6},
      {"INEQUALITIES", d.inequalities().blockIndex(), d.inequalities().blockLength(), 37, 6},
      {"LABEL_INPUT", d.labelInput().blockIndex(), d.labelInput().blockLength(), 43, 4},
      {"FLUX_MEASUREMENTS", d.fluxMeasurements().blockIndex(), d.fluxMeasurements().blockLength(),
       47, 3},
      {"LABEL_MEASUREMENTS", d.labelMeasurements().blockIndex(),
       d.labelMeasurements().blockLength(), 50, 4},
      {"PEAK_MEASUREMENTS", d.peakMeasurements().blockIndex(), d.peakMeasurements().blockLength(),
       54, 3},
      {"MASS_SPECTROMETRY", d.massSpectrometry().blockIndex(), d.massSpectrometry().blockLength(),
       57, 5},
      // The last block counts the empty row after the final line end.
      {"OPTIONS", d.options().blockIndex(), d.options().blockLength(), 62, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.index, c.expectedIndex) << c.block;
    EXPECT_EQ(c.length, c.expectedLength) << c.block;
  }

  EXPECT_EQ(str(d.project().name()), "whole");
  ASSERT_EQ(d.network().noOfEquations(), 5);
  EXPECT_EQ(str(d.network().equation(1).product(1)), "CO2");
  EXPECT_EQ(str(d.network().equation(3).eductAtom(1)), "#cdef");
  const FTBLIndependentNetFluxes& net = d.independentFluxes().independentNetFluxes();
  ASSERT_EQ(net.noOfIndependentFluxes(), 5);
  EXPECT_EQ(net.independentFlux(1).stepFlag(), 1);
  EXPECT_DOUBLE_EQ(net.independentFlux(1).weightInED(), 0.5);
  EXPECT_EQ(net.independentFlux(2).stepFlag(), 2);
  EXPECT_DOUBLE_EQ(net.independentFlux(2).step(), 20);
  EXPECT_EQ(str(net.independentFlux(4).fluxFlag()), "D");
  EXPECT_EQ(d.independentFluxes().independentXchFluxes().noOfIndependentFluxes(), 5);
  ASSERT_EQ(d.equalities().netEqualities().noOfNetEqualities(), 1);
  EXPECT_EQ(d.equalities().xchEqualities().noOfXchEqualities(), 0);
  ASSERT_EQ(d.inequalities().netInequalities().noOfNetInequalities(), 1);
  ASSERT_EQ(d.labelInput().noOfMetabolites(), 1);
  ASSERT_EQ(d.fluxMeasurements().noOfFluxMeasurements(), 1);
  EXPECT_DOUBLE_EQ(d.fluxMeasurements().fluxMeasurement(0).value(), 0.4);
  ASSERT_EQ(d.labelMeasurements().index("Pyr"), 0);
  EXPECT_EQ(d.peakMeasurements().index("Cit"), 0);
  EXPECT_EQ(d.massSpectrometry().index("Ace"), 0);
  ASSERT_EQ(d.options().noOfOptions(), 1);
  EXPECT_EQ(str(d.options().value(0)), "-i 100");
}

// Each malformed file gives exactly its lines, in order.
TEST(FTBLWholeFile, MalformedFiles) {
  struct Case {
    const char* file;
    const char* errors;
    const char* warnings;
  } cases[] = {
      {"whole_no_project.ftbl", "SYN_0011::::Block PROJECT can not be found.\n", ""},
      {"whole_network_keyword_cell.ftbl",
       "SYN_0107:NETWORK:::Entry is not declared as a comment.\n", ""},
      {"whole_bad_flux_name.ftbl",
       "SYN_0103:NETWORK:FLUX_NAME#1=1upt:FLUX_NAME:The flux 1upt does not match the regular "
       "expression [a-zA-Z][a-zA-Z_0-9]*.\n",
       ""},
      // The reactions pair their rows by position, so one missing atom row
      // shifts every later pair.
      {"whole_missing_atom_row.ftbl",
       "SYN_0107:NETWORK:FLUX_NAME#2=pdh:EDUCT_1:Atom entry of metabolite Pyr in flux pdh does "
       "not match the regular expression #[a-zA-Z0-9]+.\n"
       "SYN_0107:NETWORK:FLUX_NAME#2=pdh:PRODUCT_1:Atom entry of metabolite AcCoA in flux pdh "
       "does not match the regular expression #[a-zA-Z0-9]+.\n"
       "SYN_0106:NETWORK:FLUX_NAME#2=pdh:PRODUCT_2:Atom entry of metabolite CO2 in flux pdh is "
       "missing.\n"
       "SYN_0102:NETWORK:FLUX_NAME#3:FLUX_NAME:Flux name is missing.\n"
       "SYN_0102:NETWORK:FLUX_NAME#4:FLUX_NAME:Flux name is missing.\n"
       "SYN_0102:NETWORK:FLUX_NAME#5:FLUX_NAME:Flux name is missing.\n",
       ""},
      {"whole_bad_fcd.ftbl",
       "SYN_0203:FLUXES>NET:NAME#2=pdh:FCD:The entry of FCD must be F, C or D.\n", ""},
      {"whole_missing_xch.ftbl", "SYN_0210:FLUXES:::XCH-block is missing.\n", ""},
      {"whole_unknown_subblock.ftbl", "", "SYN_0213:FLUXES:::SUM is not a valid block.\n"},
      {"whole_bad_formula.ftbl",
       "SYN_0303:EQUALITIES>NET:EQUALITY#1:FORMULA:FORMULA must be a linear combination of "
       "fluxes, e.g. a-1.28*b+3c.\n",
       ""},
      {"whole_bad_comp.ftbl",
       "SYN_0403:INEQUALITIES>NET:INEQUALITY#1:COMP:The entry of COMP must be either >= or <=.\n",
       ""},
      {"whole_empty_block.ftbl", "SYN_0015:EQUALITIES:::Block EQUALITIES is empty.\n", ""},
      {"whole_bad_isotopomer.ftbl",
       "SYN_0603:LABEL_INPUT:METABOLITE#1=Glc_ext>LABEL#1:ISOTOPOMER:The expression of "
       "ISOTOPOMER #102 must match the regular expression #[01]+.\n",
       ""},
      {"whole_bad_deviation.ftbl",
       "SYN_0504:FLUX_MEASUREMENTS:FLUX_NAME#1=out_ace:DEVIATION:DEVIATION must be a "
       "floating-point number.\n",
       ""},
      {"whole_bad_cumomer.ftbl",
       "SYN_0705:LABEL_MEASUREMENTS:METABOLITE#1=Pyr>CUM_GROUP#1=1>MEASUREMENT#2:CUM_CONSTRAINTS:"
       "The expression of CUMOMER #x1x+#xx2 must match the regular expression "
       "#[01x]+(\\+#[01x]+)*.\n",
       ""},
      {"whole_bad_peak.ftbl",
       "SYN_0806:PEAK_MEASUREMENTS:METABOLITE#1=Cit>PEAK_NO#1:VALUE_D+:VALUE_D+ must be a "
       "floating-point number, - or must be empty.\n",
       ""},
      {"whole_bad_weight.ftbl",
       "SYN_0904:MASS_SPECTROMETRY:METABOLITE#1=Ace>FRACTION#1>WEIGHT#2:WEIGHT must be an "
       "integer number.\n",
       ""},
      {"whole_fraction_header.ftbl", "",
       "MASS_SPECTROMETRYHEADLINE:FRACTION:Fraction should be renamed to FRAGMENT\n"},
      {"whole_unknown_block.ftbl", "", "SYN_0012::::FOO is not a valid block.\n"},
      {"whole_repeated_block.ftbl",
       "SYN_0503:FLUX_MEASUREMENTS:FLUX_NAME#1=upt:VALUE:VALUE must be a floating-point "
       "number.\n",
       ""},
      {"whole_option_comment.ftbl", "SYN_1002:OPTIONS:::Entry is not declared as a comment.\n", ""},
  };
  for (const Case& c : cases) {
    const FTBLData d = readModel(fixture(c.file));
    EXPECT_EQ(str(d.errorMessages()), c.errors) << c.file;
    EXPECT_EQ(str(d.warningMessages()), c.warnings) << c.file;
  }

  // The later FLUX_MEASUREMENTS block replaced the earlier one.
  const FTBLData repeated = readModel(fixture("whole_repeated_block.ftbl"));
  ASSERT_EQ(repeated.fluxMeasurements().noOfFluxMeasurements(), 1);
  EXPECT_EQ(repeated.fluxMeasurements().blockIndex(), 65);
  EXPECT_EQ(str(repeated.fluxMeasurements().fluxMeasurement(0).blockName()), "");
  EXPECT_EQ(str(repeated.fluxMeasurements().errorMessages()), "");
}

// Files without blocks, without tabs, and with a keyword as their last line.
TEST_F(FTBLWholeFileTest, FilesWithoutBlocks) {
  const std::string keywords =
      "PROJECT\nNETWORK\nINEQUALITIES\nEQUALITIES\nLABEL_INPUT\nFLUX_MEASUREMENTS\n"
      "LABEL_MEASUREMENTS\nPEAK_MEASUREMENTS\nMASS_SPECTROMETRY\nOPTIONS\nFLUXES";
  const std::string emptyBlocks =
      "SYN_0022:PROJECT:::Block PROJECT is empty.\n"
      "SYN_0012:NETWORK:::Block NETWORK is empty.\n"
      "SYN_0014:INEQUALITIES:::Block INEQUALITIES is empty.\n"
      "SYN_0015:EQUALITIES:::Block EQUALITIES is empty.\n"
      "SYN_0016:LABEL_INPUT:::Block LABEL_INPUT is empty.\n"
      "SYN_0017:FLUX_MEASUREMENTS:::Block FLUX_MEASUREMENTS is empty.\n"
      "SYN_00118:LABEL_MEASUREMENTS:::Block LABEL_MEASUREMENTS is empty.\n"
      "SYN_0019:PEAK_MEASUREMENTS:::Block PEAK_MEASUREMENTS is empty.\n"
      "SYN_0020:MASS_SPECTROMETRY:::Block MASS_SPECTROMETRY is empty.\n"
      "SYN_0021:OPTIONS:::Block OPTIONS is empty.\n";
  struct Case {
    std::string bytes;
    std::string errors;
  } cases[] = {
      {"", allMissing},
      {"// only a comment\n\n   \n", allMissing},
      {"\tno\tkeyword\n", allMissing},
      // Without a final line end the last keyword is empty too; with one it
      // gets the empty row, and FLUXES then misses both sub-blocks.
      {keywords, emptyBlocks + "SYN_0013:FLUXES:::Block FLUXES is empty.\n"},
      {keywords + "\n", emptyBlocks + "SYN_0209:FLUXES:::NET-block is missing.\n"
                                      "SYN_0210:FLUXES:::XCH-block is missing.\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const FTBLData d = readModel(write("in" + std::to_string(n++) + ".ftbl", c.bytes));
    EXPECT_EQ(str(d.errorMessages()), c.errors) << c.bytes;
    EXPECT_EQ(str(d.warningMessages()), "") << c.bytes;
  }
  const FTBLData unreadable = readModel(dir + "/no such file.ftbl");
  EXPECT_EQ(str(unreadable.errorMessages()), allMissing);
}

// The clean model with OPTIONS moved to its end as a keyword alone: empty
// without a final line end, a header error with one.
TEST_F(FTBLWholeFileTest, KeywordAsLastLine) {
  std::ifstream in(fixture("whole_clean.ftbl"), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text.erase(text.find("OPTIONS\n"));
  const FTBLData withoutLineEnd = readModel(write("last.ftbl", text + "OPTIONS"));
  EXPECT_EQ(str(withoutLineEnd.errorMessages()), "SYN_0021:OPTIONS:::Block OPTIONS is empty.\n");
  EXPECT_EQ(str(withoutLineEnd.warningMessages()), "");
  const FTBLData withLineEnd = readModel(write("last_end.ftbl", text + "OPTIONS\n"));
  EXPECT_EQ(str(withLineEnd.errorMessages()),
            "SYN_1001:OPTIONS:HEADLINE:OPT_NAME:Column header is missing or incorrect.\n");
  EXPECT_EQ(withLineEnd.options().blockIndex(), 62);
  EXPECT_EQ(withLineEnd.options().blockLength(), 2);
}

// Large inputs: a line of 200000 cells, and one-megabyte cells that pass and
// that fail their checks.
TEST_F(FTBLWholeFileTest, WideFileAndLargeCells) {
  std::ifstream in(fixture("whole_clean.ftbl"), std::ios::binary);
  const std::string clean((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  std::string wide = clean + "\tfar\t" + std::string(200000, '\t') + "right\n";
  const FTBLData wideModel = readModel(write("wide.ftbl", wide));
  EXPECT_EQ(str(wideModel.errorMessages()),
            "SYN_1002:OPTIONS:::Entry is not declared as a comment.\n");
  EXPECT_EQ(str(wideModel.warningMessages()), "");
  EXPECT_EQ(wideModel.network().noOfEquations(), 5);

  const std::string megabyte(1 << 20, 'a');
  std::string bigName = clean;
  bigName.replace(bigName.find("\tcommandline\t"), 13, "\t" + megabyte + "\t");
  const FTBLData bigNameModel = readModel(write("big_name.ftbl", bigName));
  EXPECT_EQ(str(bigNameModel.errorMessages()), "");
  ASSERT_EQ(bigNameModel.options().noOfOptions(), 1);
  EXPECT_EQ(bigNameModel.options().name(0).length(), 1 << 20);

  // A one-megabyte flux name that is no name, reported with the whole cell.
  std::string badName = clean;
  badName.replace(badName.find("\tupt\tGlc_ext"), 4, "\t1" + megabyte);
  const FTBLData badNameModel = readModel(write("bad_name.ftbl", badName));
  EXPECT_EQ(str(badNameModel.errorMessages()),
            "SYN_0103:NETWORK:FLUX_NAME#1=1" + megabyte + ":FLUX_NAME:The flux 1" + megabyte +
                " does not match the regular expression [a-zA-Z][a-zA-Z_0-9]*.\n");

  // A one-megabyte measured value of digits with a letter at its end.
  std::string badValue = clean;
  badValue.replace(badValue.find("\tout_ace\t0.4\t"), 13,
                   "\tout_ace\t" + std::string(1 << 20, '7') + "x\t");
  const FTBLData badValueModel = readModel(write("bad_value.ftbl", badValue));
  EXPECT_EQ(str(badValueModel.errorMessages()),
            "SYN_0503:FLUX_MEASUREMENTS:FLUX_NAME#1=out_ace:VALUE:VALUE must be a floating-point "
            "number.\n");
}

// The test program prints both texts under their headings and exits 0,
// whatever the file holds.
TEST_F(FTBLWholeFileTest, CheckProgram) {
  struct Case {
    std::string path;
    std::string output;
  } cases[] = {
      {fixture("whole_clean.ftbl"), "Errors:\nWarnings:\n"},
      {fixture("whole_unknown_block.ftbl"),
       "Errors:\nWarnings:\nSYN_0012::::FOO is not a valid block.\n"},
      {fixture("whole_missing_xch.ftbl"),
       "Errors:\nSYN_0210:FLUXES:::XCH-block is missing.\nWarnings:\n"},
      {dir + "/missing.ftbl", "Error by opening file '" + dir + "/missing.ftbl'!\n\nErrors:\n" +
                                  allMissing + "Warnings:\n"},
      // Endless NUL bytes: every byte read counts against the size limit, so
      // the read ends (after 2^31 - 1 bytes) as for an unreadable file.
      {"/dev/zero",
       std::string("Error by opening file '/dev/zero'!\n\nErrors:\n") + allMissing + "Warnings:\n"},
  };
  for (const Case& c : cases) {
    int status = -1;
    EXPECT_EQ(runCheck(c.path, status), c.output) << c.path;
    EXPECT_EQ(status, 0) << c.path;
  }
}

// Every malformed file through the program, which the sanitizer build checks
// for reads out of range and undefined behaviour: each run ends normally.
TEST_F(FTBLWholeFileTest, CheckProgramOnEveryFixture) {
  const char* const names[] = {
      "whole_clean.ftbl",          "whole_no_project.ftbl",       "whole_network_keyword_cell.ftbl",
      "whole_bad_flux_name.ftbl",  "whole_missing_atom_row.ftbl", "whole_bad_fcd.ftbl",
      "whole_missing_xch.ftbl",    "whole_unknown_subblock.ftbl", "whole_bad_formula.ftbl",
      "whole_bad_comp.ftbl",       "whole_empty_block.ftbl",      "whole_bad_isotopomer.ftbl",
      "whole_bad_deviation.ftbl",  "whole_bad_cumomer.ftbl",      "whole_bad_peak.ftbl",
      "whole_bad_weight.ftbl",     "whole_fraction_header.ftbl",  "whole_unknown_block.ftbl",
      "whole_repeated_block.ftbl", "whole_option_comment.ftbl"};
  for (const char* name : names) {
    const FTBLData d = readModel(fixture(name));
    int status = -1;
    EXPECT_EQ(runCheck(fixture(name), status),
              "Errors:\n" + str(d.errorMessages()) + "Warnings:\n" + str(d.warningMessages()))
        << name;
    EXPECT_EQ(status, 0) << name;
  }
}

}  // namespace
