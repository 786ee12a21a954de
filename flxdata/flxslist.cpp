/*
 * Splits a "+"-separated text into a vector of items and answers index, count and occurrence
 * queries on it.
 */
#include "flxdata/flxslist.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

FLXSlist::FLXSlist() : _stringList() {}

FLXSlist::FLXSlist(const String& text, FLXError& err) : _stringList() {
  const int len = text.length();
  int s = 0;
  // For example, "a++b" gives "a", an empty item and "b". For "a+", "a" is kept, then the error is
  // set because nothing follows the "+".
  for (;;) {
    const int plus = text.index('+', s);
    if (plus < 0) {
      _stringList.push_back(flxSlice(text, s, len));
      return;
    }
    _stringList.push_back(flxSlice(text, s, plus));
    s = plus + 1;
    if (s >= len) {
      err.prependErrorText(":'+' last sign");
      return;
    }
  }
}

const String& FLXSlist::string(int i) const {
  FLUX_CHECK(i >= 0 && i < noOfStrings());
  return _stringList[i];
}

int FLXSlist::noOfStrings() const { return static_cast<int>(_stringList.size()); }

// Counts exact matches only.
int FLXSlist::noOfOccurrences(const String& s) const {
  int n = 0;
  for (const String& item : _stringList)
    if (item == s) ++n;
  return n;
}

void FLXSlist::append(const String& s) { _stringList.push_back(s); }
