#pragma once
// FTBLIndependentFluxTable: what the NET and XCH sub-blocks of FLUXES share,
// a table with the headers NAME, FCD, VALUE(F/C), ED_WEIGHT, LOW(F), INC(F),
// UP(F) and one FTBLIndependentFlux per row, in file order, labelled
// FLUXES>NET:NAME#i (or >XCH). The two sub-block classes differ only in their
// names.
#include <vector>

#include "ftbldata/ftblindepflux.h"
#include "ftbldata/ftblsubblocktable.h"
#include "ftbldata/stringmatrix.h"
#include "misc/check.h"
#include "string_gpp/String_gpp.h"

class FTBLIndependentFluxTable : public FTBLSubBlockTable<FTBLIndependentFlux> {
 public:
  int noOfIndependentFluxes() const { return static_cast<int>(rows().size()); }
  const FTBLIndependentFlux& independentFlux(unsigned int i) const {
    // Named as the list that a failed check names.
    const std::vector<FTBLIndependentFlux>& _independentFluxes = rows();
    FLUX_CHECK(i < _independentFluxes.size());
    return _independentFluxes[i];
  }

 protected:
  FTBLIndependentFluxTable() = default;
  // m: the sub-block without its keyword row and column (header row first);
  // label FLUXES>NET or FLUXES>XCH; blockIndex: the line of its keyword row.
  // The table check uses the FLUXES codes 0201 (header) and 0214 (comment).
  FTBLIndependentFluxTable(const StringMatrix& m, String label, int blockIndex, String& errors,
                           String& warnings);
};
