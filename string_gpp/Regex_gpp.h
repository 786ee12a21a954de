#pragma once
// Regex: a compiled regular expression over the C library's GNU matcher
// (re_compile_pattern, re_search_2, re_match_2). The library's global syntax
// setting is never touched, so patterns use its initial (Emacs) syntax:
// \( \) group, \| separates alternatives, * + ? are postfix operators,
// { } are ordinary, a backslash inside [...] is a member of the set. Searches
// give the leftmost match and, at that position, the longest one.
//
// The library's records are only forward-declared here, so that including
// this header does not pull in <regex.h>.

struct re_pattern_buffer;
struct re_registers;

class Regex {
 private:
  Regex(const Regex&) = delete;
  Regex& operator=(const Regex&) = delete;

 protected:
  re_pattern_buffer* buf;  // compiled pattern, fastmap, translation table (owned)
  re_registers* reg;       // start and end of the whole match and of each group (owned)

 public:
  // Compiles t. fast nonzero attaches a 256-byte fastmap; bufsize is the
  // first size of the compiled block; transtable (from malloc, or null)
  // becomes the object's property. A failed compilation is not reported;
  // such an object answers every search and match with -2.
  explicit Regex(const char* t, int fast = 0, int bufsize = 40, const char* transtable = 0);
  ~Regex();

  // Anchored match at p in the first len characters of s: the number of
  // characters matched, -1 when there is no match there, -2 on a failure.
  // A negative p matches at 0 in the first len + p characters.
  int match(const char* s, int len, int p = 0) const;

  // Search in the first len characters of s, forwards from startpos, or,
  // with startpos < 0, backwards from len + startpos. Returns the match
  // position and sets matchlen, or returns -1 (no match) / -2 (failure)
  // and sets matchlen to 0.
  int search(const char* s, int len, int& matchlen, int startpos = 0) const;

  // Start and length of group nth (0: whole match) of the last search or
  // match; nonzero when both are non-negative.
  int match_info(int& start, int& length, int nth = 0) const;

  // Nonzero when the pattern buffer and its compiled block exist.
  int OK() const;
};

// Global patterns, built before main in this order.
extern const Regex RXwhite;       // "[ \n\t\r\v\f]+"
extern const Regex RXint;         // "-?[0-9]+"
extern const Regex RXdouble;      // decimal number, optional minus and exponent
extern const Regex RXalpha;       // "[A-Za-z]+"
extern const Regex RXlowercase;   // "[a-z]+"
extern const Regex RXuppercase;   // "[A-Z]+"
extern const Regex RXalphanum;    // "[0-9A-Za-z]+"
extern const Regex RXidentifier;  // "[A-Za-z_][A-Za-z0-9_]*"
