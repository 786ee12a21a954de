/*
 * Keeps an option table, prints its usage text and scans a command line into the rows' storage.
 * scan stores every default and then builds the echoed line, noting the column and width of each
 * word. It then reads the words: findTag picks tagged rows, and a forward-only cursor hands the
 * other words to untagged rows. Each fault goes through fail, which records a caret marker and a
 * message and returns false, so scan can return its result directly.
 */
#include "argtable/argtable.h"

#include <cstring>
#include <ostream>
#include <utility>

#include "misc/check.h"

namespace {

bool holdsWhiteSpace(const char* word) {
  for (const char* p = word; *p; ++p)
    if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\v' || *p == '\f' || *p == '\r')
      return true;
  return false;
}

// A word as it stands in the echoed command line.
String echoed(const char* word) {
  if (holdsWhiteSpace(word)) return String("'") + word + "'";
  return String(word);
}

// tag and argument name as the messages name the row
String rowLabel(const ArgRow& row) { return row.tag() + row.name(); }

}  // namespace

ArgTable::ArgTable(std::initializer_list<ArgRow> rows) : ArgTable(std::vector<ArgRow>(rows)) {}

ArgTable::ArgTable(std::vector<ArgRow> rows) : _rows(std::move(rows)) {
  for (size_t i = 0; i < _rows.size(); ++i) {
    if (!_rows[i].isTagged()) continue;
    const String word = _rows[i].tagWord();
    // findTag returns the first row with that word, so a later row that repeats a tag word fails
    // here at its own index. A tag made only of blanks fails as well.
    FLUX_CHECK(word.length() > 0 && findTag(word.chars()) == static_cast<int>(i));
  }
}

String ArgTable::syntax() const {
  String line;
  bool first = true;
  for (const ArgRow& row : _rows) {
    if (row.isRemark()) continue;
    if (!first) line += ' ';
    first = false;
    if (row.isRequired()) {
      line += rowLabel(row);
    } else {
      line += '[';
      line += rowLabel(row);
      line += ']';
    }
  }
  return line;
}

String ArgTable::glossary() const {
  String text;
  for (const ArgRow& row : _rows) {
    if (row.description().length() == 0) continue;
    text += "   ";
    text += rowLabel(row);
    text += row.description();
    text += '\n';
  }
  return text;
}

void ArgTable::printUsage(std::ostream& out, const char* programName) const {
  out << programName << ' ' << syntax() << '\n' << glossary() << '\n';
}

int ArgTable::findTag(const char* word) const {
  for (size_t i = 0; i < _rows.size(); ++i)
    if (_rows[i].isTagged() && _rows[i].tagWord() == word) return static_cast<int>(i);
  return -1;
}

bool ArgTable::fail(int col, int len, const String& message) {
  // Example: col 8 and len 5 give eight blanks and "^^^^^". An empty argument has width 0 but
  // still gets one caret.
  _errorMarker = replicate(' ', col) + replicate('^', len > 0 ? len : 1);
  _errorMessage = message;
  return false;
}

bool ArgTable::scan(int argc, const char* const* argv) {
  FLUX_CHECK(argc >= 1 && argv != nullptr);
  // Defaults go in before any word is read, so a row that is never given ends with its default,
  // even after a failed scan.
  for (const ArgRow& row : _rows) row.applyDefault();
  _errorMarker = "";
  _errorMessage = "";

  // The echoed line and the column and width of every word in it.
  _commandLine = "";
  // Example: argv {"prog","-n","a b"} gives "prog " with -n at column 5 (width 2) and 'a b' at
  // column 8 (width 5, quotes counted); endCol is 14.
  std::vector<int> col(argc), width(argc);
  for (int i = 0; i < argc; ++i) {
    const String word = echoed(argv[i]);
    col[i] = _commandLine.length();
    width[i] = word.length();
    _commandLine += word;
    _commandLine += ' ';
  }
  const int endCol = _commandLine.length();

  std::vector<bool> given(_rows.size(), false);
  size_t nextUntagged = 0;
  for (int i = 1; i < argc; ++i) {
    const int r = findTag(argv[i]);
    if (r >= 0) {
      const ArgRow& row = _rows[r];
      if (given[r]) return fail(col[i], width[i], "repeat tag");
      given[r] = true;
      if (row.kind() == ArgRow::Kind::Flag) {
        row.store(argv[i]);
        continue;
      }
      if (i + 1 >= argc) return fail(endCol, 1, rowLabel(row) + " argument expected");
      // A missing value is marked at the tag word that stands in its place.
      if (findTag(argv[i + 1]) >= 0)
        return fail(col[i + 1], width[i + 1], rowLabel(row) + " argument expected");
      ++i;
      if (!row.store(argv[i]))
        return fail(col[i], width[i], "invalid " + rowLabel(row) + " argument");
      continue;
    }
    // A lone "-" can still fill an untagged row. "-5" is refused here, but the same word is
    // accepted as the value of a tagged row.
    if (argv[i][0] == '-' && argv[i][1] != '\0')
      return fail(col[i], width[i], "unexpected argument");
    // The cursor only moves forward, so each untagged row takes at most one word, in table order.
    while (nextUntagged < _rows.size() &&
           (_rows[nextUntagged].isTagged() || _rows[nextUntagged].isRemark()))
      ++nextUntagged;
    if (nextUntagged >= _rows.size()) return fail(col[i], width[i], "unexpected argument");
    const ArgRow& row = _rows[nextUntagged];
    given[nextUntagged] = true;
    ++nextUntagged;
    if (!row.store(argv[i]))
      return fail(col[i], width[i], "invalid " + rowLabel(row) + " argument");
  }

  // Remark rows are skipped because they never take a word, even when they have no default.
  for (size_t r = 0; r < _rows.size(); ++r)
    if (_rows[r].isRequired() && !_rows[r].isRemark() && !given[r])
      return fail(endCol, 1, rowLabel(_rows[r]) + " argument expected");
  return true;
}

void ArgTable::printError(std::ostream& out) const {
  // Seven blanks match the length of "ERROR: ", so the marker lines up under the echoed line.
  out << "ERROR: " << _commandLine << '\n'
      << "       " << _errorMarker << ' ' << _errorMessage << '\n';
}
