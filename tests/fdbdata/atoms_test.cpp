// The mask helpers of the isotopomer numbering, the atom maps of a reaction
// and the flux names by index.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxeq.h"
#include "flxdata/flxerr.h"
#include "tests/fdbdata/fdbdata_test_access.h"
#include "tests/misc/testutil.h"

namespace {

using Access = MMFdbDataTestAccess;

using fluxtest::str;

// A full parse writes feqm_whole.m into the working directory: every test
// of the suite runs in a fresh temporary one.
using MMFdbDataAtoms = fluxtest::TempDirTest;

// Converts each String to std::string so that lists of results compare with EXPECT_EQ.
std::vector<std::string> strs(const std::vector<String>& v) {
  std::vector<std::string> r;
  for (const String& s : v) r.push_back(str(s));
  return r;
}

}  // namespace

// Only '0' and '1' count as digits, and every other character is skipped, so "#0101" and "x101"
// both read as 5 and "a1b" as 2. A mask of 32 or more characters gives -1, even when all its
// digits are zero.
TEST(MMFdbDataMasks, BinStringToLong) {
  const MMFdbData m;
  const struct {
    const char* mask;
    long value;
  } cases[] = {
      {"0101", 5},
      {"#0101", 5},
      {"x101", 5},
      {"", 0},
      {"1", 1},
      {"111", 7},
      {"a1b", 2},
      {"1111111111111111111111111111111", 2147483647L},  // 31 characters
      {"00000000000000000000000000000000", -1},          // 32 characters
      {"000000000000000000000000000000001", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(m.binStringToLong(String(c.mask)), c.value) << c.mask;
}

// Writes the low size bits of value, most significant first: 5 with size 2 keeps "01", and size 0
// gives an empty String.
TEST(MMFdbDataMasks, LongToBinString) {
  const MMFdbData m;
  const struct {
    long value;
    long size;
    const char* mask;
  } cases[] = {
      {5, 4, "0101"}, {5, 2, "01"}, {5, 0, ""}, {0, 3, "000"}, {7, 3, "111"}, {6, 5, "00110"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(str(m.longToBinString(c.value, c.size)), c.mask) << c.value << " " << c.size;
  }
}

// Every value below 2^size goes to a mask of exactly size characters and back again, for sizes 0
// to 6.
TEST(MMFdbDataMasks, MaskAndValueRoundTrip) {
  const MMFdbData m;
  for (long size = 0; size <= 6; ++size) {
    for (long v = 0; v < (1L << size); ++v) {
      const String mask = m.longToBinString(v, size);
      EXPECT_EQ(mask.length(), size);
      EXPECT_EQ(m.binStringToLong(mask), v);
    }
  }
}

// Each 'x' is replaced by 0 and by 1, and the results come in ascending binary order. A character
// other than 0, 1 or x gives an empty list, while an empty mask gives one empty variation. The
// 40-character mask passes because the limit applies only to free positions.
TEST(MMFdbDataMasks, BuildVariationOnMask) {
  const MMFdbData m;
  const struct {
    std::string mask;
    std::vector<std::string> variations;
  } cases[] = {
      {"x1x", {"010", "011", "110", "111"}},
      {"101", {"101"}},
      {"xx", {"00", "01", "10", "11"}},
      {"0x", {"00", "01"}},
      {"x0", {"00", "10"}},
      {"", {""}},
      {"x2", {}},
      {"#1", {}},
      {std::string(40, '1'), {std::string(40, '1')}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(strs(m.buildVariationOnMask(String(c.mask.c_str()))), c.variations) << c.mask;
  }
}

// A nonzero educt argument makes j index an educt; zero makes it index a product. For each atom of
// that metabolite, the map gives atmDep, the atom's position in the metabolite on the other side,
// and depIdx, that metabolite's index there. For example, in split, educt A's atom a sits at
// position 1 of product C (index 0).
TEST_F(MMFdbDataAtoms, BuildDepAtomMaps) {
  const MMFdbData m;
  FLXError err;
  const FLXEquation split(String("v:=A>C+B,#abc>#ca+#b;"), err);
  const FLXEquation join(String("w:=A+C>P,#ab+#cd>#acbd;"), err);
  ASSERT_TRUE(!err);
  const struct {
    const FLXEquation* eq;
    long j;
    long educt;
    std::vector<std::vector<int>> maps;  // atmIdx, atmDep, depIdx
  } cases[] = {
      {&split, 0, 1, {{0, 1, 0}, {1, 0, 1}, {2, 0, 0}}},
      {&split, 0, 0, {{0, 2, 0}, {1, 0, 0}}},
      {&split, 1, 0, {{0, 1, 0}}},
      {&join, 0, 0, {{0, 0, 0}, {1, 0, 1}, {2, 1, 0}, {3, 1, 1}}},
      {&join, 1, 2, {{0, 1, 0}, {1, 3, 0}}},
  };
  for (const auto& c : cases) {
    std::vector<std::vector<int>> got;
    for (const auto& a : m.buildDepAtomMaps(*c.eq, c.j, c.educt)) {
      got.push_back({a.atmIdx, a.atmDep, a.depIdx});
    }
    EXPECT_EQ(got, c.maps) << str(c.eq->equationName()) << " " << c.j << " " << c.educt;
  }
}

TEST(MMFdbDataIso, FluxNamesByIndex) {
  MMFdbData m;
  Access::fluxNameVect(m) = {"a", "b", "c"};
  Access::setFlag(m, "fluxNameVect", 1);
  // Indices below n = 3 name forward or net fluxes, and indices n to 2n - 1 name backward or
  // exchange fluxes of flux i - n.
  const char* forwBack[] = {"a_forw", "b_forw", "c_forw", "a_back", "b_back", "c_back"};
  const char* netXch[] = {"a_net", "b_net", "c_net", "a_xch", "b_xch", "c_xch"};
  for (long i = 0; i < 6; ++i) {
    EXPECT_EQ(str(m.fluxNameForwBackByIndex(i)), forwBack[i]);
    EXPECT_EQ(str(m.fluxNameNetXchByIndex(i)), netXch[i]);
  }
}

// Thirty-one free positions trip the assertion before any variation is built.
TEST(MMFdbDataIsoDeathTest, VariationOnMoreThanThirtyFreeAtomsStops) {
  const MMFdbData m;
  EXPECT_DEATH(m.buildVariationOnMask(String(std::string(31, 'x').c_str())),
               "Assertion `noOfFree <= static_cast<std::size_t>\\(kMaxIsoAtoms\\)' failed");
}

// Both name queries require the flux list flag and an index in [0, 2n), so with one flux, 2 and -1
// stop.
TEST(MMFdbDataIsoDeathTest, FluxNamesNeedTheFluxList) {
  const MMFdbData m;
  EXPECT_DEATH(m.fluxNameForwBackByIndex(0), "Assertion `allreadyParsed.fluxNameVect' failed");
  EXPECT_DEATH(m.fluxNameNetXchByIndex(0), "Assertion `allreadyParsed.fluxNameVect' failed");
  MMFdbData one;
  Access::fluxNameVect(one) = {"a"};
  Access::setFlag(one, "fluxNameVect", 1);
  EXPECT_DEATH(one.fluxNameForwBackByIndex(2), "Assertion `i >= 0 && i < 2 \\* n' failed");
  EXPECT_DEATH(one.fluxNameNetXchByIndex(-1), "Assertion `i >= 0 && i < 2 \\* n' failed");
}
