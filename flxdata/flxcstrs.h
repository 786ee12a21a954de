#pragma once
// The CONSTRAINTS sub-block of a flux section: linear equalities in the order written.
#include <ostream>
#include <vector>

#include "flxdata/flxcstr.h"
#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXConstraints {
 public:
  FLXConstraints();
  // Parses the items of the sub-block text (between its braces).
  FLXConstraints(const String& text, FLXError& err);

  const FLXConstraint& constraint(int i) const;
  int noOfConstraints() const;

  void printOut(std::ostream& os) const;

 private:
  std::vector<FLXConstraint> _constraints;
};
