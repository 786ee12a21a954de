// The block model on small texts: the keyword check, the cutting into
// blocks, empty and unknown blocks, repeated blocks, positions and copies.
#include "ftbldata/ftbldata.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "tests/ftbldata/ftbltestutil.h"

using ftbltest::str;

namespace {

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

// A small model whose blocks all pass: every block that needs no rows holds
// its header row only.
std::string smallModel() {
  return "PROJECT\n\tNAME\tVERSION\tFORMAT\tDATE\tCOMMENT\n\tsmall\t1\n"
         "NETWORK\n\tFLUX_NAME\tEDUCT_1\tEDUCT_2\tPRODUCT_1\tPRODUCT_2\n"
         "\tv1\tA\t\tB\n\t\t#ab\t\t#ba\n"
         "FLUXES\n\tNET\n\t\tNAME\tFCD\tVALUE(F/C)\tED_WEIGHT\tLOW(F)\tINC(F)\tUP(F)\n"
         "\t\tv1\tF\t1\n"
         "\tXCH\n\t\tNAME\tFCD\tVALUE(F/C)\tED_WEIGHT\tLOW(F)\tINC(F)\tUP(F)\n"
         "\t\tv1\tC\t0\n"
         "EQUALITIES\n\tNET\n\t\tVALUE\tFORMULA\n\tXCH\n\t\tVALUE\tFORMULA\n"
         "INEQUALITIES\n\tNET\n\t\tVALUE\tCOMP\tFORMULA\n\tXCH\n\t\tVALUE\tCOMP\tFORMULA\n"
         "LABEL_INPUT\n\tMETA_NAME\tISOTOPOMER\tVALUE\n"
         "FLUX_MEASUREMENTS\n\tFLUX_NAME\tVALUE\tDEVIATION\n"
         "LABEL_MEASUREMENTS\n\tMETA_NAME\tCUM_GROUP\tVALUE\tDEVIATION\tCUM_CONSTRAINTS\n"
         "PEAK_MEASUREMENTS\n\tMETA_NAME\tPEAK_NO\tVALUE_S\tVALUE_D-\tVALUE_D+\tVALUE_DD"
         "\tVALUE_T\tDEVIATION_S\tDEVIATION_D-\tDEVIATION_D+\tDEVIATION_DD/T\n"
         "MASS_SPECTROMETRY\n\tMETA_NAME\tFRAGMENT\tWEIGHT\tVALUE\tDEVIATION\n"
         "OPTIONS\n\tOPT_NAME\tOPT_VALUE\n\tfirst\t1\n";
}

// text with each (from, to) pair replaced at its first occurrence.
std::string replaced(std::string text,
                     std::initializer_list<std::pair<std::string, std::string>> edits) {
  for (const auto& edit : edits) {
    const size_t at = text.find(edit.first);
    EXPECT_NE(at, std::string::npos) << edit.first;
    if (at != std::string::npos) text.replace(at, edit.first.size(), edit.second);
  }
  return text;
}

// Every block of a model that stopped at the keyword check stays empty.
void expectAllBlocksEmpty(const FTBLData& d) {
  EXPECT_EQ(d.network().blockIndex(), 0);
  EXPECT_EQ(d.network().noOfEquations(), 0);
  EXPECT_EQ(d.independentFluxes().blockIndex(), 0);
  EXPECT_EQ(d.independentFluxes().independentNetFluxes().noOfIndependentFluxes(), 0);
  EXPECT_EQ(d.inequalities().blockIndex(), 0);
  EXPECT_EQ(d.equalities().blockIndex(), 0);
  EXPECT_EQ(d.labelInput().blockIndex(), 0);
  EXPECT_EQ(d.fluxMeasurements().blockIndex(), 0);
  EXPECT_EQ(d.labelMeasurements().blockIndex(), 0);
  EXPECT_EQ(d.peakMeasurements().blockIndex(), 0);
  EXPECT_EQ(d.massSpectrometry().blockIndex(), 0);
  EXPECT_EQ(d.options().blockIndex(), 0);
  EXPECT_EQ(d.options().noOfOptions(), 0);
  EXPECT_EQ(d.project().blockIndex(), 0);
  EXPECT_EQ(str(d.project().name()), "");
}

TEST(FTBLData, DefaultModelIsEmpty) {
  const FTBLData d;
  EXPECT_EQ(str(d.errorMessages()), "");
  EXPECT_EQ(str(d.warningMessages()), "");
  expectAllBlocksEmpty(d);
}

TEST(FTBLData, SmallModelPasses) {
  const FTBLData d(smallModel().c_str());
  EXPECT_EQ(str(d.errorMessages()), "");
  EXPECT_EQ(str(d.warningMessages()), "");
  EXPECT_EQ(str(d.project().name()), "small");
  ASSERT_EQ(d.network().noOfEquations(), 1);
  EXPECT_EQ(str(d.network().equation(0).fluxName()), "v1");
  ASSERT_EQ(d.options().noOfOptions(), 1);
  EXPECT_EQ(str(d.options().name(0)), "first");
  // The last block counts the empty row after the final line end.
  EXPECT_EQ(d.options().blockIndex(), 35);
  EXPECT_EQ(d.options().blockLength(), 4);
}

// The keyword check: all eleven keywords, messages in the order of the check,
// and no block is built after any of them.
TEST(FTBLData, KeywordCheckStopsEveryBlock) {
  const std::string model = smallModel();
  struct Case {
    std::string text;
    std::string errors;
  } cases[] = {
      {"", allMissing},
      {"\n\n", allMissing},
      // Without PROJECT its rows stand above the first keyword; the one line
      // comes alone.
      {replaced(model, {{"PROJECT\n\tNAME", "\tNAME"}}),
       "SYN_0011::::Block PROJECT can not be found.\n"},
      {replaced(model, {{"NETWORK\n", "NETWORK\tcomment\n"}}),
       "SYN_0107:NETWORK:::Entry is not declared as a comment.\n"},
      // Keyword rows with a second cell, and a missing keyword, in table order.
      {replaced(model, {{"OPTIONS\n", "OPTIONS\t\t\tx\n"},
                        {"FLUX_MEASUREMENTS\n", "FLUX_MEASUREMENT\n"},
                        {"PROJECT\n", "PROJECT\t1\n"},
                        {"EQUALITIES\n", "EQUALITIES\tNET\n"}}),
       "SYN_0309:EQUALITIES:::Entry is not declared as a comment.\n"
       "SYN_0006::::Block FLUX_MEASUREMENTS can not be found.\n"
       "SYN_1002:OPTIONS:::Entry is not declared as a comment.\n"
       "SYN_1102:PROJECT:::Entry is not declared as a comment.\n"},
      // Only the first row of a keyword is looked at.
      {model + "NETWORK\textra\n\tFLUX_NAME\tEDUCT_1\tEDUCT_2\tPRODUCT_1\tPRODUCT_2\n", ""},
  };
  for (const Case& c : cases) {
    const FTBLData d(c.text.c_str());
    EXPECT_EQ(str(d.errorMessages()), c.errors) << c.text;
    EXPECT_EQ(str(d.warningMessages()), "") << c.text;
    if (!c.errors.empty()) expectAllBlocksEmpty(d);
  }
}

// Keywords directly followed by the next keyword are empty blocks; the last
// keyword of a text that ends with a line end gets the empty row as its
// header row, which in a text of two columns is too narrow for any header.
TEST(FTBLData, EmptyBlocksInANarrowText) {
  const std::string twoColumns =
      "PROJECT\n\tNAME\nNETWORK\nFLUXES\nINEQUALITIES\nEQUALITIES\nLABEL_INPUT\n"
      "FLUX_MEASUREMENTS\nLABEL_MEASUREMENTS\nPEAK_MEASUREMENTS\nMASS_SPECTROMETRY\n"
      "OPTIONS\n";
  const FTBLData fewColumns(twoColumns.c_str());
  EXPECT_EQ(str(fewColumns.errorMessages()),
            "SYN_1101:PROJECT:HEADLINE::Column header is missing or incorrect.\n"
            "SYN_0012:NETWORK:::Block NETWORK is empty.\n"
            "SYN_0013:FLUXES:::Block FLUXES is empty.\n"
            "SYN_0014:INEQUALITIES:::Block INEQUALITIES is empty.\n"
            "SYN_0015:EQUALITIES:::Block EQUALITIES is empty.\n"
            "SYN_0016:LABEL_INPUT:::Block LABEL_INPUT is empty.\n"
            "SYN_0017:FLUX_MEASUREMENTS:::Block FLUX_MEASUREMENTS is empty.\n"
            "SYN_00118:LABEL_MEASUREMENTS:::Block LABEL_MEASUREMENTS is empty.\n"
            "SYN_0019:PEAK_MEASUREMENTS:::Block PEAK_MEASUREMENTS is empty.\n"
            "SYN_0020:MASS_SPECTROMETRY:::Block MASS_SPECTROMETRY is empty.\n"
            "SYN_1001:OPTIONS:HEADLINE::Column header is missing or incorrect.\n");
}

// Unknown keywords, rows before the first keyword, and a block that occurs
// twice.
TEST(FTBLData, UnknownAndRepeatedBlocks) {
  const std::string text = "\tbefore\tany\tkeyword\n" + smallModel() +
                           "FOO\n\tsome\trows\n"
                           "BAR\n"
                           "OPTIONS\n\tOPT_NAME\tOPT_VALUES\n"
                           "OPTIONS\n\tOPT_NAME\tOPT_VALUE\n\tsecond\t2\n\tthird\t3\n";
  const FTBLData d(text.c_str());
  EXPECT_EQ(str(d.errorMessages()),
            "SYN_1001:OPTIONS:HEADLINE:OPT_VALUE:Column header is missing or incorrect.\n");
  EXPECT_EQ(str(d.warningMessages()), "SYN_0012::::FOO is not a valid block.\n");
  // The third OPTIONS block replaced the first two.
  ASSERT_EQ(d.options().noOfOptions(), 2);
  EXPECT_EQ(str(d.options().name(0)), "second");
  EXPECT_EQ(str(d.options().value(1)), "3");
  EXPECT_EQ(d.options().blockIndex(), 44);
  EXPECT_EQ(d.options().blockLength(), 5);
  EXPECT_EQ(str(d.options().errorMessages()), "");
  EXPECT_EQ(d.project().blockIndex(), 2);
}

// blockIndex() is the keyword row's line in the text, blockLength() the lines
// up to the next keyword row.
TEST(FTBLData, BlockPositions) {
  const std::string text = "\tfirst line\n\tsecond\n" + smallModel();
  const FTBLData d(text.c_str());
  EXPECT_EQ(str(d.errorMessages()), "");
  struct Case {
    const char* block;
    int index, length;
  } cases[] = {
      {"PROJECT", d.project().blockIndex(), d.project().blockLength()},
      {"NETWORK", d.network().blockIndex(), d.network().blockLength()},
      {"FLUXES", d.independentFluxes().blockIndex(), d.independentFluxes().blockLength()},
      {"EQUALITIES", d.equalities().blockIndex(), d.equalities().blockLength()},
      {"INEQUALITIES", d.inequalities().blockIndex(), d.inequalities().blockLength()},
      {"LABEL_INPUT", d.labelInput().blockIndex(), d.labelInput().blockLength()},
      {"FLUX_MEASUREMENTS", d.fluxMeasurements().blockIndex(), d.fluxMeasurements().blockLength()},
      {"LABEL_MEASUREMENTS", d.labelMeasurements().blockIndex(),
       d.labelMeasurements().blockLength()},
      {"PEAK_MEASUREMENTS", d.peakMeasurements().blockIndex(), d.peakMeasurements().blockLength()},
      {"MASS_SPECTROMETRY", d.massSpectrometry().blockIndex(), d.massSpectrometry().blockLength()},
      {"OPTIONS", d.options().blockIndex(), d.options().blockLength()},
  };
  const int expected[][2] = {{3, 3},  {6, 4},  {10, 7}, {17, 5}, {22, 5}, {27, 2},
                             {29, 2}, {31, 2}, {33, 2}, {35, 2}, {37, 4}};
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    EXPECT_EQ(cases[i].index, expected[i][0]) << cases[i].block;
    EXPECT_EQ(cases[i].length, expected[i][1]) << cases[i].block;
  }
  // The sub-blocks count from the text, too.
  EXPECT_EQ(d.independentFluxes().independentXchFluxes().blockIndex(), 14);
  EXPECT_EQ(d.equalities().xchEqualities().blockIndex(), 20);
}

TEST(FTBLData, CopyAndAssignment) {
  const std::string text = smallModel() + "FOO\n\tx\n";
  const FTBLData original(text.c_str());
  const FTBLData copy(original);
  FTBLData assigned;
  assigned = original;
  for (const FTBLData* d : {&copy, static_cast<const FTBLData*>(&assigned)}) {
    EXPECT_EQ(str(d->errorMessages()), str(original.errorMessages()));
    EXPECT_EQ(str(d->warningMessages()), "SYN_0012::::FOO is not a valid block.\n");
    EXPECT_EQ(str(d->project().name()), "small");
    EXPECT_EQ(d->network().noOfEquations(), 1);
    EXPECT_EQ(d->network().blockIndex(), original.network().blockIndex());
    EXPECT_EQ(d->independentFluxes().independentXchFluxes().noOfIndependentFluxes(), 1);
    EXPECT_EQ(d->options().noOfOptions(), 1);
  }
  // Assigning a fresh model empties everything again.
  assigned = FTBLData();
  EXPECT_EQ(str(assigned.warningMessages()), "");
  expectAllBlocksEmpty(assigned);
}

}  // namespace
