#pragma once
// FTBLPeakMeasurements: the PEAK_MEASUREMENTS block, labelling measurements
// taken as peaks of a metabolite.
//
//   PEAK_MEASUREMENTS
//     META_NAME PEAK_NO VALUE_S VALUE_D- VALUE_D+ VALUE_DD VALUE_T
//               DEVIATION_S DEVIATION_D- DEVIATION_D+ DEVIATION_DD/T
//     Fum       2       0.3     0.2      -        ...
//
// A row with a name opens a metabolite (FTBLPeakMeasurementMetabolite), a row
// with a PEAK_NO within it a peak group (FTBLPeakGroup), which reads only
// that row. Rows before the first name, or before a metabolite's first
// PEAK_NO, are ignored. Names may repeat.
#include "ftbldata/ftblmetaboliteblock.h"
#include "ftbldata/ftblpeakmetabolite.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLPeakMeasurements : public FTBLMetaboliteBlock<FTBLPeakMeasurementMetabolite> {
 public:
  FTBLPeakMeasurements() = default;
  // The block's matrix (keyword row and column removed), its label, the line of
  // its keyword row, and the caller's error and warning strings.
  FTBLPeakMeasurements(const StringMatrix& m, String label, int blockIndex, String& errors,
                       String& warnings);

  // noOfMetabolites(), metabolite(i): see FTBLMetaboliteBlock.
  // Position of the last metabolite named name, or -1.
  int index(const String& name) const { return lastIndexOf(name); }

 private:
  // The table check of the eleven headers; codes 0801, 0813.
  void checkSyntax(const StringMatrix& m, String label);
};
