#pragma once
// The NETWORK block: the reactions of the metabolic network, each as a name
// row and an atom row (see FTBLEquation), under the headers FLUX_NAME,
// EDUCT_1, EDUCT_2, PRODUCT_1, PRODUCT_2.
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblequation.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLNetwork : public FTBLBlockFrame {
 public:
  FTBLNetwork() = default;
  // m: the block without its keyword row and column; label "NETWORK";
  // blockIndex: the line of the keyword row in the cleaned text.
  FTBLNetwork(const StringMatrix& m, String label, int blockIndex, String& errors,
              String& warnings);

  int noOfEquations() const;
  const FTBLEquation& equation(unsigned int i) const;

 private:
  // The table check: five headers; codes 0101 (header) and 0108 (comment).
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<FTBLEquation> _equations;
};
