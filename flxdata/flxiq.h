#pragma once
// One linear inequality between fluxes:
// [name ":="] terms "<=" value ";" or [name ":="] terms ">=" value ";".
#include <ostream>
#include <vector>

#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXInequality {
 public:
  // The comparison of the FLX layer (the FTBL layer has its own type of this
  // name): LE, the terms are at most the value; GE, at least the value.
  enum COMPTYPE { LE = 0, GE = 1 };

  FLXInequality();
  FLXInequality(const String& text, FLXError& err);

  const String& inequalityName() const;
  const String& flux(int i) const;
  double factor(int i) const;
  int noOfFluxes() const;
  double value() const;
  COMPTYPE flag() const;

  void printOut(std::ostream& os) const;

 private:
  String _inequalityName;
  std::vector<String> _fluxList;
  std::vector<double> _factorList;
  double _value;
  COMPTYPE _flag;
};
