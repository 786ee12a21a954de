#pragma once
// String: the text type of the whole toolkit. Every String owns its
// characters (no reference counting, no copy-on-write); the only shared
// thing is the static empty representation _nilStrRep. SubString is a view
// on a stretch of a String that can be read or assigned to, which edits the
// viewed String in place. Characters are plain bytes (signed char codes);
// comparisons order by signed 8-bit codes, so bytes from 0x80 up sort before
// "A".
//
// Positions count from 0. A search takes a start position; a negative start
// searches backwards from the end. A failed search gives -1 (a Regex search
// may give another negative number), and a view built on it is the empty
// view on _nilString.

#include <iosfwd>

#include "string_gpp/Regex_gpp.h"

// Representation: one heap block per string; s[len] is always a NUL.
struct StrRep {
  unsigned int len;  // number of characters
  unsigned int sz;   // capacity, not counting the terminating NUL
  char s[1];         // the characters; the block extends past this member
};

// The single static empty representation (len 0, sz 1, s ""). Never freed,
// never written: every operation that would write into it takes a new block.
extern StrRep _nilStrRep;

// Representation helpers. A pointer to _nilStrRep is treated like a string
// without a block. Negative source lengths mean "length of the C text".
StrRep* Snew(int newlen);  // block with capacity by the power-of-two rule
StrRep* Salloc(StrRep* old, const char* src, int srclen, int newlen);
StrRep* Scopy(StrRep* old, const StrRep* src);
StrRep* Scat(StrRep* old, const char* s, int srclen, const char* t, int tlen);
StrRep* Scat(StrRep* old, const char* s, int srclen, const char* t, int tlen, const char* u,
             int ulen);
StrRep* Sprepend(StrRep* old, const char* t, int tlen);
// Case and order conversions: the text of old converted into r (in place
// when old == r); the result is the representation that holds it.
StrRep* Supcase(const StrRep* old, StrRep* r);
StrRep* Sdowncase(const StrRep* old, StrRep* r);
StrRep* Scapitalize(const StrRep* old, StrRep* r);
StrRep* Sreverse(const StrRep* old, StrRep* r);

class String;

// A view: the viewed String, a start position and a length. It owns nothing
// and must not outlive, or be used across a change of, the viewed String.
class SubString {
  friend class String;

 protected:
  String& S;
  unsigned int pos;
  unsigned int len;

  SubString(String& x, unsigned int p, unsigned int l) : S(x), pos(p), len(l) {}
  void assign(const StrRep* ysrc, const char* ys, int ylen);

 public:
  SubString(const SubString& x) = default;
  ~SubString() {}

  // Replace the viewed characters of the viewed String in place. An
  // assignment to the empty view on _nilString is ignored.
  SubString& operator=(const String& y);
  SubString& operator=(const char* t);

  int length() const { return static_cast<int>(len); }
  // First viewed character inside the viewed string (not NUL-terminated at
  // the view's end).
  inline const char* chars() const;

  // Invariant check, reports nothing: nonzero when the view still lies
  // inside its string.
  int OK() const;
};

class String {
  friend class SubString;

 protected:
  StrRep* rep;

  // Character and text search over the first sl characters (see the start
  // position rules at the top of this file).
  int search(int start, int sl, char c) const;
  int search(int start, int sl, const char* t, int tl = -1) const;
  int _gsub(const char* pat, int pl, const char* repl, int rl);
  int _gsub(const Regex& pat, const char* repl, int rl);
  // The replacement loop shared by both _gsub forms (see String_gpp.cpp).
  template <class Finder>
  int substitute(const char* repl, int rl, Finder find);
  // View [first, first + l), or the empty view on _nilString when that
  // stretch is not inside the text.
  SubString _substr(long long first, long long l);

  // An occurrence (or match) found by a search: its position (negative when
  // there is none) and its length.
  struct Found {
    int pos;
    int len;
  };
  Found findText(const char* t, int tl, int startpos) const;
  Found findChar(char c, int startpos) const;
  Found findRegex(const Regex& r, int startpos) const;
  // The views around an occurrence: [pos, pos + len), [0, pos),
  // [0, pos + len), [pos, end), [pos + len, end).
  SubString viewAt(Found f);
  SubString viewBefore(Found f);
  SubString viewThrough(Found f);
  SubString viewFrom(Found f);
  SubString viewAfter(Found f);

 public:
  constexpr String() : rep(&_nilStrRep) {}
  String(const String& x);
  // Takes x's block; x is left empty on the shared empty representation.
  String(String&& x) noexcept : rep(x.rep) { x.rep = &_nilStrRep; }
  String(const SubString& x);
  String(const char* t);
  String(char c);
  ~String();

  String& operator=(const String& y);
  // As the copy when y's text fits the block of *this (the block is kept, as
  // an assignment keeps it); otherwise *this takes y's block and y is left
  // empty on the shared empty representation.
  String& operator=(String&& y) noexcept;
  String& operator=(const char* y);
  String& operator=(const SubString& y);

  String& operator+=(const String& y);
  String& operator+=(const char* t);
  String& operator+=(char c);
  void prepend(const String& y);

  friend void cat(const String& a, const String& b, String& dest);
  friend void cat(const String& a, const char* b, String& dest);
  friend void cat(const char* a, const String& b, String& dest);
  friend void cat(const String& a, char b, String& dest);
  friend void cat(const char* a, const SubString& b, String& dest);

  // Searching.
  int index(char c, int startpos = 0) const;
  int index(const String& y, int startpos = 0) const;
  int index(const char* t, int startpos = 0) const;
  int index(const Regex& r, int startpos = 0) const;
  int contains(const char* t) const;
  int contains(const Regex& r) const;
  // Nonzero when r, anchored at pos, covers the whole rest of the text.
  int matches(const Regex& r, int pos = 0) const;
  // Number of (possibly overlapping) occurrences; 0 for an empty text.
  int freq(char c) const;
  int freq(const String& y) const;
  int freq(const SubString& y) const;
  int freq(const char* t) const;

  // Views.
  SubString at(int pos, int len);
  SubString operator()(int pos, int len);
  SubString at(const String& x, int startpos = 0);
  SubString at(const SubString& x, int startpos = 0);
  SubString at(const char* t, int startpos = 0);
  SubString at(char c, int startpos = 0);
  SubString at(const Regex& r, int startpos = 0);

  SubString before(int pos);
  SubString before(const String& x, int startpos = 0);
  SubString before(const SubString& x, int startpos = 0);
  SubString before(const char* t, int startpos = 0);
  SubString before(char c, int startpos = 0);
  SubString before(const Regex& r, int startpos = 0);

  SubString through(int pos);
  SubString through(const String& x, int startpos = 0);
  SubString through(const SubString& x, int startpos = 0);
  SubString through(const char* t, int startpos = 0);
  SubString through(char c, int startpos = 0);
  SubString through(const Regex& r, int startpos = 0);

  SubString from(int pos);
  SubString from(const String& x, int startpos = 0);
  SubString from(const SubString& x, int startpos = 0);
  SubString from(const char* t, int startpos = 0);
  SubString from(char c, int startpos = 0);
  SubString from(const Regex& r, int startpos = 0);

  SubString after(int pos);
  SubString after(const String& x, int startpos = 0);
  SubString after(const SubString& x, int startpos = 0);
  SubString after(const char* t, int startpos = 0);
  SubString after(char c, int startpos = 0);
  SubString after(const Regex& r, int startpos = 0);

  // Deletion.
  void del(int pos, int len);
  void del(const String& y, int startpos = 0);
  void del(const SubString& y, int startpos = 0);
  void del(const char* t, int startpos = 0);
  void del(char c, int startpos = 0);
  void del(const Regex& r, int startpos = 0);

  // Substitution of every (non-overlapping) occurrence; returns the number
  // of replacements.
  int gsub(const char* pat, const char* repl);
  int gsub(const Regex& pat, const String& repl);

  friend int split(const String& src, String results[], int n, const String& sep);
  friend int split(const String& src, String results[], int n, const Regex& sep);
  friend String join(String src[], int n, const String& sep);
  friend String replicate(char c, int n);
  friend String replicate(const String& y, int n);
  friend String common_prefix(const String& x, const String& y, int startpos);
  friend String common_suffix(const String& x, const String& y, int startpos);

  // Access. operator[] does not compare the index with the length; the
  // position equal to the length holds the terminating NUL.
  int length() const { return static_cast<int>(rep->len); }
  const char* chars() const { return rep->s; }
  operator const char*() const { return rep->s; }
  // A string on _nilStrRep takes a block of its own first (capacity 0), so
  // that a write through the reference never reaches the shared empty text.
  char& operator[](int i) {
    if (rep == &_nilStrRep) rep = Snew(0);
    return rep->s[i];
  }
  char operator[](int i) const { return rep->s[i]; }

  friend std::istream& operator>>(std::istream& s, String& x);
  friend int readline(std::istream& s, String& x, char terminator, int discard);

  // Ensures capacity newsize, keeping the text.
  void alloc(int newsize);
  // Error routine: reports nothing.
  void error(const char* msg) const;
  // Invariant check: always 1.
  int OK() const;
};

// The static empty String every failed view is formed on.
extern String _nilString;

inline const char* SubString::chars() const { return &(S.rep->s[pos]); }

// Concatenation.
void cat(const String& a, const String& b, String& dest);
void cat(const String& a, const char* b, String& dest);
void cat(const char* a, const String& b, String& dest);
void cat(const String& a, char b, String& dest);
void cat(const char* a, const SubString& b, String& dest);
String operator+(const String& x, const String& y);
String operator+(const String& x, const char* y);
String operator+(const char* x, const String& y);
String operator+(const char* x, const SubString& y);

// Splitting and joining. split stores at most n pieces of src cut at sep
// into results (which may include src) and returns their number.
int split(const String& src, String results[], int n, const String& sep);
int split(const String& src, String results[], int n, const Regex& sep);
String join(String src[], int n, const String& sep);  // n >= 1
String replicate(char c, int n);
String replicate(const String& y, int n);
// Longest common stretch of x and y beginning at startpos in both.
String common_prefix(const String& x, const String& y, int startpos = 0);
// Longest common stretch ending at length + startpos in both (startpos <= -1).
String common_suffix(const String& x, const String& y, int startpos = -1);

// Comparison by signed 8-bit character codes; on equal common parts the
// shorter text is smaller.
int operator==(const String& x, const String& y);
int operator!=(const String& x, const String& y);
int operator<(const String& x, const String& y);
int operator==(const String& x, const char* t);  // null t equals only ""
int operator!=(const String& x, const char* t);
int operator!=(const SubString& x, const char* t);
// As above, but 'a' to 'z' compare as 'A' to 'Z'.
int fcompare(const String& x, const String& y);
// Comparison of the character runs by their lengths (not up to a NUL).
int compare(const String& x, const SubString& y);
int compare(const SubString& x, const String& y);
int compare(const SubString& x, const SubString& y);

// Output and input.
std::ostream& operator<<(std::ostream& s, const String& x);     // up to the first NUL
std::ostream& operator<<(std::ostream& s, const SubString& x);  // the view's characters
// Reads one white-space delimited word.
std::istream& operator>>(std::istream& s, String& x);
// Reads through terminator, storing it unless discard is nonzero; returns
// the number of characters stored.
int readline(std::istream& s, String& x, char terminator = '\n', int discard = 1);
