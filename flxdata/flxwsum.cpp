/*
 * Reads and writes the weighted sum shared by cumomer and isotopomer entries. readSum runs
 * flxReadPatternTerms, flxFindEquals and flxReadValue in turn and stops at the first fault;
 * printSum writes the same form back.
 */
#include "flxdata/flxwsum.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXWeightedSum::FLXWeightedSum() {}

void FLXWeightedSum::readSum(const String& text, int p, const char* termPattern, FLXError& err) {
  p = flxReadPatternTerms(text, p, termPattern, _parameterList, _factorList, err);
  if (err) return;
  const int e = flxFindEquals(text, p, err);
  // flxFindEquals has already set the message.
  if (e < 0) return;
  flxReadValue(text, e + 1, _value, _deviation, _hasDeviation, err);
}

const String& FLXWeightedSum::parameter(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_parameterList.size()));
  return _parameterList[i];
}

double FLXWeightedSum::factor(int i) const {
  FLUX_CHECK(i >= 0 && i < static_cast<int>(_factorList.size()));
  return _factorList[i];
}

void FLXWeightedSum::printSum(std::ostream& os, const String& name) const {
  if (name.length() > 0) os << name << ":=";
  flxPrintTerms(os, _parameterList, _factorList);
  os << "=" << _value;
  // The deviation is written only when one was read, so the output parses back the same way.
  if (_hasDeviation == 1) os << "+-" << _deviation;
  os << ";\n";
}
