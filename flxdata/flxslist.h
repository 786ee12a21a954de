#pragma once
// A "+"-separated list of texts, such as the sides of a reaction equation.
#include <vector>

#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXSlist {
 public:
  FLXSlist();
  // Splits text at every "+"; empty items are kept. A text that ends with
  // "+" is an error; the items before it stay in the list.
  FLXSlist(const String& text, FLXError& err);

  const String& string(int i) const;
  int noOfStrings() const;
  int noOfOccurrences(const String& s) const;
  void append(const String& s);

 private:
  std::vector<String> _stringList;
};
