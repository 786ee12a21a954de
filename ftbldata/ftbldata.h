#pragma once
// FTBLData: the block model of one FTBL file.
//
// Built from the comment-free text of FTBLReader::read(). The text is cut
// once into a cell matrix; every row whose first cell holds text is a block
// keyword row, and a block runs from it to the row before the next keyword
// row (or to the last row). Each of the eleven blocks is handed, without its
// keyword row and keyword column, to the class that knows its columns:
//
//   NETWORK             FTBLNetwork             network()
//   FLUXES              FTBLIndependentFluxes   independentFluxes()
//   INEQUALITIES        FTBLInequalities        inequalities()
//   EQUALITIES          FTBLEqualities          equalities()
//   LABEL_INPUT         FTBLLabelInput          labelInput()
//   FLUX_MEASUREMENTS   FTBLFluxMeasurements    fluxMeasurements()
//   LABEL_MEASUREMENTS  FTBLLabelMeasurements   labelMeasurements()
//   PEAK_MEASUREMENTS   FTBLPeakMeasurements    peakMeasurements()
//   MASS_SPECTROMETRY   FTBLMassSpectrometry    massSpectrometry()
//   OPTIONS             FTBLOptions             options()
//   PROJECT             FTBLProject             project()
//
// Every syntax message of every level lands in errorMessages() and
// warningMessages(), one line each, in the order the checks found them:
// first the keyword check over all eleven keywords (in the order above; any
// error there leaves every block empty), then the blocks in file order.
#include "ftbldata/ftblequalities.h"
#include "ftbldata/ftblfluxmeasurements.h"
#include "ftbldata/ftblindepfluxes.h"
#include "ftbldata/ftblinequalities.h"
#include "ftbldata/ftbllabelinput.h"
#include "ftbldata/ftbllabelmeasurements.h"
#include "ftbldata/ftblmassspectrometry.h"
#include "ftbldata/ftblnetwork.h"
#include "ftbldata/ftbloptions.h"
#include "ftbldata/ftblpeakmeasurements.h"
#include "ftbldata/ftblproject.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLData {
 public:
  // Eleven empty blocks, empty message strings.
  FTBLData() = default;
  // Builds the model of a cleaned FTBL text; never fails, every problem is a
  // line in errorMessages() or warningMessages().
  explicit FTBLData(const String& text);

  const FTBLNetwork& network() const { return _network; }
  const FTBLIndependentFluxes& independentFluxes() const { return _independentFluxes; }
  const FTBLInequalities& inequalities() const { return _inequalities; }
  const FTBLEqualities& equalities() const { return _equalities; }
  const FTBLLabelInput& labelInput() const { return _labelInput; }
  const FTBLFluxMeasurements& fluxMeasurements() const { return _fluxMeasurements; }
  const FTBLLabelMeasurements& labelMeasurements() const { return _labelMeasurements; }
  const FTBLPeakMeasurements& peakMeasurements() const { return _peakMeasurements; }
  const FTBLMassSpectrometry& massSpectrometry() const { return _massSpectrometry; }
  const FTBLOptions& options() const { return _options; }
  const FTBLProject& project() const { return _project; }

  // Every error (warning) line of the file, each ended by a line end.
  const String& errorMessages() const { return _errorMessages; }
  const String& warningMessages() const { return _warningMessages; }

 private:
  // The keyword check on the cell matrix of the whole text: each of the
  // eleven keywords must stand in column 0, and its first keyword row must
  // hold nothing else. Appends its lines to _errorMessages.
  void checkSyntax(const StringMatrix& text);
  // Builds block `keyword` (the index of one of the eleven keywords) from its
  // matrix and keyword line; a later occurrence replaces an earlier one.
  void buildBlock(int keyword, const StringMatrix& m, int blockIndex);

  FTBLProject _project;
  FTBLNetwork _network;
  FTBLIndependentFluxes _independentFluxes;
  FTBLInequalities _inequalities;
  FTBLEqualities _equalities;
  FTBLLabelInput _labelInput;
  FTBLFluxMeasurements _fluxMeasurements;
  FTBLLabelMeasurements _labelMeasurements;
  FTBLPeakMeasurements _peakMeasurements;
  FTBLMassSpectrometry _massSpectrometry;
  FTBLOptions _options;
  String _errorMessages;
  String _warningMessages;
};
