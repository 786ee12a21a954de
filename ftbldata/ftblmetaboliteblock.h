#pragma once
// FTBLMetaboliteBlock: the common part of the blocks whose entries are
// metabolites (LABEL_INPUT, LABEL_MEASUREMENTS, PEAK_MEASUREMENTS,
// MASS_SPECTROMETRY). A row with a name opens a metabolite that runs to the
// next name (the grouped entries of FTBLFrame); metabolite k (from 1) is
// labelled <block>:METABOLITE#k. Names may repeat.
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/ftblframe.h"
#include "ftbldata/stringmatrix.h"
#include "misc/check.h"
#include "string_gpp/String_gpp.h"

template <class Metabolite>
class FTBLMetaboliteBlock : public FTBLBlockFrame {
 public:
  int noOfMetabolites() const { return (int)_metabolites.size(); }
  // Metabolite i (from 0); i must be below noOfMetabolites().
  const Metabolite& metabolite(unsigned int i) const {
    FLUX_CHECK(i < _metabolites.size());
    return _metabolites[i];
  }

 protected:
  FTBLMetaboliteBlock() = default;
  // Step 1 of the block constructor (see FTBLBlockFrame).
  FTBLMetaboliteBlock(const String& label, int blockIndex, const StringMatrix& m)
      : FTBLBlockFrame(label, blockIndex, m) {}

  // The steps after the block's own check: its lines go to the caller's
  // strings and, when the check passed, one metabolite is read per grouped
  // entry of the first `columns` columns.
  void readMetabolites(const StringMatrix& m, const String& label, int columns, String& errors,
                       String& warnings) {
    passOn(errors, warnings);
    if (!ownCheckPassed()) return;
    FTBLFrame::buildEntries(FTBLFrame::groupedEntries(m, columns), label, "METABOLITE",
                            _metabolites, errors, warnings);
  }

  // Position of the last metabolite named name, or -1.
  int lastIndexOf(const String& name) const {
    for (int i = (int)_metabolites.size() - 1; i >= 0; --i)
      if (_metabolites[i].metaName() == name) return i;
    return -1;
  }

 private:
  std::vector<Metabolite> _metabolites;
};
