// The five measurement blocks cut from one FTBL file: reader, cell matrix,
// blocks at their keyword rows, then each block class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ftbldata/ftblfluxmeasurements.h"
#include "ftbldata/ftblframe.h"
#include "ftbldata/ftbllabelinput.h"
#include "ftbldata/ftbllabelmeasurements.h"
#include "ftbldata/ftblmassspectrometry.h"
#include "ftbldata/ftblpeakmeasurements.h"
#include "ftbldata/ftblreader.h"
#include "tests/ftbldata/ftbltestutil.h"

using ftbltest::str;

namespace {

TEST(FTBLMeasurementFile, FiveBlocks) {
  // FLUX_TEST_DATA_DIR must be defined at compile time as the test data directory.
  FTBLReader reader(
      String((std::string(FLUX_TEST_DATA_DIR) + "/ftbldata/meas_blocks.ftbl").c_str()));
  // rowGroups splits the read text at its keyword rows; the file must hold exactly five blocks, in
  // the order the constructors below use.
  const std::vector<FTBLFrame::RowGroup> blocks = FTBLFrame::rowGroups(StringMatrix(reader.read()));
  ASSERT_EQ(blocks.size(), 5u);
  // All five constructors append to this one pair, so the empty checks below cover every block.
  String errors, warnings;
  auto body = [&](int i) { return FTBLFrame::body(blocks[i].rows); };
  FTBLLabelInput input(body(0), "LABEL_INPUT", blocks[0].first, errors, warnings);
  FTBLFluxMeasurements fluxes(body(1), "FLUX_MEASUREMENTS", blocks[1].first, errors, warnings);
  FTBLLabelMeasurements labels(body(2), "LABEL_MEASUREMENTS", blocks[2].first, errors, warnings);
  FTBLPeakMeasurements peaks(body(3), "PEAK_MEASUREMENTS", blocks[3].first, errors, warnings);
  FTBLMassSpectrometry ms(body(4), "MASS_SPECTROMETRY", blocks[4].first, errors, warnings);
  EXPECT_EQ(str(errors), "");
  EXPECT_EQ(str(warnings), "");

  // Line and length of each block in the cleaned text (comments and blank
  // lines removed; the last block counts the empty row after the final line
  // end).
  EXPECT_EQ(input.blockIndex(), 1);
  // The blocks follow without gaps; each index is the previous index plus its length: 1+4=5,
  // 5+4=9, 9+5=14 and 14+3=17.
  EXPECT_EQ(input.blockLength(), 4);
  EXPECT_EQ(fluxes.blockIndex(), 5);
  EXPECT_EQ(fluxes.blockLength(), 4);
  EXPECT_EQ(labels.blockIndex(), 9);
  EXPECT_EQ(labels.blockLength(), 5);
  EXPECT_EQ(peaks.blockIndex(), 14);
  EXPECT_EQ(peaks.blockLength(), 3);
  EXPECT_EQ(ms.blockIndex(), 17);
  EXPECT_EQ(ms.blockLength(), 6);

  // The first group of the first metabolite; label(1) is its second label.
  const FTBLLabelInputGroup& glc = input.metabolite(0).labelInputGroups().labelInputGroup(0);
  ASSERT_EQ(glc.noOfLabels(), 2);
  EXPECT_EQ(str(glc.label(1).isotopomer()), "#000000");
  EXPECT_DOUBLE_EQ(glc.label(1).value(), 0.5);

  ASSERT_EQ(fluxes.noOfFluxMeasurements(), 2);
  EXPECT_EQ(str(fluxes.fluxMeasurement(1).fluxName()), "out_ace");
  EXPECT_DOUBLE_EQ(fluxes.fluxMeasurement(1).deviation(), 0.02);

  ASSERT_EQ(labels.index("Ala"), 0);
  const FTBLCumomerGroups& groups = labels.metabolite(0).cumomerGroups();
  ASSERT_EQ(groups.noOfGroups(), 2);
  EXPECT_EQ(groups.cumomerGroup(0).noOfCumomerMeasurements(), 2);
  const FTBLFormula& sum = groups.cumomerGroup(1).cumomerMeasurement(0).formula();
  ASSERT_EQ(sum.noOfEntries(), 2);
  EXPECT_EQ(str(sum.parameter(1)), "#x1x");

  ASSERT_EQ(peaks.index("Fum"), 0);
  const FTBLPeakGroup& peak = peaks.metabolite(0).peakGroups().peakGroup(0);
  EXPECT_EQ(peak.peakNo(), 2);
  const FTBLPeakMeasurement& p = peak.peakMeasurement(0);
  // Peak cells are kept as text, so "-" stays as written and an absent deviation reads as an empty
  // string.
  EXPECT_EQ(str(p.value(2)), "-");
  EXPECT_EQ(str(p.value(4)), "0.1");
  EXPECT_EQ(str(p.deviation(1)), "0.01");
  EXPECT_EQ(str(p.deviation(2)), "");
  EXPECT_EQ(str(p.deviation(3)), "0.01");

  ASSERT_EQ(ms.index("Ala"), 0);
  const FTBLMassSpectrometryFraction& f =
      ms.metabolite(0).massSpectrometryFractions().massSpectrometryFraction(0);
  EXPECT_EQ(str(f.fraction()), "1~3");
  ASSERT_EQ(f.noOfMassSpectrometryMeasurements(), 3);
  EXPECT_EQ(f.massSpectrometryMeasurement(2).weight(), 2u);
  // A passing weight row's label ends at WEIGHT#3, without its weight.
  EXPECT_EQ(str(f.massSpectrometryMeasurement(2).blockName()),
            "MASS_SPECTROMETRY:METABOLITE#1=Ala>FRACTION#1>WEIGHT#3");
}

// A block of many rows is built in time proportional to its size.
TEST(FTBLMeasurementFile, ManyRows) {
  const int n = 20000;
  std::string text = "META_NAME\tFRAGMENT\tWEIGHT\tVALUE\tDEVIATION\nM\t1\t0\t1\t1\n";
  // Rows 1 to n-1 have empty name and fragment cells, so all n rows join one fragment with weights
  // 0 to n-1.
  for (int i = 1; i < n; ++i) text += "\t\t" + std::to_string(i) + "\t1\t1\n";
  String errors, warnings;
  // The text has no keyword line and is passed straight in as the block matrix, with block index
  // 1.
  FTBLMassSpectrometry ms(StringMatrix(String(text.c_str())), "MASS_SPECTROMETRY", 1, errors,
                          warnings);
  EXPECT_EQ(str(errors), "");
  const FTBLMassSpectrometryFraction& f =
      ms.metabolite(0).massSpectrometryFractions().massSpectrometryFraction(0);
  ASSERT_EQ(f.noOfMassSpectrometryMeasurements(), n);
  EXPECT_EQ(f.massSpectrometryMeasurement(n - 1).weight(), (unsigned)(n - 1));
}

}  // namespace
