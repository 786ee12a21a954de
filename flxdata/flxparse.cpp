#include "flxdata/flxparse.h"

#include <cstdlib>
#include <string>

String flxSlice(const String& t, int from, int to) {
  const int len = t.length();
  if (from < 0 || to > len || to <= from) return String();
  return String(std::string(t.chars() + from, to - from).c_str());
}

int flxReadTerms(const String& t, int p, std::vector<String>& fluxes,
                 std::vector<double>& factors) {
  // A term: optional sign, optional coefficient (digits with at most one
  // decimal point, optionally followed by "*"), and a flux name beginning
  // with "#", a letter or "_".
  const Regex term("[\\+\\-]?\\([0-9]*\\.?[0-9]*\\*?\\)?[#A-Za-z_]+[#A-Za-z0-9_]*", 0, 40,
                   nullptr);
  const Regex coefficient("^[\\+\\-]?\\(\\([0-9]+\\*?\\)\\|\\([0-9]*\\.[0-9]*\\*?\\)\\)", 0,
                          40, nullptr);
  const int len = t.length();
  while (p < len) {
    int termLen = 0;
    const int at = term.search(t.chars(), len, termLen, p);
    if (at < 0 || termLen <= 0) break;
    const String text = flxSlice(t, at, at + termLen);
    int coefLen = 0;
    const int coefAt = coefficient.search(text.chars(), text.length(), coefLen, 0);
    if (coefAt == 0 && coefLen > 0) {
      // atof stops at a trailing "*".
      factors.push_back(std::atof(flxSlice(text, 0, coefLen).chars()));
      fluxes.push_back(flxSlice(text, coefLen, termLen));
    } else if (text[0] == '+' || text[0] == '-') {
      factors.push_back(text[0] == '+' ? 1.0 : -1.0);
      fluxes.push_back(flxSlice(text, 1, termLen));
    } else {
      factors.push_back(1.0);
      fluxes.push_back(text);
    }
    p = at + termLen;
  }
  return p;
}

bool flxSubBlock(const String& section, const char* sectionName, const char* key,
                 String& items, FLXError& err) {
  const String name(sectionName);
  const String k(key);
  const int len = section.length();
  const int L = k.length();
  const int at = section.index(key, 0);
  if (at < 0) {
    err.prependErrorText(name + ": '" + k + "' missing");
    return false;
  }
  if (flxSlice(section, at + L, at + L + 2) != ":=") {
    err.prependErrorText(name + ": " + k + ": ':=' missing");
    return false;
  }
  if (at + L + 2 >= len || section[at + L + 2] != '{') {
    err.prependErrorText(name + ": " + k + ": '{' missing");
    return false;
  }
  const int start = at + L + 3;
  const int close = start < len ? section.index('}', start) : -1;
  if (close < 0) {
    err.prependErrorText(name + ": " + k + ": '}' missing");
    return false;
  }
  if (close + 1 >= len || section[close + 1] != ';') {
    err.prependErrorText(name + ": " + k + ": ';' missing");
    return false;
  }
  items = flxSlice(section, start, close);
  return true;
}

void flxPrintTerms(std::ostream& os, const std::vector<String>& fluxes,
                   const std::vector<double>& factors) {
  for (size_t i = 0; i < fluxes.size(); ++i) {
    const double f = factors[i];
    if (i > 0 && f > 0) os << "+";
    if (f == -1.0)
      os << "-";
    else if (f != 1.0)
      os << f;
    os << fluxes[i];
  }
}
