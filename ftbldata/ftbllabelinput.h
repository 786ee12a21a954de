#pragma once
// FTBLLabelInput: the LABEL_INPUT block, the labelling of the substrates that
// enter the network.
//
//   LABEL_INPUT
//     META_NAME  ISOTOPOMER  VALUE
//     Pyr        #100        0.5
//                #111        0.25
//     Ace        #11         1
//
// A row with a name opens a metabolite (FTBLLabelInputMetabolite) that runs
// to the next name; rows before the first name are dropped. Names may repeat.
#include "ftbldata/ftbllabelinputmetabolite.h"
#include "ftbldata/ftblmetaboliteblock.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLLabelInput : public FTBLMetaboliteBlock<FTBLLabelInputMetabolite> {
 public:
  FTBLLabelInput() = default;
  // The block's matrix (keyword row and column removed), its label, the line of
  // its keyword row, and the caller's error and warning strings.
  FTBLLabelInput(const StringMatrix& m, String label, int blockIndex, String& errors,
                 String& warnings);

  // noOfMetabolites(), metabolite(i): see FTBLMetaboliteBlock.

 private:
  // The table check: META_NAME, ISOTOPOMER, VALUE; codes 0601, 0605.
  void checkSyntax(const StringMatrix& m, String label);
};
