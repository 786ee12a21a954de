/*
 * Splits a fragment text at commas and turns each item into atom positions. The greatest position
 * and the ascending, distinct, in-range positions are both taken from that one list, so all three
 * functions agree on which atoms a text names.
 */
#include "chkftbl/msfraction.h"

#include <cstdlib>
#include <string>

#include "string_gpp/Regex_gpp.h"

std::vector<long> msAtomsInFraction(const String& fraction) {
  static const Regex range("[1-9][\t ]*~[\t ]*[1-9]");
  std::vector<long> atoms;
  const char* text = fraction.chars();
  const int len = fraction.length();
  int start = 0;
  // The test uses <= so an empty text or a trailing comma still yields one empty item, and atol
  // turns it into 0: "3," gives 3 then 0.
  while (start <= len) {
    int end = fraction.index(',', start);
    if (end < 0) end = len;
    const String item(std::string(text + start, end - start).c_str());
    const int tilde = item.index('~');
    if (tilde < 0) {
      atoms.push_back(std::atol(item.chars()));
    } else if (item.contains(range)) {
      const long first = std::atol(item.chars());
      // The upper end is read just after the tilde: "2~4" gives 2, 3, 4.
      const long last = std::atol(item.chars() + tilde + 1);
      for (long a = first; a <= last; ++a) atoms.push_back(a);
    }
    start = end + 1;
  }
  return atoms;
}

long msGreatestAtomNoInFraction(const String& fraction) {
  long greatest = 0;
  for (long a : msAtomsInFraction(fraction))
    if (a > greatest) greatest = a;
  return greatest;
}

std::vector<long> msPositionsInFraction(const String& fraction, long noOfAtoms) {
  // One slot more than the atom count lets position a index its slot directly, with slot 0 unused;
  // a count of 0 or less still gets one slot.
  std::vector<bool> inFragment(noOfAtoms > 0 ? noOfAtoms + 1 : 1, false);
  for (long a : msAtomsInFraction(fraction))
    if (a >= 1 && a <= noOfAtoms) inFragment[a] = true;
  std::vector<long> positions;
  for (long a = 1; a <= noOfAtoms; ++a)
    if (inFragment[a]) positions.push_back(a);
  return positions;
}
