#pragma once
// Helpers of the FLX writer tests: FTBL texts assembled from the rows of
// each block, their block models, and access to the writer's private
// helpers.
#include <gtest/gtest.h>

#include <string>

#include "ftbldata/ftbldata.h"
#include "string_gpp/String_gpp.h"
#include "tests/misc/testutil.h"
#include "zovu2zod/zovu2zod.h"

// The private helpers of the writer, for the tests.
class ZOVU2ZODTestAccess {
 public:
  static String toDecimalString(double v) { return ZOVU2ZOD().toDecimalString(v); }
  static String cumomerOf(const String& pattern, bool& converted) {
    return ZOVU2ZOD().cumomerOf(pattern, converted);
  }
};

namespace zovutest {

using fluxtest::str;

// The rows of each block of an FTBL text (without keyword and header rows,
// each row led by the block's indentation); empty blocks by default.
struct FtblText {
  std::string project;
  std::string network;
  std::string netFluxes, xchFluxes;
  std::string netEqualities, xchEqualities;
  std::string netInequalities, xchInequalities;
  std::string labelInput;
  std::string fluxMeasurements;
  std::string labelMeasurements;
  std::string peakMeasurements;
  std::string massSpectrometry;
  std::string options;

  std::string text() const {
    const std::string fluxHeader = "\t\tNAME\tFCD\tVALUE(F/C)\tED_WEIGHT\tLOW(F)\tINC(F)\tUP(F)\n";
    return "PROJECT\n\tNAME\tVERSION\tFORMAT\tDATE\tCOMMENT\n" + project +
           "NETWORK\n\tFLUX_NAME\tEDUCT_1\tEDUCT_2\tPRODUCT_1\tPRODUCT_2\n" + network +
           "FLUXES\n\tNET\n" + fluxHeader + netFluxes + "\tXCH\n" + fluxHeader + xchFluxes +
           "EQUALITIES\n\tNET\n\t\tVALUE\tFORMULA\n" + netEqualities +
           "\tXCH\n\t\tVALUE\tFORMULA\n" + xchEqualities +
           "INEQUALITIES\n\tNET\n\t\tVALUE\tCOMP\tFORMULA\n" + netInequalities +
           "\tXCH\n\t\tVALUE\tCOMP\tFORMULA\n" + xchInequalities +
           "LABEL_INPUT\n\tMETA_NAME\tISOTOPOMER\tVALUE\n" + labelInput +
           "FLUX_MEASUREMENTS\n\tFLUX_NAME\tVALUE\tDEVIATION\n" + fluxMeasurements +
           "LABEL_MEASUREMENTS\n\tMETA_NAME\tCUM_GROUP\tVALUE\tDEVIATION\tCUM_CONSTRAINTS\n" +
           labelMeasurements +
           "PEAK_MEASUREMENTS\n\tMETA_NAME\tPEAK_NO\tVALUE_S\tVALUE_D-\tVALUE_D+\tVALUE_DD"
           "\tVALUE_T\tDEVIATION_S\tDEVIATION_D-\tDEVIATION_D+\tDEVIATION_DD/T\n" +
           peakMeasurements +
           "MASS_SPECTROMETRY\n\tMETA_NAME\tFRAGMENT\tWEIGHT\tVALUE\tDEVIATION\n" +
           massSpectrometry + "OPTIONS\n\tOPT_NAME\tOPT_VALUE\n" + options;
  }

  // The block model of the text; the text is meant to pass the syntax checks.
  FTBLData data() const {
    FTBLData d(String(text().c_str()));
    EXPECT_EQ(str(d.errorMessages()), "");
    return d;
  }
};

}  // namespace zovutest
