#pragma once
// Helpers shared by the FLX item, list and section parsers (the safe slicing
// is in flxtext.h): the linear terms of constraints and inequalities, the
// cutting of a section into its "KEY:={...};" sub-blocks and of a sub-block
// into ";"-ended items, and the parts every measured entry shares
// ([name ":="] ... "=" value ["+-" deviation] ";").
#include <ostream>
#include <vector>

#include "flxdata/flxbrck.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxtext.h"
#include "string_gpp/String_gpp.h"
#include "string_gpp/decimal.h"

// The number at the start of text, read as atof reads it. A number that is
// not finite (beyond the range of a double, such as 1e400, or "nan", "inf")
// sets ": '<text>' is not a finite number" unless err holds a fault
// already; the value is then not to be used.
double flxNumber(const String& text, FLXError& err);

// True when ":=" stands at position at of t and "{" right behind it.
// Otherwise sets assignContext + ": ':=' missing" or
// braceContext + ": '{' missing" and returns false.
bool flxOpensBlock(const String& t, int at, const String& assignContext, const String& braceContext,
                   FLXError& err);

// The body of the block key ":={" ... "};" whose key word stands at
// position k of text: checks ":=" and "{" (messages behind context) and
// takes the contents of the brace pair. A fault of the braces gets context
// in front. Returns false after an error.
bool flxBlockBody(const String& text, int k, const char* key, const String& context, String& body,
                  FLXError& err);

// Finds the list entry KEY:={entries}; whose entries end at the first "}".
// Returns the position of KEY (-1 when absent) and sets entries. A fault of
// the frame is reported behind prefix and the key word (assignKey for the
// missing ":=", which one list names in the singular).
int flxListEntries(const String& t, const char* key, const char* assignKey, const char* prefix,
                   String& entries, FLXError& err);

// The optional name of an entry, the text before its first ":=": sets name
// and returns the position behind the ":="; returns 0 (name untouched)
// when the entry has none.
int flxReadEntryName(const String& text, String& name);

// Position of the first "=" of text at or behind p; -1 after setting
// ": '=' missing".
int flxFindEquals(const String& text, int p, FLXError& err);

// value ["+-" deviation] from position from of an entry up to its first ";".
// A deviation counts when the entry's first "+-" stands before that ";";
// hasDeviation tells which (1 or 0). Returns false after setting
// ": ';' missing", or the line of flxNumber for a number that is not finite.
bool flxReadValue(const String& text, int from, double& value, double& deviation, int& hasDeviation,
                  FLXError& err);

// Reads the weighted patterns of a sum from position p on: each term found
// by termPattern (a regular expression) is an optional sign, an optional
// coefficient and a pattern; appends one pattern and one factor per term.
// Each search runs over the rest of the whole entry. Returns the position
// just behind the last term (p when there is none); a coefficient that is
// not finite sets the line of flxNumber.
int flxReadPatternTerms(const String& text, int p, const char* termPattern,
                        std::vector<String>& patterns, std::vector<double>& factors, FLXError& err);

// Reads the linear terms of t from position p on (sign, optional coefficient,
// flux name), appending one flux name and one factor per term. Returns the
// position just behind the last term (p when there is none); a coefficient
// that is not finite sets the line of flxNumber.
int flxReadTerms(const String& t, int p, std::vector<String>& fluxes, std::vector<double>& factors,
                 FLXError& err);

// Finds the sub-block "key:={...};" in a section text. On success items holds
// the text between the braces; otherwise the section's message is set.
bool flxSubBlock(const String& section, const char* sectionName, const char* key, String& items,
                 FLXError& err);

// Cuts a sub-block text after every ";" and parses each piece as an Item.
// The first failing item stops the list; its 1-based number goes in front
// of the error behind itemPrefix (": CONSTRAINT #" and so on).
template <class Item>
void flxParseItems(const String& text, const char* itemPrefix, std::vector<Item>& items,
                   FLXError& err) {
  const int len = text.length();
  int n = 0;
  int p = 0;
  while (!err && p < len) {
    const int semicolon = text.index(';', p);
    if (semicolon < 0) break;
    ++n;
    Item item(flxSlice(text, p, semicolon + 1), err);
    if (!err) {
      items.push_back(item);
      p = semicolon + 1;
    } else {
      err.prependErrorText(String(itemPrefix) + decimalText(n));
    }
  }
}

// Writes terms back in the form flxReadTerms reads: "+" before a positive
// factor (not the first), "-" for -1, no factor for 1, else the factor.
void flxPrintTerms(std::ostream& os, const std::vector<String>& fluxes,
                   const std::vector<double>& factors);

// Parses the sub-block "key:={...};" of a section text into member, built as
// List from the text between the braces (assigned also when it failed).
// Returns false after an error, which then carries the section's context.
template <class List>
bool flxParseSubBlock(const String& section, const char* sectionName, const char* key, List& member,
                      FLXError& err) {
  String items;
  if (!flxSubBlock(section, sectionName, key, items, err)) return false;
  member = List(items, err);
  if (!err) return true;
  err.prependErrorText(String(sectionName) + ": " + key);
  return false;
}

// Cuts text into items "name:={...};" whose bodies may hold nested braces:
// an item runs through the ";" behind the brace that closes its first "{".
// Each is parsed as an Item; the first failing one stops the list, with
// itemPrefix and its name (name, an accessor of Item) in front of its error.
template <class Item>
void flxParseBracedItems(const String& text, const char* itemPrefix,
                         const String& (Item::*name)() const, std::vector<Item>& items,
                         FLXError& err) {
  const FLXBracket bracket;
  const int len = static_cast<int>(text.length());
  int p = 0;
  while (!err && text.index(":=", p) >= 0) {
    const int q = bracket.indexMatchingBracket(flxSlice(text, p, len), err);
    const Item item(flxSlice(text, p, p + q + 1), err);
    if (!err) {
      items.push_back(item);
      p += q + 1;
    } else {
      err.prependErrorText(String(itemPrefix) + (item.*name)());
    }
  }
}

// Writes a list: frameIndent key ":=", frameIndent "{", every item behind
// itemIndent (each item ends its own line), frameIndent "};".
template <class Item>
void flxPrintList(std::ostream& os, const String& key, const char* frameIndent,
                  const char* itemIndent, const std::vector<Item>& items) {
  os << frameIndent << key << ":=\n" << frameIndent << "{\n";
  for (const Item& item : items) {
    os << itemIndent;
    item.printOut(os);
  }
  os << frameIndent << "};\n";
}
