#pragma once
// The XCHFLUXES section: the sub-blocks CONSTRAINTS, INEQUALITIES and FREE,
// each written "KEY:={items};" in any order.
#include <ostream>

#include "flxdata/flxcstrs.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxfree.h"
#include "flxdata/flxiqs.h"
#include "string_gpp/String_gpp.h"

class FLXXchFluxes {
 public:
  FLXXchFluxes();
  // Parses the section text (between the section's outer braces); stops at
  // the first error.
  FLXXchFluxes(const String& text, FLXError& err);

  const FLXConstraints& constraints() const;
  const FLXInequalities& inequalities() const;
  const FLXFree& free() const;

  void printOut(std::ostream& os) const;

 private:
  FLXConstraints _constraints;
  FLXInequalities _inequalities;
  FLXFree _free;
};
