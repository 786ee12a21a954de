/*
 * Builds the option rows that the model programs share, each bound to a field of a
 * FrontEndOptions, and checks the shared values once parsing is done. frontEndTable puts the six
 * shared rows first in a fixed order and appends the program's own rows, so the parser and the
 * usage text see them in that order. refusal returns either an empty string, which lets the run go
 * on, or a finished line ready to print.
 */
#include "frontend/frontendoptions.h"

#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "misc/check.h"

std::string FrontEndOptions::refusal(const char* program) const {
  // The smoothing takes a only through its square: a negative factor acts
  // as its size.
  if (std::isfinite(alpha)) return "";
  std::ostringstream err;
  err << program << ": the smoothing factor (-a) must be a finite number: " << alpha << "\n";
  return err.str();
}

// Each row stores into the field of o named in its case, so o must outlive the table; the model
// file row has no option name and is REQUIRED, and the others pass their default text.
ArgRow frontEndRow(FrontEndRow row, FrontEndOptions& o) {
  switch (row) {
    case FrontEndRow::ModelFile:
      return ArgRow::text(nullptr, " Network-Model-Filename", &o.FTBLFileName, ArgRow::REQUIRED,
                          "\t\tFilename of Network-Model to simulate.");
    case FrontEndRow::FlxFormat:
      return ArgRow::flag("-flx", &o.flxFlag,
                          "\t\t\t\t\tNetwork-Model-File is in FLX-format (default: FTBL-format).");
    case FrontEndRow::OutputFlx:
      return ArgRow::text("-oflx", " Output-FLX-Filename", &o.OFLXFileName, "",
                          "\t\tFilename of FLX-file converted from FTBL-input. (default: "
                          "Network-Model-Filename.flx");
    case FrontEndRow::OutputLog:
      return ArgRow::text("-olog", " Output-Log-Filename", &o.OLOGFileName, "",
                          "\t\tFilename of LOG-file of labelsim containing results. (default: "
                          "Network-Model-Filename.log");
    case FrontEndRow::OutputDebug:
      return ArgRow::text("-odebug", " Output-Debug-Filename", &o.ODEBUGFileName, "",
                          "\tFilename of DEBUG-file containing debugging infromation (errors,...). "
                          "(default: Network-Model-Filename.debug");
    case FrontEndRow::Alpha:
      return ArgRow::real("-a", " alpha", &o.alpha, "0.0",
                          "\t\t\t\tsmoothing factor of max_a in map net_xch -> forw_backw.");
  }
  // Reached only for a value outside the six enumerators, since every case returns.
  FLUX_CHECK(false);
}

ArgTable frontEndTable(FrontEndOptions& o, std::initializer_list<ArgRow> own) {
  std::vector<ArgRow> rows{
      frontEndRow(FrontEndRow::ModelFile, o),   frontEndRow(FrontEndRow::FlxFormat, o),
      frontEndRow(FrontEndRow::OutputFlx, o),   frontEndRow(FrontEndRow::OutputLog, o),
      frontEndRow(FrontEndRow::OutputDebug, o), frontEndRow(FrontEndRow::Alpha, o)};
  // The program's rows follow the shared ones; an empty list leaves a table of the six shared rows
  // alone.
  rows.insert(rows.end(), own.begin(), own.end());
  return ArgTable(std::move(rows));
}
