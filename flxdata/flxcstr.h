/*
 * Holds one parsed flux equality: its name, parallel lists of flux names and factors of equal
 * length, and the right-hand value.
 */
#pragma once
// One linear equality between fluxes: [name ":="] terms "=" value ";".
#include <ostream>
#include <vector>

#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXConstraint {
 public:
  FLXConstraint();
  FLXConstraint(const String& text, FLXError& err);

  const String& constraintName() const;
  const String& flux(int i) const;
  double factor(int i) const;
  int noOfFluxes() const;
  double value() const;

  void printOut(std::ostream& os) const;

 private:
  String _constraintName;
  std::vector<String> _fluxList;
  std::vector<double> _factorList;
  // Stays 0.0 when parsing fails before the value.
  double _value;
};
