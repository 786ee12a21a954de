#pragma once
// FTBLFluxMeasurements: the FLUX_MEASUREMENTS block, the directly measured
// fluxes, one FTBLFluxMeasurement per data row in row order.
//
//   FLUX_MEASUREMENTS
//     FLUX_NAME  VALUE  DEVIATION
//     upt        1.0    0.05
//     out_ace    0.4    0.02
//
// Rows with all three cells empty are skipped before the rows are numbered.
// A flux measured twice gives two entries.
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblfluxmeasurement.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLFluxMeasurements : public FTBLBlockFrame {
 public:
  FTBLFluxMeasurements() = default;
  // The block's matrix (keyword row and column removed), its label, the line of
  // its keyword row, and the caller's error and warning strings.
  FTBLFluxMeasurements(const StringMatrix& m, String label, int blockIndex, String& errors,
                       String& warnings);

  int noOfFluxMeasurements() const { return (int)_fluxMeasurements.size(); }
  // Row i (from 0); i must be below noOfFluxMeasurements().
  const FTBLFluxMeasurement& fluxMeasurement(unsigned int i) const;

 private:
  // The table check: FLUX_NAME, VALUE, DEVIATION; codes 0501, 0505.
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLFluxMeasurement> _fluxMeasurements;
};
