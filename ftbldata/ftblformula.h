#pragma once
// A linear combination such as a-1.28*b+3c, parsed into parallel lists of
// numeric factors and parameter names (flux names or cumomer patterns).
// The parser never reports anything: callers validate the whole cell first.
#include <vector>

#include "string_gpp/String_gpp.h"

class FTBLFormula {
 public:
  FTBLFormula() = default;
  explicit FTBLFormula(String text);

  int noOfEntries() const;
  double factor(unsigned int i) const;
  const String& parameter(unsigned int i) const;

 private:
  std::vector<double> _factors;
  std::vector<String> _parameters;
};
