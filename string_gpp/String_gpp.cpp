/*
 * Implements a growable byte string whose text lives in a heap block holding a length, a capacity
 * and a NUL-terminated character array, with one static empty block shared by strings that have
 * none. Free helper routines build or reuse these blocks. Each String operation passes its current
 * block to one of them and stores the block it gets back, and the helper frees the old block only
 * after every source is copied, since a source may lie in it. Searches yield a position and length
 * that the view functions turn into SubString views; a failed or out-of-range result becomes an
 * empty view on _nilString, and assigning through a view splices new text into the viewed string's
 * block. Substitution, splitting, joining, comparison and stream input and output are built on the
 * same helpers, with Regex supplying pattern search.
 */
#include "string_gpp/String_gpp.h"

#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <new>
#include <ostream>
#include <string>

#include "misc/check.h"

// Shared representation of every String without a block of its own. The helpers shown here map it
// to a null block, so it is replaced rather than filled, and Sfree never deletes it.
StrRep _nilStrRep = {0, 1, {0}};
// Target of the empty views that failed or out-of-range requests produce; SubString::assign
// ignores views on it, so assigning to such a view changes nothing.
String _nilString;

// ---------------------------------------------------------------------------
// Representation helpers

namespace {

// A text length as the int of the representation helpers. A longer text
// stops the run: cast down, it would turn into a negative size.
int intLength(std::size_t n) {
  FLUX_CHECK(n <= static_cast<std::size_t>(INT_MAX));
  return static_cast<int>(n);
}

// A null pointer counts as the empty text, length 0.
int slen(const char* t) { return (t == 0) ? 0 : intLength(std::strlen(t)); }

// Whether the text at p lies inside the block of r (a pointer to the end
// NUL counts as inside: it is the block's own memory).
bool insideBlock(const StrRep* r, const char* p) {
  if (r == 0 || r == &_nilStrRep || p == 0) return false;
  const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t lo = reinterpret_cast<std::uintptr_t>(r->s);
  return a >= lo && a <= lo + r->sz;
}

// Blocks come from raw operator new with a StrRep placed in them (see Snew), so they are released
// the same way with no destructor call. Null and the shared empty block are left alone, which lets
// callers pass either unchecked.
void Sfree(StrRep* r) {
  if (r != 0 && r != &_nilStrRep) ::operator delete(static_cast<void*>(r));
}

// Signed 8-bit comparison of two NUL-terminated texts; a null t is the
// empty text.
int scmp(const char* a, const char* b) {
  // Bytes compare as signed char, so bytes from 0x80 up sort before ASCII, and comparison ends at
  // a's first NUL. Example: "ab" against "abc" gives 0 - 'c' at index 2, a negative result.
  if (b == 0) b = "";
  const signed char* x = reinterpret_cast<const signed char*>(a);
  const signed char* y = reinterpret_cast<const signed char*>(b);
  for (;; ++x, ++y) {
    const int diff = *x - *y;
    if (diff != 0 || *x == 0) return diff;
  }
}

// Signed 8-bit comparison of two runs by their lengths.
int ncmp(const char* a, int al, const char* b, int bl) {
  // Compares at most the shorter length, NULs included, and then the lengths decide: "ab" against
  // "abc" agrees on 2 bytes and returns 2 - 3 = -1.
  const int n = (al <= bl) ? al : bl;
  for (int i = 0; i < n; ++i) {
    const int diff = static_cast<signed char>(a[i]) - static_cast<signed char>(b[i]);
    if (diff != 0) return diff;
  }
  return al - bl;
}

// Overlapping occurrences of t (length tl) in s (length sl).
int countOccurrences(const char* s, int sl, const char* t, int tl) {
  // Counts every start position, so "aaa" holds "aa" twice (at 0 and at 1); an empty t counts as
  // no occurrences.
  if (tl <= 0 || sl < tl) return 0;
  int found = 0;
  for (int i = 0; i + tl <= sl; ++i)
    if (std::memcmp(s + i, t, tl) == 0) ++found;
  return found;
}

}  // namespace

// Makes a fresh block with len 0 and an empty text, whose capacity sz is at least newlen; the
// caller writes the text, len and terminator. The array gets cap + 1 bytes so that s[sz] can hold
// the NUL of a full block.
StrRep* Snew(int newlen) {
  FLUX_CHECK(newlen >= 0);
  // Capacity c - 16, c the least power of two that is at least 16 and at
  // least newlen + 16: 0 -> 0, 1..16 -> 16, 17..48 -> 48, 49..112 -> 112 ...
  unsigned long long c = 16;
  while (c < static_cast<unsigned long long>(newlen) + 16) c <<= 1;
  const unsigned long long cap = c - 16;
  FLUX_CHECK(cap <= 0xFFFFFFF0ull);
  std::size_t bytes = offsetof(StrRep, s) + static_cast<std::size_t>(cap) + 1;
  // Placing a whole StrRep needs sizeof(StrRep) bytes, which can exceed header plus cap + 1 when
  // cap is small (cap 0 leaves one byte of text).
  if (bytes < sizeof(StrRep)) bytes = sizeof(StrRep);
  StrRep* r = new (::operator new(bytes)) StrRep;
  r->len = 0;
  r->sz = static_cast<unsigned int>(cap);
  r->s[0] = 0;
  return r;
}

// Gives a block of length newlen holding the first srclen bytes of src followed by zeros, reusing
// old when its capacity allows. srclen -1 means measure src, and a newlen below srclen is raised
// to it. Example: Salloc(0, "ab", 2, 5) gives "ab" and three NULs, len 5. Callers store the
// returned block in place of old.
StrRep* Salloc(StrRep* old, const char* src, int srclen, int newlen) {
  if (old == &_nilStrRep) old = 0;
  if (srclen < 0) srclen = slen(src);
  if (newlen < srclen) newlen = srclen;
  StrRep* rep;
  if (old != 0 && static_cast<unsigned int>(newlen) <= old->sz)
    rep = old;
  else
    rep = Snew(newlen);
  if (srclen > 0) std::memmove(rep->s, src, srclen);  // src may lie in old
  if (newlen > srclen) std::memset(rep->s + srclen, 0, newlen - srclen);
  rep->len = newlen;
  rep->s[newlen] = 0;
  // Freed last: src may point into old and has only just been read from there.
  if (old != 0 && rep != old) Sfree(old);
  return rep;
}

// Copies the text of src with its NUL into old when it fits old's capacity, otherwise into a fresh
// block; the shared empty block on either side counts as no block.
StrRep* Scopy(StrRep* old, const StrRep* src) {
  if (old == &_nilStrRep) old = 0;
  if (src == &_nilStrRep) src = 0;
  // Self-assignment, or both sides empty: there is nothing to copy.
  if (old == src) return (old == 0) ? &_nilStrRep : old;
  if (src == 0) {  // an empty string without a block: empty the target
    // old cannot be null here, because both being null returned above; the block keeps its
    // capacity.
    old->s[0] = 0;
    old->len = 0;
    return old;
  }
  const int newlen = static_cast<int>(src->len);
  StrRep* rep;
  if (old != 0 && src->len <= old->sz)
    rep = old;
  else
    rep = Snew(newlen);
  std::memmove(rep->s, src->s, newlen + 1);
  rep->len = newlen;
  if (old != 0 && rep != old) Sfree(old);
  return rep;
}

StrRep* Scat(StrRep* old, const char* s, int srclen, const char* t, int tlen) {
  return Scat(old, s, srclen, t, tlen, "", 0);
}

// Writes s, t and u one after another as one text; a negative length means measure that text.
// Example: old holding "ab" with capacity 16, s = old->s with length 2 and t = "cd": the sum 4
// fits, so "cd" and a NUL go after "ab" in the same block.
StrRep* Scat(StrRep* old, const char* s, int srclen, const char* t, int tlen, const char* u,
             int ulen) {
  if (old == &_nilStrRep) old = 0;
  if (srclen < 0) srclen = slen(s);
  if (tlen < 0) tlen = slen(t);
  if (ulen < 0) ulen = slen(u);
  const long long total = static_cast<long long>(srclen) + tlen + ulen;
  FLUX_CHECK(total <= 0x7FFFFFEF);
  const int newlen = static_cast<int>(total);
  // The block is kept when the sum fits and no source other than the block's
  // own leading text lies inside it (appending in place).
  const bool sInPlace = (old != 0 && s == old->s);
  // Example: x += x passes t = old->s, which lies inside the block. Rewriting the block in place
  // could clobber t while it is being read, so a new block is taken instead.
  const bool overlap =
      insideBlock(old, t) || insideBlock(old, u) || (!sInPlace && insideBlock(old, s));
  StrRep* rep;
  if (old == 0 || static_cast<unsigned int>(newlen) > old->sz || overlap)
    rep = Snew(newlen);
  else
    rep = old;
  // When s is the reused block's own text it is already in place. After a move to a new block s
  // still points into old and is copied from there, which is why old is freed last.
  if (srclen > 0 && s != rep->s) std::memmove(rep->s, s, srclen);
  if (tlen > 0) std::memmove(rep->s + srclen, t, tlen);
  if (ulen > 0) std::memmove(rep->s + srclen + tlen, u, ulen);
  rep->len = newlen;
  rep->s[newlen] = 0;
  if (old != 0 && rep != old) Sfree(old);
  return rep;
}

// Puts t in front of old's text. In place, for example, old "cd" with capacity 16 and t "ab": "cd"
// and its NUL shift two places right, then "ab" fills the gap, giving "abcd" with len 4.
StrRep* Sprepend(StrRep* old, const char* t, int tlen) {
  if (old == &_nilStrRep) old = 0;
  if (tlen < 0) tlen = slen(t);
  const int oldlen = (old == 0) ? 0 : static_cast<int>(old->len);
  const long long total = static_cast<long long>(oldlen) + tlen;
  FLUX_CHECK(total <= 0x7FFFFFEF);
  const int newlen = static_cast<int>(total);
  // A t inside the block, as in x.prepend(x), would be shifted before it is read, so that case,
  // like a text that does not fit, builds a new block.
  if (old != 0 && static_cast<unsigned int>(newlen) <= old->sz && !insideBlock(old, t)) {
    // Move the old characters with their NUL to the right, then put the
    // prefix in front.
    std::memmove(old->s + tlen, old->s, oldlen + 1);
    if (tlen > 0) std::memcpy(old->s, t, tlen);
    old->len = newlen;
    return old;
  }
  StrRep* rep = Snew(newlen);
  if (tlen > 0) std::memcpy(rep->s, t, tlen);
  if (oldlen > 0) std::memcpy(rep->s + tlen, old->s, oldlen);
  rep->len = newlen;
  rep->s[newlen] = 0;
  // Sfree accepts a null old, which is the case of an empty string.
  Sfree(old);
  return rep;
}

namespace {
// The converters take a source and a target: with r == old the text is converted in place;
// otherwise old's text is copied into r's block (reused when large enough) and then converted.
StrRep* copyForConversion(const StrRep* old, StrRep* r) {
  if (old == r) return r;
  return Salloc(r, old->s, static_cast<int>(old->len), static_cast<int>(old->len));
}
// The cast to unsigned char keeps bytes from 0x80 up out of the negative range the <cctype>
// functions do not accept; results follow the current C locale.
bool isLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool isUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
char toUpper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char toLower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
}  // namespace

StrRep* Supcase(const StrRep* old, StrRep* r) {
  const unsigned int n = old->len;
  r = copyForConversion(old, r);
  for (unsigned int i = 0; i < n; ++i)
    if (isLower(r->s[i])) r->s[i] = toUpper(r->s[i]);
  return r;
}

StrRep* Sdowncase(const StrRep* old, StrRep* r) {
  const unsigned int n = old->len;
  r = copyForConversion(old, r);
  for (unsigned int i = 0; i < n; ++i)
    if (isUpper(r->s[i])) r->s[i] = toLower(r->s[i]);
  return r;
}

// Example: "hello WORLD it's 3rd a-b" becomes "Hello World It's 3rd A-B". The apostrophe continues
// "it's", "3rd" starts at a digit and keeps its letters, and '-' ends the word "a", so "b" starts
// another.
StrRep* Scapitalize(const StrRep* old, StrRep* r) {
  const unsigned int n = old->len;
  r = copyForConversion(old, r);
  char* p = r->s;
  // A word is a run of letters, digits and apostrophes that starts with a
  // letter or a digit: its first character goes to upper case, the rest of
  // its letters to lower case.
  unsigned int i = 0;
  while (i < n) {
    bool atWord;
    if (isLower(p[i])) {
      p[i] = toUpper(p[i]);
      atWord = true;
    } else {
      atWord = isUpper(p[i]) || isDigit(p[i]);
    }
    ++i;
    if (atWord) {
      // The character that ends a word is not consumed here; the outer loop looks at it again as a
      // possible word start.
      while (i < n) {
        if (isUpper(p[i]))
          p[i] = toLower(p[i]);
        else if (!isLower(p[i]) && !isDigit(p[i]) && p[i] != '\'')
          break;
        ++i;
      }
    }
  }
  return r;
}

StrRep* Sreverse(const StrRep* old, StrRep* r) {
  const unsigned int n = old->len;
  r = copyForConversion(old, r);
  // With n == 0, n - 1 would wrap to the largest unsigned value, so the loop needs this guard.
  if (n > 1) {
    for (unsigned int a = 0, b = n - 1; a < b; ++a, --b) {
      const char c = r->s[a];
      r->s[a] = r->s[b];
      r->s[b] = c;
    }
  }
  return r;
}

// ---------------------------------------------------------------------------
// Construction, assignment, concatenation

String::String(const String& x) : rep(Scopy(0, x.rep)) {}

// Even an empty view yields a block of its own with capacity 0, since Salloc is given no old
// block.
String::String(const SubString& x) : rep(&_nilStrRep) {
  FLUX_CHECK(x.OK());  // the view still lies inside its string
  rep = Salloc(0, x.chars(), x.length(), x.length());
}

// A null t gives an empty text in a block of its own.
String::String(const char* t) : rep(Salloc(0, t, -1, 0)) {}  // length from t

// c is a local, so its address is never inside a block; a NUL c gives length 1.
String::String(char c) : rep(Salloc(0, &c, 1, 1)) {}

String::~String() { Sfree(rep); }

String& String::operator=(const String& y) {
  rep = Scopy(rep, y.rep);
  return *this;
}

// When the text is copied, y keeps its block and text. Only when the block is taken over is y left
// on the shared empty block.
String& String::operator=(String&& y) noexcept {
  if (this == &y) return *this;
  // Scopy keeps a block the text fits in, without allocating.
  if (y.rep == &_nilStrRep || (rep != &_nilStrRep && y.rep->len <= rep->sz)) {
    rep = Scopy(rep, y.rep);
    return *this;
  }
  Sfree(rep);
  rep = y.rep;
  y.rep = &_nilStrRep;
  return *this;
}

// y may point into this string's own block (s = s.chars() + 1): Salloc either moves the text with
// memmove in place or reads it before freeing the old block.
String& String::operator=(const char* y) {
  const int n = slen(y);
  rep = Salloc(rep, y, n, n);
  return *this;
}

String& String::operator=(const SubString& y) {
  FLUX_CHECK(y.OK());  // the view still lies inside its string
  const int n = y.length();
  rep = Salloc(rep, y.chars(), n, n);
  return *this;
}

// Passing this string's own text as the first part lets Scat append in place; y may be *this,
// which Scat detects.
String& String::operator+=(const String& y) {
  rep = Scat(rep, chars(), length(), y.chars(), y.length());
  return *this;
}

String& String::operator+=(const char* t) {
  rep = Scat(rep, chars(), length(), t, slen(t));
  return *this;
}

String& String::operator+=(char c) {
  rep = Scat(rep, chars(), length(), &c, 1);
  return *this;
}

void String::prepend(const String& y) { rep = Sprepend(rep, y.chars(), y.length()); }

// dest may be a or b itself. cat(a, b, a) appends in place, while cat(a, b, b) finds b inside
// dest's block and builds a new block before freeing the old one.
void cat(const String& a, const String& b, String& dest) {
  dest.rep = Scat(dest.rep, a.chars(), a.length(), b.chars(), b.length());
}

void cat(const String& a, const char* b, String& dest) {
  dest.rep = Scat(dest.rep, a.chars(), a.length(), b, slen(b));
}

void cat(const char* a, const String& b, String& dest) {
  dest.rep = Scat(dest.rep, a, slen(a), b.chars(), b.length());
}

void cat(const String& a, char b, String& dest) {
  dest.rep = Scat(dest.rep, a.chars(), a.length(), &b, 1);
}

void cat(const char* a, const SubString& b, String& dest) {
  dest.rep = Scat(dest.rep, a, slen(a), b.chars(), b.length());
}

String operator+(const String& x, const String& y) {
  // r starts on the shared empty block, so cat always builds a fresh block for the sum.
  String r;
  cat(x, y, r);
  return r;
}

String operator+(const String& x, const char* y) {
  String r;
  cat(x, y, r);
  return r;
}

String operator+(const char* x, const String& y) {
  String r;
  cat(x, y, r);
  return r;
}

String operator+(const char* x, const SubString& y) {
  String r;
  cat(x, y, r);
  return r;
}

// ---------------------------------------------------------------------------
// Searching

int String::search(int start, int sl, char c) const {
  // A non-negative start scans forward from start, a negative one backward from sl + start.
  // Example: in "abca" with 'a', start -1 finds 3 and start -2 finds 0. A start at or past sl, or
  // below -sl, finds nothing.
  const char* s = chars();
  if (sl <= 0) return -1;
  if (start >= 0) {
    for (int i = start; i < sl; ++i)
      if (s[i] == c) return i;
  } else {
    for (int i = sl + start; i >= 0; --i)
      if (s[i] == c) return i;
  }
  return -1;
}

int String::search(int start, int sl, const char* t, int tl) const {
  // tl -1 means measure t, and an empty t never matches. Positions are long long so that a start
  // near the int limits cannot overflow. Example: "abab" with "ab": start 1 finds 2, start -1
  // finds 2, and start -2 finds 0.
  if (tl < 0) tl = slen(t);
  if (sl <= 0 || tl <= 0 || tl > sl) return -1;
  const char* s = chars();
  if (start >= 0) {
    // Leftmost occurrence beginning at or after start.
    for (long long i = start; i <= sl - tl; ++i)
      if (std::memcmp(s + i, t, tl) == 0) return static_cast<int>(i);
  } else {
    // Rightmost occurrence whose last character lies at or before sl + start.
    for (long long last = static_cast<long long>(sl) + start; last >= tl - 1; --last) {
      const long long i = last - tl + 1;
      if (std::memcmp(s + i, t, tl) == 0) return static_cast<int>(i);
    }
  }
  return -1;
}

int String::index(char c, int startpos) const { return search(startpos, length(), c); }

int String::index(const String& y, int startpos) const {
  return search(startpos, length(), y.chars(), y.length());
}

int String::index(const char* t, int startpos) const {
  return search(startpos, length(), t, slen(t));
}

int String::index(const Regex& r, int startpos) const {
  // Only the start of the match is returned; the match length written by search is dropped.
  int unused;
  return r.search(chars(), length(), unused, startpos);
}

int String::contains(const char* t) const { return search(0, length(), t, slen(t)) >= 0; }

int String::contains(const Regex& r) const {
  int unused;
  return r.search(chars(), length(), unused, 0) >= 0;
}

int String::matches(const Regex& r, int pos) const {
  const int sl = length();
  if (pos > sl) return 0;  // a position beyond the end never matches
  // The match must cover everything from pos to the end: for "abc" and pos 1, r.match must report
  // 2. A negative pos sets want to sl + pos.
  const int want = (pos < 0) ? sl + pos : sl - pos;
  if (want < 0) return 0;
  return r.match(chars(), sl, pos) == want;
}

int String::freq(char c) const { return countOccurrences(chars(), length(), &c, 1); }

// Counts overlapping occurrences (see countOccurrences); an empty y counts 0.
int String::freq(const String& y) const {
  return countOccurrences(chars(), length(), y.chars(), y.length());
}

int String::freq(const SubString& y) const {
  return countOccurrences(chars(), length(), y.chars(), y.length());
}

int String::freq(const char* t) const { return countOccurrences(chars(), length(), t, slen(t)); }

// ---------------------------------------------------------------------------
// Views

SubString String::_substr(long long first, long long l) {
  // A negative position or length, or a stretch reaching past the end, gives
  // the empty view on _nilString (a negative length would otherwise run past
  // the text as an unsigned count).
  if (first < 0 || l < 0 || first + l > static_cast<long long>(length()))
    return SubString(_nilString, 0, 0);
  // The checks above keep both values within 0..length, so the casts lose nothing. Example: with
  // length 5, (3, 2) views the last two characters and (3, 3) gives the empty view.
  return SubString(*this, static_cast<unsigned int>(first), static_cast<unsigned int>(l));
}

String::Found String::findText(const char* t, int tl, int startpos) const {
  // A failed search leaves pos at -1 with len still tl; the view functions read the negative pos
  // as failure.
  const Found f = {search(startpos, length(), t, tl), tl};
  return f;
}

String::Found String::findChar(char c, int startpos) const {
  const Found f = {search(startpos, length(), c), 1};
  return f;
}

String::Found String::findRegex(const Regex& r, int startpos) const {
  Found f = {0, 0};
  // r.search writes the match length into f.len and returns the position.
  f.pos = r.search(chars(), length(), f.len, startpos);
  return f;
}

// A failed search (negative position) gives the empty view on _nilString in
// every form: at, from and after get a negative position, before and
// through a negative length.
SubString String::viewAt(Found f) { return _substr(f.pos, f.len); }

// Example on "key=value" with '=' found at 3, length 1: before views (0, 3) "key", through (0, 4)
// "key=", from (3, 6) "=value" and after (4, 5) "value".
SubString String::viewBefore(Found f) { return _substr(0, f.pos); }

SubString String::viewThrough(Found f) {
  return _substr(0, f.pos < 0 ? -1LL : static_cast<long long>(f.pos) + f.len);
}

SubString String::viewFrom(Found f) {
  return _substr(f.pos, static_cast<long long>(length()) - f.pos);
}

SubString String::viewAfter(Found f) {
  const long long first = (f.pos < 0) ? -1LL : static_cast<long long>(f.pos) + f.len;
  return _substr(first, static_cast<long long>(length()) - first);
}

SubString String::at(int pos, int len) { return _substr(pos, len); }
SubString String::operator()(int pos, int len) { return _substr(pos, len); }
SubString String::at(const String& x, int startpos) {
  return viewAt(findText(x.chars(), x.length(), startpos));
}
SubString String::at(const SubString& x, int startpos) {
  return viewAt(findText(x.chars(), x.length(), startpos));
}
SubString String::at(const char* t, int startpos) { return viewAt(findText(t, slen(t), startpos)); }
SubString String::at(char c, int startpos) { return viewAt(findChar(c, startpos)); }
SubString String::at(const Regex& r, int startpos) { return viewAt(findRegex(r, startpos)); }

SubString String::before(int pos) { return _substr(0, pos); }
SubString String::before(const String& x, int startpos) {
  return viewBefore(findText(x.chars(), x.length(), startpos));
}
SubString String::before(const SubString& x, int startpos) {
  return viewBefore(findText(x.chars(), x.length(), startpos));
}
SubString String::before(const char* t, int startpos) {
  return viewBefore(findText(t, slen(t), startpos));
}
SubString String::before(char c, int startpos) { return viewBefore(findChar(c, startpos)); }
SubString String::before(const Regex& r, int startpos) {
  return viewBefore(findRegex(r, startpos));
}

// Includes the character at pos, so through(2) on "abcdef" views "abc"; long long keeps pos + 1
// from overflowing.
SubString String::through(int pos) { return _substr(0, static_cast<long long>(pos) + 1); }
SubString String::through(const String& x, int startpos) {
  return viewThrough(findText(x.chars(), x.length(), startpos));
}
SubString String::through(const SubString& x, int startpos) {
  return viewThrough(findText(x.chars(), x.length(), startpos));
}
SubString String::through(const char* t, int startpos) {
  return viewThrough(findText(t, slen(t), startpos));
}
SubString String::through(char c, int startpos) { return viewThrough(findChar(c, startpos)); }
SubString String::through(const Regex& r, int startpos) {
  return viewThrough(findRegex(r, startpos));
}

SubString String::from(int pos) { return _substr(pos, static_cast<long long>(length()) - pos); }
SubString String::from(const String& x, int startpos) {
  return viewFrom(findText(x.chars(), x.length(), startpos));
}
SubString String::from(const SubString& x, int startpos) {
  return viewFrom(findText(x.chars(), x.length(), startpos));
}
SubString String::from(const char* t, int startpos) {
  return viewFrom(findText(t, slen(t), startpos));
}
SubString String::from(char c, int startpos) { return viewFrom(findChar(c, startpos)); }
SubString String::from(const Regex& r, int startpos) { return viewFrom(findRegex(r, startpos)); }

SubString String::after(int pos) {
  // Everything past pos: after(2) on "abcdef" views "def".
  const long long first = static_cast<long long>(pos) + 1;
  return _substr(first, static_cast<long long>(length()) - first);
}
SubString String::after(const String& x, int startpos) {
  return viewAfter(findText(x.chars(), x.length(), startpos));
}
SubString String::after(const SubString& x, int startpos) {
  return viewAfter(findText(x.chars(), x.length(), startpos));
}
SubString String::after(const char* t, int startpos) {
  return viewAfter(findText(t, slen(t), startpos));
}
SubString String::after(char c, int startpos) { return viewAfter(findChar(c, startpos)); }
SubString String::after(const Regex& r, int startpos) { return viewAfter(findRegex(r, startpos)); }

// ---------------------------------------------------------------------------
// View assignment

void SubString::assign(const StrRep* ysrc, const char* ys, int ylen) {
  // With a view from a failed search, s.at("x") = "y" when "x" is absent changes nothing.
  if (&S == &_nilString) return;
  if (ylen < 0) ylen = slen(ys);
  StrRep* targ = S.rep;
  FLUX_CHECK(pos + len <= targ->len);  // the view still lies inside its string

  // A C text inside the viewed string's own block is copied first, so that
  // the edit cannot overwrite it while it is read.
  if (ysrc != targ && insideBlock(targ, ys)) {
    const std::string copy(ys, static_cast<std::size_t>(ylen));
    assign(0, copy.data(), ylen);
    return;
  }

  const unsigned int oldlen = targ->len;
  // Example: "hello world" with the view (6, 5) on "world" and ys "there!" (6 characters) gives 11
  // - 5 + 6 = 12.
  const long long newlenLL = static_cast<long long>(oldlen) - len + ylen;
  FLUX_CHECK(newlenLL <= 0x7FFFFFEF);
  const unsigned int newlen = static_cast<unsigned int>(newlenLL);

  // A new block is built when the string has none, when ys is the viewed string's own text
  // (s.at(0, 1) = s), or when the result reaches the capacity; the parts are copied out of the old
  // block before it is freed.
  if (targ == &_nilStrRep || ysrc == targ || newlen >= targ->sz) {
    // New block: text before the view, the new text, the rest after it.
    StrRep* old = targ;
    targ = Snew(static_cast<int>(newlen));
    if (pos > 0) std::memcpy(targ->s, old->s, pos);
    if (ylen > 0) std::memcpy(targ->s + pos, ys, ylen);
    // The rest after the view goes with its NUL: oldlen - pos - len + 1 bytes.
    std::memcpy(targ->s + pos + ylen, old->s + pos + len, oldlen - pos - len + 1);
    Sfree(old);
  } else if (static_cast<unsigned int>(ylen) == len) {
    if (ylen > 0) std::memmove(targ->s + pos, ys, ylen);
  } else if (static_cast<unsigned int>(ylen) < len) {
    if (ylen > 0) std::memmove(targ->s + pos, ys, ylen);
    std::memmove(targ->s + pos + ylen, targ->s + pos + len, oldlen - pos - len + 1);
  } else {
    std::memmove(targ->s + pos + ylen, targ->s + pos + len, oldlen - pos - len + 1);
    std::memmove(targ->s + pos, ys, ylen);
  }
  // The NUL came with the tail or the copy, so only len changes.
  targ->len = newlen;
  // The viewed string now owns targ; the view's pos and len stay as they were.
  S.rep = targ;
}

SubString& SubString::operator=(const String& y) {
  // Passing y.rep lets assign see that y is the viewed string itself.
  assign(y.rep, y.chars(), y.length());
  return *this;
}

SubString& SubString::operator=(const char* t) {
  assign(0, t, slen(t));
  return *this;
}

// False once the viewed string has been shortened below the end of the view.
int SubString::OK() const { return static_cast<unsigned long long>(pos) + len <= S.rep->len; }

// ---------------------------------------------------------------------------
// Deletion

void String::del(int pos, int len) {
  // long long keeps pos + len from overflowing. A negative pos, a length of 0 or below, or a
  // stretch past the end does nothing, which also makes a failed search (-1) in the other del
  // forms a no-op.
  const long long end = static_cast<long long>(pos) + len;
  if (pos < 0 || len <= 0 || end > static_cast<long long>(length())) return;
  const unsigned int oldlen = rep->len;
  // Pulls the tail left with its NUL and keeps the capacity. Example: "abcdef" with del(1, 2)
  // gives "adef".
  std::memmove(rep->s + pos, rep->s + end, oldlen - end + 1);
  rep->len = oldlen - len;
}

void String::del(const String& y, int startpos) {
  const int yl = y.length();
  // Deletes the first occurrence search finds from startpos (backward for a negative startpos), if
  // there is one.
  del(search(startpos, length(), y.chars(), yl), yl);
}

void String::del(const SubString& y, int startpos) {
  const int yl = y.length();
  del(search(startpos, length(), y.chars(), yl), yl);
}

void String::del(const char* t, int startpos) {
  const int tl = slen(t);
  del(search(startpos, length(), t, tl), tl);
}

void String::del(char c, int startpos) { del(search(startpos, length(), c), 1); }

void String::del(const Regex& r, int startpos) {
  // mlen stays 0 when nothing matches, and del ignores a length of 0.
  int mlen = 0;
  const int first = r.search(chars(), length(), mlen, startpos);
  del(first, mlen);
}

// ---------------------------------------------------------------------------
// Substitution

namespace {
// Grows the work block so that it holds at least need characters, keeping
// the first keep characters.
StrRep* growWork(StrRep* work, int keep, int need) {
  // The block is kept only when need is below its capacity; otherwise a new block receives the
  // keep bytes already written and the old work block is freed.
  if (work != 0 && static_cast<unsigned int>(need) < work->sz) return work;
  StrRep* n = Snew(need);
  if (work != 0) {
    if (keep > 0) std::memcpy(n->s, work->s, keep);
    Sfree(work);
  }
  return n;
}

// Puts the finished text of the work block into the string's block when it
// fits there, else hands the work block over.
StrRep* finishWork(StrRep* own, StrRep* work, int xlen) {
  work->len = xlen;
  work->s[xlen] = 0;
  // Copying back keeps the string's own block and capacity and frees the work block; otherwise the
  // string's block is freed (Sfree skips the shared empty one) and the work block becomes the
  // string's.
  if (own != &_nilStrRep && static_cast<unsigned int>(xlen) <= own->sz) {
    std::memcpy(own->s, work->s, xlen + 1);
    own->len = xlen;
    Sfree(work);
    return own;
  }
  Sfree(own);
  return work;
}
}  // namespace

// The substitution loop of both gsub forms. find(si, remaining, pos, len)
// reports the next occurrence at or after si in the original text (its
// position and length), or false when there is none or the substitution
// must stop there. Each occurrence, and the text before it, goes into a
// work block together with r; the original text is never written meanwhile,
// so occurrences do not overlap and the replacement is never searched again.
template <class Finder>
int String::substitute(const char* r, int rl, Finder find) {
  // s stays valid through the loop, because rep is replaced only by finishWork at the end.
  const char* s = chars();
  StrRep* work = 0;
  int nmatches = 0;
  int si = 0, xi = 0, remaining = length();
  int pos = 0, pl = 0;
  while (find(si, remaining, pos, pl)) {
    ++nmatches;
    // Upper bound on the final length once this occurrence is replaced: output so far plus the
    // unread rest, less the occurrence, plus r. Example: "a.b.c" with "." and r "--": the first
    // occurrence at 1 gives 0 + 5 - 1 + 2 = 6, the second at 3 gives 3 + 3 - 1 + 2 = 7, and the
    // result "a--b--c" has length 7.
    const long long mustfit = static_cast<long long>(xi) + remaining + rl - pl;
    FLUX_CHECK(mustfit <= 0x7FFFFFEF);
    work = growWork(work, xi, static_cast<int>(mustfit));
    const int skip = pos - si;
    if (skip > 0) std::memcpy(work->s + xi, s + si, skip);
    if (rl > 0) std::memcpy(work->s + xi + skip, r, rl);
    si += skip + pl;
    remaining -= skip + pl;
    xi += skip + rl;
  }
  // With no occurrence the string is untouched and nothing was allocated.
  if (nmatches == 0) return 0;
  work = growWork(work, xi, xi + remaining);
  if (remaining > 0) std::memcpy(work->s + xi, s + si, remaining);
  rep = finishWork(rep, work, xi + remaining);
  return nmatches;
}

int String::_gsub(const char* pat, int pl, const char* r, int rl) {
  if (pl < 0) pl = slen(pat);
  if (rl < 0) rl = slen(r);
  const int sl = length();
  // An empty text or pattern, or a pattern longer than the text, replaces nothing.
  if (sl <= 0 || pl <= 0 || sl < pl) return 0;
  return substitute(r, rl, [&](int si, int remaining, int& pos, int& len) {
    // Fewer unread characters than the pattern length cannot hold another occurrence; search still
    // gets the whole length sl and starts at si.
    if (remaining < pl) return false;
    pos = search(si, sl, pat, pl);
    len = pl;
    return pos >= 0;
  });
}

int String::_gsub(const Regex& pat, const char* r, int rl) {
  if (rl < 0) rl = slen(r);
  const int sl = length();
  if (sl <= 0) return 0;
  // Matches are searched in the whole original text, so anchors keep their
  // meaning; a match of length 0 ends the substitution.
  return substitute(r, rl, [&](int si, int remaining, int& pos, int& len) {
    if (remaining <= 0) return false;
    len = 0;
    pos = pat.search(chars(), sl, len, si);
    return pos >= 0 && len > 0;
  });
}

int String::gsub(const char* pat, const char* repl) {
  return _gsub(pat, slen(pat), repl, slen(repl));
}

int String::gsub(const Regex& pat, const String& repl) {
  return _gsub(pat, repl.chars(), repl.length());
}

// ---------------------------------------------------------------------------
// Splitting, joining and other texts

int split(const String& src, String results[], int n, const String& sep) {
  const String x = src;  // results may include src itself
  const char* s = x.chars();
  const int sl = x.length();
  const int seplen = sep.length();
  int i = 0, pos = 0;
  // Consecutive separators give empty fields and a trailing one gives none: "a,,b," split on ","
  // gives "a", "", "b" and returns 3. An empty separator is never found, so the whole text is one
  // field. At most n fields are written.
  while (i < n && pos < sl) {
    int p = x.search(pos, sl, sep.chars(), seplen);
    if (p < 0) p = sl;
    results[i].rep = Salloc(results[i].rep, s + pos, p - pos, p - pos);
    ++i;
    // After the last field p is sl, so pos passes sl and the loop ends.
    pos = p + seplen;
  }
  return i;
}

int split(const String& src, String results[], int n, const Regex& sep) {
  const String x = src;
  const char* s = x.chars();
  const int sl = x.length();
  int i = 0, pos = 0;
  while (i < n && pos < sl) {
    int mlen = 0;
    int p = sep.search(s, sl, mlen, pos);
    // With no further match, the rest of the text is the last field.
    if (p < 0) {
      p = sl;
      mlen = 0;
    }
    results[i].rep = Salloc(results[i].rep, s + pos, p - pos, p - pos);
    ++i;
    pos = p + mlen;
  }
  return i;
}

String join(String src[], int n, const String& separator) {
  // At least one element is needed. The length is summed first so that one block holds the result:
  // {"a", "bc"} with ", " gives 1 + 2 + 1 * 2 = 5, "a, bc".
  FLUX_CHECK(n >= 1);
  const String sep = separator;
  long long xlen = 0;
  for (int i = 0; i < n; ++i) xlen += src[i].length();
  xlen += static_cast<long long>(n - 1) * sep.length();
  FLUX_CHECK(xlen <= 0x7FFFFFEF);
  String x;
  x.rep = Snew(static_cast<int>(xlen));
  char* p = x.rep->s;
  for (int i = 0; i < n; ++i) {
    if (i > 0 && sep.length() > 0) {
      std::memcpy(p, sep.chars(), sep.length());
      p += sep.length();
    }
    if (src[i].length() > 0) {
      std::memcpy(p, src[i].chars(), src[i].length());
      p += src[i].length();
    }
  }
  x.rep->len = static_cast<unsigned int>(xlen);
  x.rep->s[xlen] = 0;
  return x;
}

String replicate(char c, int n) {
  String w;
  // An n of 0 or below gives the empty string on the shared empty block.
  if (n <= 0) return w;
  w.rep = Snew(n);
  std::memset(w.rep->s, c, n);
  w.rep->len = n;
  w.rep->s[n] = 0;
  return w;
}

String replicate(const String& y, int n) {
  String w;
  if (n <= 0) return w;
  // The product is taken in long long so that it can be checked before the block is made.
  const long long total = static_cast<long long>(y.length()) * n;
  FLUX_CHECK(total <= 0x7FFFFFEF);
  w.rep = Snew(static_cast<int>(total));
  for (int i = 0; i < n; ++i)
    if (y.length() > 0)
      std::memcpy(w.rep->s + static_cast<long long>(i) * y.length(), y.chars(), y.length());
  w.rep->len = static_cast<unsigned int>(total);
  w.rep->s[total] = 0;
  return w;
}

// Compares x and y position by position from startpos and returns x's matching characters:
// "prefix" and "preset" from 0 give "pre". A negative startpos gives the empty string.
String common_prefix(const String& x, const String& y, int startpos) {
  String r;
  if (startpos < 0) return r;
  const long long xl = x.length(), yl = y.length();
  long long l = 0;
  while (startpos + l < xl && startpos + l < yl &&
         x.chars()[startpos + l] == y.chars()[startpos + l])
    ++l;
  // With no match the pointer is x's start, so a startpos past the end of x forms no pointer
  // beyond its text.
  r.rep =
      Salloc(r.rep, x.chars() + (l > 0 ? startpos : 0), static_cast<int>(l), static_cast<int>(l));
  return r;
}

// startpos counts back from each end (-1 is the last character), and the matching run is taken
// from x. Example: "testing" and "running" with -1 give "ing". A startpos of 0 or above gives the
// empty string.
String common_suffix(const String& x, const String& y, int startpos) {
  String r;
  if (startpos >= 0) return r;
  long long xi = static_cast<long long>(x.length()) + startpos;
  long long yi = static_cast<long long>(y.length()) + startpos;
  long long l = 0;
  while (xi >= 0 && yi >= 0 && x.chars()[xi] == y.chars()[yi]) {
    --xi;
    --yi;
    ++l;
  }
  // No common stretch (startpos may lie before the start of both): nothing
  // is read, and no pointer is formed before the text.
  r.rep = Salloc(r.rep, l > 0 ? x.chars() + (xi + 1) : x.chars(), static_cast<int>(l),
                 static_cast<int>(l));
  return r;
}

// ---------------------------------------------------------------------------
// Comparison

int operator==(const String& x, const String& y) { return scmp(x.chars(), y.chars()) == 0; }
// These comparisons stop at the first NUL, so Strings that differ only after an embedded NUL
// compare equal; compare below uses the lengths instead.
int operator!=(const String& x, const String& y) { return scmp(x.chars(), y.chars()) != 0; }
int operator<(const String& x, const String& y) { return scmp(x.chars(), y.chars()) < 0; }
int operator==(const String& x, const char* t) { return scmp(x.chars(), t) == 0; }
int operator!=(const String& x, const char* t) { return scmp(x.chars(), t) != 0; }

// Compares by the view's length, not by a NUL inside it: equal only when t holds exactly those n
// characters followed by its NUL. A null t equals only an empty view.
int operator!=(const SubString& x, const char* t) {
  const int n = x.length();
  if (t == 0) return n != 0;
  const char* a = x.chars();
  for (int i = 0; i < n; ++i)
    if (t[i] == 0 || a[i] != t[i]) return 1;  // never read past the end of t
  return t[n] != 0;
}

// Case-insensitive for ASCII letters only, folded to upper case, then signed byte order and
// finally length: "abc" against "ABD" gives 'C' - 'D' = -1.
int fcompare(const String& x, const String& y) {
  const char* s = x.chars();
  const char* t = y.chars();
  const int xl = x.length();
  const int yl = y.length();
  const int n = (xl <= yl) ? xl : yl;
  for (int i = 0; i < n; ++i) {
    signed char a = static_cast<signed char>(s[i]);
    signed char b = static_cast<signed char>(t[i]);
    if (a >= 'a' && a <= 'z') a = static_cast<signed char>(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = static_cast<signed char>(b - 'a' + 'A');
    const int diff = a - b;
    if (diff != 0) return diff;
  }
  return xl - yl;
}

// Unlike ==, these compare by length, so embedded NULs take part.
int compare(const String& x, const SubString& y) {
  return ncmp(x.chars(), x.length(), y.chars(), y.length());
}

int compare(const SubString& x, const String& y) {
  return ncmp(x.chars(), x.length(), y.chars(), y.length());
}

int compare(const SubString& x, const SubString& y) {
  return ncmp(x.chars(), x.length(), y.chars(), y.length());
}

// ---------------------------------------------------------------------------
// Output and input

std::ostream& operator<<(std::ostream& s, const String& x) { return s << x.chars(); }

// Writes exactly length characters, NULs included, whereas a String is written as a C text up to
// its first NUL.
std::ostream& operator<<(std::ostream& s, const SubString& x) {
  const char* a = x.chars();
  for (int i = 0; i < x.length(); ++i) s.put(a[i]);
  return s;
}

std::istream& operator>>(std::istream& s, String& x) {
  std::istream::sentry ok(s);  // skips leading white space when skipws is set
  if (!ok) {
    s.setstate(std::ios::failbit);
    return s;
  }
  std::string word;
  std::streambuf* sb = s.rdbuf();
  bool atEnd = false;
  for (;;) {
    // sgetc looks without consuming, and only kept characters are taken with sbumpc, so the white
    // space that ends the word stays in the stream.
    const int ch = sb->sgetc();
    if (ch == std::char_traits<char>::eof()) {
      atEnd = true;
      break;
    }
    if (std::isspace(static_cast<unsigned char>(ch))) break;
    word.push_back(static_cast<char>(ch));
    sb->sbumpc();
  }
  const int n = intLength(word.size());
  // x is set even on failure: an empty word empties x.
  x.rep = Salloc(x.rep, word.data(), n, n);
  std::ios::iostate st = std::ios::goodbit;
  // Nothing read sets failbit; reaching the end of input sets eofbit, also after a word.
  if (word.empty()) st |= std::ios::failbit;
  if (atEnd) st |= std::ios::eofbit;
  if (st != std::ios::goodbit) s.setstate(st);
  return s;
}

// Reads up to and including terminator, or to the end of input; a nonzero discard drops the
// terminator. Example: on "ab\ncd" with '\n', discard 1 stores "ab" and returns 2, and discard 0
// stores "ab\n" and returns 3. An empty line with discard returns 0, the same value as a failed
// sentry.
int readline(std::istream& s, String& x, char terminator, int discard) {
  std::istream::sentry ok(s, true);  // no white space skipping
  if (!ok) return 0;
  std::string line;
  std::streambuf* sb = s.rdbuf();
  bool atEnd = false;
  for (;;) {
    const int ch = sb->sbumpc();
    if (ch == std::char_traits<char>::eof()) {
      atEnd = true;
      break;
    }
    const char c = static_cast<char>(ch);
    if (c != terminator || !discard) line.push_back(c);
    if (c == terminator) break;
  }
  const int n = intLength(line.size());
  x.rep = Salloc(x.rep, line.data(), n, n);
  // Reaching the end of input sets only eofbit; an empty read does not set failbit here.
  if (atEnd) s.setstate(std::ios::eofbit);
  return n;
}

// ---------------------------------------------------------------------------
// Capacity, error routine, invariant

void String::alloc(int newsize) {
  // Grows the capacity to at least newsize and keeps the text. It never shrinks, and a string on
  // the shared empty block always gets a block of its own.
  if (newsize < 0) newsize = 0;
  if (rep != &_nilStrRep && static_cast<unsigned int>(newsize) <= rep->sz) return;
  StrRep* n = Snew(newsize);
  std::memcpy(n->s, rep->s, rep->len + 1);
  n->len = rep->len;
  Sfree(rep);
  rep = n;
}

// Ignores its message and does nothing.
void String::error(const char*) const {}

// Reports every String as valid.
int String::OK() const { return 1; }
