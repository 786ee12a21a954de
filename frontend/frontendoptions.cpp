#include "frontend/frontendoptions.h"

#include <cmath>
#include <ostream>

#include "misc/check.h"

ArgRow frontEndRow(int k, FrontEndOptions& o) {
  FLUX_CHECK(k >= 0 && k <= 5);
  switch (k) {
    case 0:
      return ArgRow::text(nullptr, " Network-Model-Filename", &o.FTBLFileName, ArgRow::REQUIRED,
                          "\t\tFilename of Network-Model to simulate.");
    case 1:
      return ArgRow::flag("-flx", &o.flxFlag,
                          "\t\t\t\t\tNetwork-Model-File is in FLX-format (default: FTBL-format).");
    case 2:
      return ArgRow::text("-oflx", " Output-FLX-Filename", &o.OFLXFileName, "",
                          "\t\tFilename of FLX-file converted from FTBL-input. (default: "
                          "Network-Model-Filename.flx");
    case 3:
      return ArgRow::text("-olog", " Output-Log-Filename", &o.OLOGFileName, "",
                          "\t\tFilename of LOG-file of labelsim containing results. (default: "
                          "Network-Model-Filename.log");
    case 4:
      return ArgRow::text("-odebug", " Output-Debug-Filename", &o.ODEBUGFileName, "",
                          "\tFilename of DEBUG-file containing debugging infromation (errors,...). "
                          "(default: Network-Model-Filename.debug");
    default:
      return ArgRow::real("-a", " alpha", &o.alpha, "0.0",
                          "\t\t\t\tsmoothing factor of max_a in map net_xch -> forw_backw.");
  }
}

bool frontEndOptionsUsable(const char* program, const FrontEndOptions& o, std::ostream& err) {
  if (std::isfinite(o.alpha) && o.alpha >= 0.0) return true;
  err << program << ": the smoothing factor (-a) must be a finite number not below 0: " << o.alpha
      << "\n";
  return false;
}
