#include "string_gpp/Regex_gpp.h"

#include <regex.h>

#include <cstdlib>
#include <cstring>

namespace {
// Number of groups that match_info answers for (0 = whole match).
const int kMaxRegisters = 30;
}  // namespace

Regex::Regex(const char* t, int fast, int bufsize, const char* transtable) {
  const int tlen = (t == 0) ? 0 : static_cast<int>(std::strlen(t));

  buf = new re_pattern_buffer();  // zeroed
  reg = new re_registers();       // no register arrays yet
  reg->num_regs = 0;
  reg->start = 0;
  reg->end = 0;

  if (fast)
    buf->fastmap = static_cast<char*>(std::malloc(256));
  else
    buf->fastmap = 0;

  buf->translate = reinterpret_cast<unsigned char*>(const_cast<char*>(transtable));

  // The library takes over this block and enlarges it as it needs.
  const int first = (bufsize > tlen) ? bufsize : tlen;
  const std::size_t bytes = first > 0 ? static_cast<std::size_t>(first) : 1;
  buf->buffer = static_cast<decltype(buf->buffer)>(std::malloc(bytes));
  buf->allocated = bytes;

  const char* err = re_compile_pattern(t == 0 ? "" : t, tlen, buf);
  if (err == 0) {
    if (fast) re_compile_fastmap(buf);
  } else {
    // Release everything the failed compilation left; the buffer pointer is
    // then null, which marks the object as unusable for searches.
    regfree(buf);
  }
}

Regex::~Regex() {
  regfree(buf);  // compiled block, fastmap and translation table
  delete buf;
  std::free(reg->start);
  std::free(reg->end);
  delete reg;
}

int Regex::match(const char* s, int len, int p) const {
  if (!OK()) return -2;
  if (s == 0) s = "";
  if (p < 0) {
    const int cut = len + p;
    if (cut < 0) return -1;
    return re_match_2(buf, 0, 0, s, cut, 0, reg, cut);
  }
  if (p > len) return -1;
  return re_match_2(buf, 0, 0, s, len, p, reg, len);
}

int Regex::search(const char* s, int len, int& matchlen, int startpos) const {
  matchlen = 0;
  if (!OK()) return -2;
  if (s == 0) s = "";
  int pos, range;
  if (startpos >= 0) {
    pos = startpos;
    range = len - startpos;
  } else {
    pos = len + startpos;
    range = -pos;
  }
  const int matchpos = re_search_2(buf, 0, 0, s, len, pos, range, reg, len);
  if (matchpos >= 0) matchlen = reg->end[0] - reg->start[0];
  return matchpos;
}

int Regex::match_info(int& start, int& length, int nth) const {
  if (nth < 0 || nth >= kMaxRegisters) return 0;
  // The library allocates only as many registers as the pattern has groups
  // (plus one); before the first search there are none at all.
  if (static_cast<unsigned long>(nth) >= static_cast<unsigned long>(reg->num_regs)) return 0;
  start = reg->start[nth];
  length = reg->end[nth] - start;
  return start >= 0 && length >= 0;
}

int Regex::OK() const { return buf != 0 && buf->buffer != 0; }

// Built in this order before main, destroyed in the reverse order after it.
const Regex RXwhite("[ \n\t\r\v\f]+", 1, 40, 0);
const Regex RXint("-?[0-9]+", 1, 40, 0);
const Regex RXdouble(
    "-?\\(\\([0-9]+\\.[0-9]*\\)\\|\\([0-9]+\\)\\|\\(\\.[0-9]+\\)\\)\\([eE][---+]?[0-9]+\\)?", 1,
    200, 0);
const Regex RXalpha("[A-Za-z]+", 1, 40, 0);
const Regex RXlowercase("[a-z]+", 1, 40, 0);
const Regex RXuppercase("[A-Z]+", 1, 40, 0);
const Regex RXalphanum("[0-9A-Za-z]+", 1, 40, 0);
const Regex RXidentifier("[A-Za-z_][A-Za-z0-9_]*", 1, 40, 0);
