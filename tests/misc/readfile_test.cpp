#include "misc/readfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/misc/testutil.h"

namespace {

using ReadFileText = fluxtest::TempDirTest;

void writeBytes(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// Every byte read counts against the limit, the dropped ones too; the limit
// is reached with its own count of bytes, also across the read blocks.
TEST_F(ReadFileText, KeepsWhatIsNotDroppedAndCountsEveryByte) {
  const std::string big(200000, 'a');
  struct Case {
    std::string bytes;
    std::string dropped;
    std::size_t limit;
    bool ok;
    std::string text;
  } cases[] = {
      {"", "", kFileByteLimit, true, ""},
      {std::string("a\0b\rc\n", 6), std::string("\0\r", 2), kFileByteLimit, true, "abc\n"},
      {"abc", "", 4, true, "abc"},
      {"abc", "", 3, false, ""},
      {std::string("\0\0\0a", 4), std::string("\0", 1), 5, true, "a"},
      {std::string("\0\0\0a", 4), std::string("\0", 1), 4, false, ""},
      {std::string(4, '\0'), std::string("\0", 1), 4, false, ""},
      {big, "", big.size() + 1, true, big},
      {big, "", big.size(), false, ""},
      {big, "a", big.size(), false, ""},
  };
  for (const Case& c : cases) {
    writeBytes("in", c.bytes);
    std::string text = "left over";
    EXPECT_EQ(readFileText("in", c.dropped, text, c.limit), c.ok)
        << c.bytes.size() << " bytes, limit " << c.limit;
    EXPECT_EQ(text, c.text) << c.bytes.size() << " bytes, limit " << c.limit;
  }
}

// An endless stream of NUL bytes ends at the limit although nothing is kept.
TEST_F(ReadFileText, EndlessNulInputEndsAtTheLimit) {
  std::string text;
  EXPECT_FALSE(readFileText("/dev/zero", std::string("\0", 1), text, 1 << 20));
  EXPECT_EQ(text, "");
}

TEST_F(ReadFileText, UnreadablePathsGiveNothing) {
  for (const char* path : {"missing", "."}) {  // a missing file, a directory
    std::string text = "left over";
    EXPECT_FALSE(readFileText(path, "", text)) << path;
    EXPECT_EQ(text, "") << path;
  }
}

}  // namespace
