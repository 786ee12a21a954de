#include "flxdata/flxmms.h"

#include <cstdlib>

#include "flxdata/flxparse.h"

namespace {

bool hasError(FLXError& err) { return (!err) == 0; }

char charAt(const String& t, int i) {
  return i >= 0 && i < static_cast<int>(t.length()) ? t[i] : '\0';
}

// Finds the list entry KEY:={entries}; whose entries end at the first "}".
// Returns the position of KEY (-1 when absent) and sets entries. A fault of
// the frame is reported behind prefix and the key word (assignKey for the
// missing ":=", which one list names in the singular).
int listEntries(const String& t, const char* key, const char* assignKey,
                const char* prefix, String& entries, FLXError& err) {
  const int k = t.index(key);
  if (k < 0) return -1;
  const int L = static_cast<int>(String(key).length());
  const String pre = String(prefix) + ": ";
  if (flxSlice(t, k + L, k + L + 2) != ":=") {
    err.prependErrorText(pre + assignKey + ": ':=' missing");
    return k;
  }
  if (charAt(t, k + L + 2) != '{') {
    err.prependErrorText(pre + key + ": '{' missing");
    return k;
  }
  const int e = t.index("}", k + L + 3);
  if (e < 0) {
    err.prependErrorText(pre + key + ": '}' missing");
    return k;
  }
  if (charAt(t, e + 1) != ';') {
    err.prependErrorText(pre + key + ": ';' missing");
    return k;
  }
  entries = flxSlice(t, k + L + 3, e);
  return k;
}

}  // namespace

FLXMetaMeas::FLXMetaMeas() {}

FLXMetaMeas::FLXMetaMeas(String text, FLXError& err) {
  // SIZE:=value["+-"deviation];  SIZE must be the first entry: its ":=" is
  // the first one of the block.
  const int ks = text.index("SIZE");
  if (ks >= 0) {
    _hasSize = 1;
    if (text.index(":=") != ks + 4) {
      err.prependErrorText(": METAMEASUREMENT: SIZE: ':=' missing");
      return;
    }
    const int s = text.index(";");
    if (s < 0) {
      err.prependErrorText(": ';' missing");
      return;
    }
    const int pm = text.index("+-");
    if (pm >= 0 && pm < s) {
      _sizeValue = std::atof(flxSlice(text, ks + 6, pm).chars());
      _sizeDeviation = std::atof(flxSlice(text, pm + 2, s).chars());
      _hasSizeDeviation = 1;
    } else {
      _sizeValue = std::atof(flxSlice(text, ks + 6, s).chars());
      _hasSizeDeviation = 0;
    }
  }

  String entries;
  if (listEntries(text, "LABELS", "LABELS", ": METAMEASUREMENT", entries, err) >= 0) {
    _hasLabels = 1;
    if (hasError(err)) return;
    _labels = FLXLabels(entries, err);
    if (hasError(err)) {
      err.prependErrorText(": METAMEASUREMENT: LABELS");
      return;
    }
  }

  if (listEntries(text, "ISOTOPOMERS", "ISOTOPOMERS", ": METAMEASUREMENT", entries, err) >= 0) {
    _hasIsotopomers = 1;
    if (hasError(err)) return;
    _isotopomers = FLXIsotopomers(entries, err);
    if (hasError(err)) {
      err.prependErrorText(": METAMEASUREMENT: ISOTOPOMERS");
      return;
    }
  }

  // CUMOMERS:={groups};  The groups carry braces of their own, so the content
  // runs to the brace that matches the opening one.
  const int kc = text.index("CUMOMERS");
  if (kc >= 0) {
    _hasCumomers = 1;
    if (flxSlice(text, kc + 8, kc + 10) != ":=") {
      err.prependErrorText(": METAMEASUREMENT: CUMOMERS: ':=' missing");
      return;
    }
    if (charAt(text, kc + 10) != '{') {
      err.prependErrorText(": METAMEASUREMENT: CUMOMERS: '{' missing");
      return;
    }
    const String content = contentsOfNextBracketPair(text, kc + 10, err);
    if (hasError(err)) {
      err.prependErrorText(": METAMEASUREMENT: CUMOMERS:");
      return;
    }
    _cumomers = FLXCumomers(content, err);
    if (hasError(err)) err.prependErrorText(": METAMEASUREMENT: CUMOMERS");
  }
}

void FLXMetaMeas::printOut(std::ostream& os) const {
  os << "         METAMEASUREMENT:=\n         {\n";
  if (_hasSize) {
    os << "            SIZE:=" << _sizeValue;
    if (_sizeDeviation != 0) os << "+-" << _sizeDeviation;
    os << ";\n";
  }
  if (_hasLabels) _labels.printOut(os);
  if (_hasIsotopomers) _isotopomers.printOut(os);
  if (_hasCumomers) _cumomers.printOut(os);
  os << "         };\n";
}
