#include "ftbldata/ftbldata.h"

#include <vector>

#include "ftbldata/ftblframe.h"
#include "misc/check.h"

namespace {

// One of the eleven block keywords with the block model's own lines about it.
struct Keyword {
  const char* name;
  const char* notFound;    // no row starts with the keyword
  const char* keywordRow;  // its first keyword row holds a second cell
  const char* empty;       // the keyword row alone, the next keyword follows
};

// The blocks, in the order of the keyword check and of the table below.
enum Block {
  networkBlock,
  fluxesBlock,
  inequalitiesBlock,
  equalitiesBlock,
  labelInputBlock,
  fluxMeasurementsBlock,
  labelMeasurementsBlock,
  peakMeasurementsBlock,
  massSpectrometryBlock,
  optionsBlock,
  projectBlock
};

const Keyword keywords[] = {
    {"NETWORK", "SYN_0001::::Block NETWORK can not be found.\n",
     "SYN_0107:NETWORK:::Entry is not declared as a comment.\n",
     "SYN_0012:NETWORK:::Block NETWORK is empty.\n"},
    {"FLUXES", "SYN_0002::::Block FLUXES can not be found.\n",
     "SYN_0214:FLUXES:::Entry is not declared as a comment.\n",
     "SYN_0013:FLUXES:::Block FLUXES is empty.\n"},
    {"INEQUALITIES", "SYN_0003::::Block INEQUALITIES can not be found.\n",
     "SYN_0410:INEQUALITIES:::Entry is not declared as a comment.\n",
     "SYN_0014:INEQUALITIES:::Block INEQUALITIES is empty.\n"},
    {"EQUALITIES", "SYN_0004::::Block EQUALITIES can not be found.\n",
     "SYN_0309:EQUALITIES:::Entry is not declared as a comment.\n",
     "SYN_0015:EQUALITIES:::Block EQUALITIES is empty.\n"},
    {"LABEL_INPUT", "SYN_0005::::Block LABEL_INPUT can not be found.\n",
     "SYN_0605:LABEL_INPUT:::Entry is not declared as a comment.\n",
     "SYN_0016:LABEL_INPUT:::Block LABEL_INPUT is empty.\n"},
    {"FLUX_MEASUREMENTS", "SYN_0006::::Block FLUX_MEASUREMENTS can not be found.\n",
     "SYN_0505:FLUX_MEASUREMENTS:::Entry is not declared as a comment.\n",
     "SYN_0017:FLUX_MEASUREMENTS:::Block FLUX_MEASUREMENTS is empty.\n"},
    // The five-digit code of the empty LABEL_MEASUREMENTS block is the one
    // the users' tools know.
    {"LABEL_MEASUREMENTS", "SYN_0007::::Block LABEL_MEASUREMENTS can not be found.\n",
     "SYN_0706:LABEL_MEASUREMENTS:::Entry is not declared as a comment.\n",
     "SYN_00118:LABEL_MEASUREMENTS:::Block LABEL_MEASUREMENTS is empty.\n"},
    {"PEAK_MEASUREMENTS", "SYN_0008::::Block PEAK_MEASUREMENTS can not be found.\n",
     "SYN_0813:PEAK_MEASUREMENTS:::Entry is not declared as a comment.\n",
     "SYN_0019:PEAK_MEASUREMENTS:::Block PEAK_MEASUREMENTS is empty.\n"},
    {"MASS_SPECTROMETRY", "SYN_0009::::Block MASS_SPECTROMETRY can not be found.\n",
     "SYN_0907:MASS_SPECTROMETRY:::Entry is not declared as a comment.\n",
     "SYN_0020:MASS_SPECTROMETRY:::Block MASS_SPECTROMETRY is empty.\n"},
    {"OPTIONS", "SYN_0010::::Block OPTIONS can not be found.\n",
     "SYN_1002:OPTIONS:::Entry is not declared as a comment.\n",
     "SYN_0021:OPTIONS:::Block OPTIONS is empty.\n"},
    {"PROJECT", "SYN_0011::::Block PROJECT can not be found.\n",
     "SYN_1102:PROJECT:::Entry is not declared as a comment.\n",
     "SYN_0022:PROJECT:::Block PROJECT is empty.\n"},
};

const int keywordCount = (int)(sizeof(keywords) / sizeof(keywords[0]));
static_assert(sizeof(keywords) / sizeof(keywords[0]) == projectBlock + 1, "one keyword per block");

// The position of name in keywords, or -1 for an unknown keyword.
int keywordIndex(const String& name) {
  for (int k = 0; k < keywordCount; ++k)
    if (name == keywords[k].name) return k;
  return -1;
}

}  // namespace

FTBLData::FTBLData(const String& text) {
  const StringMatrix cells(text);
  checkSyntax(cells);
  if (_errorMessages.length() > 0) return;
  // The blocks in file order; rows above the first keyword row belong to none.
  for (const FTBLFrame::RowGroup& block : FTBLFrame::rowGroups(cells)) {
    const String name = block.rows(0, 0);
    const int k = keywordIndex(name);
    if (block.rows.rows() == 1) {
      // A keyword directly followed by the next one (or by the end of a text
      // without a final line end); an unknown one alone says nothing.
      if (k >= 0) _errorMessages += keywords[k].empty;
    } else if (k >= 0) {
      buildBlock(k, FTBLFrame::body(block.rows), block.first);
    } else {
      _warningMessages += "SYN_0012::::" + name + " is not a valid block.\n";
    }
  }
}

void FTBLData::checkSyntax(const StringMatrix& text) {
  for (int k = 0; k < keywordCount; ++k) {
    const int row = text.findInCol(keywords[k].name, 0, 0);
    if (row < 0)
      _errorMessages += keywords[k].notFound;
    else if (text.entriesInRow(row) > 1)
      _errorMessages += keywords[k].keywordRow;
  }
}

void FTBLData::buildBlock(int keyword, const StringMatrix& m, int blockIndex) {
  const String label = keywords[keyword].name;
  String& errors = _errorMessages;
  String& warnings = _warningMessages;
  switch (keyword) {
    case networkBlock:
      _network = FTBLNetwork(m, label, blockIndex, errors, warnings);
      break;
    case fluxesBlock:
      _independentFluxes = FTBLIndependentFluxes(m, label, blockIndex, errors, warnings);
      break;
    case inequalitiesBlock:
      _inequalities = FTBLInequalities(m, label, blockIndex, errors, warnings);
      break;
    case equalitiesBlock:
      _equalities = FTBLEqualities(m, label, blockIndex, errors, warnings);
      break;
    case labelInputBlock:
      _labelInput = FTBLLabelInput(m, label, blockIndex, errors, warnings);
      break;
    case fluxMeasurementsBlock:
      _fluxMeasurements = FTBLFluxMeasurements(m, label, blockIndex, errors, warnings);
      break;
    case labelMeasurementsBlock:
      _labelMeasurements = FTBLLabelMeasurements(m, label, blockIndex, errors, warnings);
      break;
    case peakMeasurementsBlock:
      _peakMeasurements = FTBLPeakMeasurements(m, label, blockIndex, errors, warnings);
      break;
    case massSpectrometryBlock:
      _massSpectrometry = FTBLMassSpectrometry(m, label, blockIndex, errors, warnings);
      break;
    case optionsBlock:
      _options = FTBLOptions(m, label, blockIndex, errors, warnings);
      break;
    case projectBlock:
      _project = FTBLProject(m, label, blockIndex, errors, warnings);
      break;
    default:
      FLUX_CHECK(keyword >= 0 && keyword < keywordCount);
  }
}
