#pragma once
// The NET sub-block of FLUXES (the net fluxes): a table with the headers
// NAME, FCD, VALUE(F/C), ED_WEIGHT, LOW(F), INC(F), UP(F) and one
// FTBLIndependentFlux per row, in file order.
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblindepflux.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLIndependentNetFluxes : public FTBLBlockFrame {
 public:
  FTBLIndependentNetFluxes();
  // m: the sub-block without its keyword row and column (header row first);
  // label FLUXES>NET; blockIndex: the line of its keyword row.
  FTBLIndependentNetFluxes(const StringMatrix &m, String label, int blockIndex, String &errors,
                           String &warnings);
  FTBLIndependentNetFluxes(const FTBLIndependentNetFluxes &other);
  FTBLIndependentNetFluxes &operator=(const FTBLIndependentNetFluxes &other);
  ~FTBLIndependentNetFluxes();

  int noOfIndependentFluxes() const;
  const FTBLIndependentFlux &independentFlux(unsigned int i) const;

 private:
  // The table check with the FLUXES codes 0201 (header) and 0214 (comment).
  void checkSyntax(const StringMatrix &m, String label);

  std::vector<FTBLIndependentFlux> _independentFluxes;
};
