#pragma once
// Helpers shared by the FLX item, list and section parsers: safe slicing,
// the linear terms of constraints and inequalities, the cutting of a section
// into its "KEY:={...};" sub-blocks and of a sub-block into ";"-ended items.
#include <ostream>
#include <string>
#include <vector>

#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

// The characters [from, to) of t; the empty text when the range is empty or
// does not lie inside t.
String flxSlice(const String& t, int from, int to);

// Reads the linear terms of t from position p on (sign, optional coefficient,
// flux name), appending one flux name and one factor per term. Returns the
// position just behind the last term (p when there is none).
int flxReadTerms(const String& t, int p, std::vector<String>& fluxes,
                 std::vector<double>& factors);

// Finds the sub-block "key:={...};" in a section text. On success items holds
// the text between the braces; otherwise the section's message is set.
bool flxSubBlock(const String& section, const char* sectionName, const char* key,
                 String& items, FLXError& err);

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
      err.prependErrorText(String(itemPrefix) + std::to_string(n).c_str());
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
bool flxParseSubBlock(const String& section, const char* sectionName, const char* key,
                      List& member, FLXError& err) {
  String items;
  if (!flxSubBlock(section, sectionName, key, items, err)) return false;
  member = List(items, err);
  if (!err) return true;
  err.prependErrorText(String(sectionName) + ": " + key);
  return false;
}
