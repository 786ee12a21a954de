#pragma once
// The NETFLUXES section: the sub-blocks CONSTRAINTS, INEQUALITIES, FREE and
// FLUXMEASUREMENT, each written "KEY:={items};" in any order.
#include <ostream>

#include "flxdata/flxcstrs.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxfms.h"
#include "flxdata/flxfree.h"
#include "flxdata/flxiqs.h"
#include "string_gpp/String_gpp.h"

class FLXNetFluxes {
 public:
  FLXNetFluxes();
  // Parses the section text (between the section's outer braces); stops at
  // the first error.
  FLXNetFluxes(const String& text, FLXError& err);

  const FLXConstraints& constraints() const;
  const FLXInequalities& inequalities() const;
  const FLXFree& free() const;
  const FLXFluxMeas& fluxMeas() const;

  void printOut(std::ostream& os) const;

 private:
  FLXConstraints _constraints;
  FLXInequalities _inequalities;
  FLXFree _free;
  FLXFluxMeas _fluxMeas;
};
