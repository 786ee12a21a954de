#pragma once
// FTBLLabelMeasurements: the LABEL_MEASUREMENTS block, labelling measurements
// as cumomer sums, grouped by metabolite and named group.
//
//   LABEL_MEASUREMENTS
//     META_NAME  CUM_GROUP  VALUE  DEVIATION  CUM_CONSTRAINTS
//     Ala        1          0.35   0.01       #1xx
//                           0.2    0.01       #x1x
//                2          0.5    0.02       #xx1+#x1x
//
// A row with a name opens a metabolite (FTBLLabelMeasurementMetabolite), a
// row with a CUM_GROUP within it a group (FTBLCumomerGroup), and every row of
// a group is one FTBLCumomerMeasurement. Rows before the first name, or
// before a metabolite's first CUM_GROUP, are dropped. Names may repeat.
#include "ftbldata/ftbllabelmeasmetabolite.h"
#include "ftbldata/ftblmetaboliteblock.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLLabelMeasurements : public FTBLMetaboliteBlock<FTBLLabelMeasurementMetabolite> {
 public:
  FTBLLabelMeasurements() = default;
  // The block's matrix (keyword row and column removed), its label, the line of
  // its keyword row, and the caller's error and warning strings.
  FTBLLabelMeasurements(const StringMatrix& m, String label, int blockIndex, String& errors,
                        String& warnings);

  // noOfMetabolites(), metabolite(i): see FTBLMetaboliteBlock.
  // Position of the last metabolite named name, or -1.
  int index(const String& name) const { return lastIndexOf(name); }

 private:
  // The table check: META_NAME, CUM_GROUP, VALUE, DEVIATION, CUM_CONSTRAINTS;
  // codes 0701, 0706.
  void checkSyntax(const StringMatrix& m, String label);
};
