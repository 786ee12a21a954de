/*
 * Tests the free fraction helpers against tables of texts. The first table covers the atom list,
 * where `a~b` expands to a range, and the greatest atom in it. The second covers the sorted,
 * distinct positions that fit a metabolite with a given number of atoms.
 */
#include "chkftbl/msfraction.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MsFraction, AtomsAndGreatestAtom) {
  struct Case {
    const char* text;
    std::vector<long> atoms;
    long greatest;
  };
  // The rows fix the edge behaviour: a reversed range or one starting at 0 yields nothing and a
  // greatest atom of 0, repeats are kept, an empty or non-numeric item reads as 0, and spaces
  // around `~` are ignored.
  const Case cases[] = {
      {"1", {1}, 1},
      {"1,2,3", {1, 2, 3}, 3},
      {"1~3", {1, 2, 3}, 3},
      {"1~3,5", {1, 2, 3, 5}, 5},
      {"2~4,1", {2, 3, 4, 1}, 4},
      {"0", {0}, 0},
      {"1,1", {1, 1}, 1},
      {"3~1", {}, 0},
      {"0~3", {}, 0},
      {"1 ~ 3", {1, 2, 3}, 3},
      {"1\t~2", {1, 2}, 2},
      {"", {0}, 0},
      {",", {0, 0}, 0},
      {"x", {0}, 0},
      {"12", {12}, 12},
      {"-2,1", {-2, 1}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(msAtomsInFraction(c.text), c.atoms) << c.text;
    EXPECT_EQ(msGreatestAtomNoInFraction(c.text), c.greatest) << c.text;
  }
}

TEST(MsFraction, DistinctPositionsOfTheMetabolite) {
  struct Case {
    const char* text;
    long noOfAtoms;
    std::vector<long> positions;
  };
  // Positions are sorted, deduplicated and limited to 1..noOfAtoms: "3~4,1" on 4 gives 1, 3, 4;
  // "0,2" on 3 drops the 0; "1~3" on 2 drops the 3.
  const Case cases[] = {
      {"1~3", 4, {1, 2, 3}},
      {"3~4,1", 4, {1, 3, 4}},
      {"1~3,3", 4, {1, 2, 3}},
      {"1,1", 2, {1}},
      {"0", 3, {}},
      {"0,2", 3, {2}},
      {"1~3", 2, {1, 2}},
      {"5", 4, {}},
      {"2~1", 4, {}},
      {"9,1~9", 9, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"1", 0, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(msPositionsInFraction(c.text, c.noOfAtoms), c.positions)
        << c.text << " on " << c.noOfAtoms;
}
