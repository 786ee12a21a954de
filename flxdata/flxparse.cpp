/*
 * Implements the shared FLX parsing helpers. Each reader reports a fault by prepending a message
 * to the FLXError it is given, and signals it through its return value or through err testing
 * true. Slicing goes through flxSlice and flxCharAt, so positions past the end give empty text or
 * NUL instead of reads outside the text. A weighted-sum entry is read by flxReadPatternTerms,
 * flxFindEquals and flxReadValue in turn, each starting where the one before stopped.
 */
#include "flxdata/flxparse.h"

#include <cmath>
#include <cstdlib>

#include "flxdata/flxbrck.h"
#include "string_gpp/Regex_gpp.h"

// Only the first fault is kept: when err is already set, a non-finite value adds no message but is
// still returned. Text with no leading number, such as "x", gives 0.0 and no error.
double flxNumber(const String& text, FLXError& err) {
  const double value = std::atof(text.chars());
  if (!std::isfinite(value) && !err)
    err.prependErrorText(String(": '") + text + "' is not a finite number");
  return value;
}

int flxReadTerms(const String& t, int p, std::vector<String>& fluxes, std::vector<double>& factors,
                 FLXError& err) {
  // A term: optional sign, optional coefficient (digits with at most one
  // decimal point, optionally followed by "*"), and a flux name beginning
  // with "#", a letter or "_".
  const Regex term("[\\+\\-]?\\([0-9]*\\.?[0-9]*\\*?\\)?[#A-Za-z_]+[#A-Za-z0-9_]*", 0, 40, nullptr);
  // Anchored at the start of the term. For example, "-2.5*v1" gives the coefficient "-2.5*"
  // (length 5), the factor -2.5 and the flux "v1", while "+v1" fits neither alternative and falls
  // to the sign branch.
  const Regex coefficient("^[\\+\\-]?\\(\\([0-9]+\\*?\\)\\|\\([0-9]*\\.[0-9]*\\*?\\)\\)", 0, 40,
                          nullptr);
  const int len = t.length();
  while (p < len) {
    int termLen = 0;
    // The search looks anywhere from p on, so characters that no term fits, such as "=", are
    // passed over; the loop ends only when no term is left.
    const int at = term.search(t.chars(), len, termLen, p);
    if (at < 0 || termLen <= 0) break;
    const String text = flxSlice(t, at, at + termLen);
    int coefLen = 0;
    const int coefAt = coefficient.search(text.chars(), text.length(), coefLen, 0);
    if (coefAt == 0 && coefLen > 0) {
      // atof stops at a trailing "*".
      factors.push_back(flxNumber(flxSlice(text, 0, coefLen), err));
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

bool flxSubBlock(const String& section, const char* sectionName, const char* key, String& items,
                 FLXError& err) {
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
  // The first "}" behind the "{" closes the block, so items cannot hold braces. For example,
  // "FREE:={v1;v2;};" gives start 7, close 13 and items "v1;v2;".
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
    // Negative factors bring their own "-" from the stream. For example, a, b, c, d with 1, -1,
    // 2.5, -3 print "a-b+2.5c-3d", which flxReadTerms reads back to the same factors.
    if (i > 0 && f > 0) os << "+";
    if (f == -1.0)
      os << "-";
    else if (f != 1.0)
      os << f;
    os << fluxes[i];
  }
}

bool flxOpensBlock(const String& t, int at, const String& assignContext, const String& braceContext,
                   FLXError& err) {
  if (flxSlice(t, at, at + 2) != ":=") {
    err.prependErrorText(assignContext + ": ':=' missing");
    return false;
  }
  if (flxCharAt(t, at + 2) != '{') {
    err.prependErrorText(braceContext + ": '{' missing");
    return false;
  }
  return true;
}

bool flxBlockBody(const String& text, int k, const char* key, const String& context, String& body,
                  FLXError& err) {
  const int at = k + static_cast<int>(String(key).length());
  // Faults of ":=" and "{" already carry context inside their message, so only a fault of the
  // braces gets context prepended below.
  if (!flxOpensBlock(text, at, context, context, err)) return false;
  body = FLXBracket().statement(flxSlice(text, at + 2, static_cast<int>(text.length())), err);
  if (err) {
    err.prependErrorText(context);
    return false;
  }
  return true;
}

int flxListEntries(const String& t, const char* key, const char* assignKey, const char* prefix,
                   String& entries, FLXError& err) {
  const int k = t.index(key);
  if (k < 0) return -1;
  const int L = static_cast<int>(String(key).length());
  const String pre = String(prefix) + ": ";
  // k is returned even after a fault, so the caller can tell a present but broken entry from an
  // absent one.
  if (!flxOpensBlock(t, k + L, pre + assignKey, pre + key, err)) return k;
  const int e = t.index("}", k + L + 3);
  if (e < 0) {
    err.prependErrorText(pre + key + ": '}' missing");
    return k;
  }
  if (flxCharAt(t, e + 1) != ';') {
    err.prependErrorText(pre + key + ": ';' missing");
    return k;
  }
  entries = flxSlice(t, k + L + 3, e);
  return k;
}

int flxReadEntryName(const String& text, String& name) {
  const int k = text.index(":=");
  // Only the first ":=" of the text counts. For example, "m1:=a=1;" sets name to "m1" and returns
  // 4.
  if (k < 0) return 0;
  name = flxSlice(text, 0, k);
  return k + 2;
}

int flxFindEquals(const String& text, int p, FLXError& err) {
  // p should lie behind any ":=" of the entry name, whose "=" would be found otherwise.
  const int e = text.index("=", p);
  if (e < 0) err.prependErrorText(": '=' missing");
  return e;
}

bool flxReadValue(const String& text, int from, double& value, double& deviation, int& hasDeviation,
                  FLXError& err) {
  // Both searches run from the start of text, not from from. For example, "a=0.5+-0.1;" with from
  // 2 has s 10 and pm 5, giving value 0.5, deviation 0.1 and hasDeviation 1.
  const int s = text.index(";");
  if (s < 0) {
    err.prependErrorText(": ';' missing");
    return false;
  }
  const int pm = text.index("+-");
  if (pm >= 0 && pm < s) {
    value = flxNumber(flxSlice(text, from, pm), err);
    deviation = flxNumber(flxSlice(text, pm + 2, s), err);
    hasDeviation = 1;
  } else {
    value = flxNumber(flxSlice(text, from, s), err);
    hasDeviation = 0;
  }
  return !err;
}

int flxReadPatternTerms(const String& text, int p, const char* termPattern,
                        std::vector<String>& patterns, std::vector<double>& factors,
                        FLXError& err) {
  const Regex termRx(termPattern, 0, 40, 0);
  const Regex coefficientRx("^[+-]?[0-9\\.]+", 0, 40, 0);
  const int len = static_cast<int>(text.length());
  for (;;) {
    int termLen = 0;
    const int pos = termRx.search(text.chars(), len, termLen, p);
    if (pos < 0 || termLen <= 0) break;
    const String term = flxSlice(text, pos, pos + termLen);
    // c is positive only when a number leads the term. For example, "-0.5ab" gives c 4, the factor
    // -0.5 and the pattern "ab".
    const int c = coefficientRx.match(term.chars(), termLen, 0);
    double f = 1.0;
    String pattern = term;
    if (c > 0) {
      f = flxNumber(flxSlice(term, 0, c), err);
      pattern = flxSlice(term, c, termLen);
    } else if (term[0] == '+' || term[0] == '-') {
      f = term[0] == '-' ? -1.0 : 1.0;
      pattern = flxSlice(term, 1, termLen);
    }
    factors.push_back(f);
    patterns.push_back(pattern);
    p = pos + termLen;
  }
  return p;
}
