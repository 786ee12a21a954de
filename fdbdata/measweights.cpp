/*
 * Checks measurement deviations before any weighting. Each deviation is classed as none, tiny or
 * huge from its square and that square's inverse, and one message line is written for each
 * deviation in a class. The model overload joins the cumomer lines and, unless cumomersOnly, the
 * flux lines.
 */
#include "fdbdata/measweights.h"

#include <cmath>
#include <sstream>

#include "misc/check.h"

std::string unweightableMeasurements(const char* prefix, const std::vector<String>& names,
                                     const std::vector<double>& deviations) {
  FLUX_CHECK(names.size() == deviations.size());
  std::ostringstream os;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const double d = deviations[i];
    const double variance = d * d;
    // The negated comparison also catches NaN, since every comparison with NaN is false.
    const bool none = !(std::fabs(d) > 0.0);  // 0, or not a number
    const bool huge = !none && !std::isfinite(variance);
    // Example: d = 1e-160 squares to 1e-320, a subnormal value whose inverse overflows to
    // infinity.
    const bool tiny = !none && !huge && !std::isfinite(1.0 / variance);
    if (!none && !tiny && !huge) continue;
    os << prefix << "the measurement '" << names[i] << "' has the ";
    if (none)
      os << "variance " << variance << "; every measurement needs a deviation above 0.\n";
    else if (tiny)
      os << "deviation " << d
         << ", too small to weight it: the inverse of its variance is not a finite number.\n";
    else
      os << "deviation " << d << ", too large to weight it: its variance is not a finite number.\n";
  }
  return os.str();
}

std::string unweightableMeasurements(const char* prefix, const MMFdbData& model,
                                     bool cumomersOnly) {
  std::string lines =
      unweightableMeasurements(prefix, model.cumMeasNameVect(), model.cumMeasDevVect());
  if (!cumomersOnly)
    lines += unweightableMeasurements(prefix, model.fluxMeasNameVect(), model.fluxMeasDevVect());
  return lines;
}
