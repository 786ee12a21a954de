// The names of a tool's files, followed as the file system follows them when
// a result is written: links (also those whose target does not exist yet),
// "." and ".." after them; and the refusal of outputs that meet an input or
// each other.
#include "misc/outputnames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "misc/outputfile.h"
#include "tests/misc/testutil.h"

namespace {

class OutputNamesTest : public fluxtest::TempDirTest {
 protected:
  // The test's directory as the system names it (no link on the way).
  std::string here() { return std::filesystem::current_path().string(); }
};

TEST_F(OutputNamesTest, ANameResolvesAsTheFileSystemCreatesIt) {
  ASSERT_TRUE(writeTextFile("in.ftbl", "x"));
  std::filesystem::create_directory("sub");
  std::filesystem::create_directory("deep");
  std::filesystem::create_symlink("out.flx", "dangling");       // target not there yet
  std::filesystem::create_symlink("../deep", "sub/in");         // a folder elsewhere
  std::filesystem::create_symlink("sub/in/../next", "chain");   // ".." after a link
  std::filesystem::create_symlink("chain", "chain2");           // a link to a link
  std::filesystem::create_symlink(here() + "/in.ftbl", "abs");  // an absolute target
  std::filesystem::create_symlink("../in.ftbl", "sub/up");
  const std::string h = here();
  struct Case {
    const char* name;
    std::string path;
  } cases[] = {
      {"in.ftbl", h + "/in.ftbl"},
      {"./sub/../in.ftbl", h + "/in.ftbl"},
      {"dangling", h + "/out.flx"},
      {"sub/in/x", h + "/deep/x"},
      {"sub/in/../x", h + "/x"},  // the link's target has its parent here
      {"chain2", h + "/next"},
      {"abs", h + "/in.ftbl"},
      {"sub/up", h + "/in.ftbl"},
      {"missing/../y", h + "/y"},  // a missing component is taken as written
      {"/", "/"},
      {"/..", "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolvedPath(c.name), c.path) << c.name;
  EXPECT_EQ(resolvedPath(h + "//sub///in/./x"), h + "/deep/x");
}

TEST_F(OutputNamesTest, ALoopOfLinksResolvesToNothingAndEndsAtOnce) {
  std::filesystem::create_symlink("b", "a");
  std::filesystem::create_symlink("a", "b");
  std::filesystem::create_symlink("self", "self");
  EXPECT_EQ(resolvedPath("a"), "");
  EXPECT_EQ(resolvedPath("self/x"), "");
  // Forty links on the way are followed, a forty-first is not.
  std::filesystem::create_symlink("end", "l0");
  for (int i = 1; i <= 40; ++i)
    std::filesystem::create_symlink("l" + std::to_string(i - 1), "l" + std::to_string(i));
  EXPECT_EQ(resolvedPath("l39"), here() + "/end");
  EXPECT_EQ(resolvedPath("l40"), "");
  // Names in a loop meet only by name: no write gets through either.
  EXPECT_FALSE(nameOneFile("a", "b"));
  EXPECT_TRUE(nameOneFile("a", "a"));
}

TEST_F(OutputNamesTest, NamesOfOneFile) {
  ASSERT_TRUE(writeTextFile("in.ftbl", "x"));
  std::filesystem::create_hard_link("in.ftbl", "hard");
  std::filesystem::create_symlink("later.txt", "link");
  EXPECT_TRUE(nameOneFile("in.ftbl", "./in.ftbl"));
  EXPECT_TRUE(nameOneFile("hard", "in.ftbl"));  // one file under two names
  EXPECT_TRUE(nameOneFile("link", "later.txt"));
  EXPECT_TRUE(nameOneFile("./missing", "missing"));
  EXPECT_FALSE(nameOneFile("in.ftbl.blk", "in.ftbl"));
  EXPECT_FALSE(nameOneFile("link", "in.ftbl"));
}

TEST_F(OutputNamesTest, OutputsThatMeetAnInputOrEachOtherAreRefused) {
  ASSERT_TRUE(writeTextFile("in.ftbl", "x"));
  ASSERT_TRUE(writeTextFile("ref.flx", "x"));
  std::filesystem::create_symlink("w.txt", "e.txt");
  std::filesystem::create_symlink("ref.flx", "r.lnk");
  std::filesystem::create_symlink("/dev/null", "null.lnk");
  const std::vector<std::string> inputs{"in.ftbl", "ref.flx"};
  struct Case {
    std::vector<std::string> outputs;
    const char* err;  // "" when the outputs are distinct
  } cases[] = {
      {{"in.ftbl.flx", "in.ftbl.blk"}, ""},
      {{}, ""},
      {{"a", "r.lnk"},
       "tool: output file 'r.lnk' is the input file 'ref.flx'; nothing is written.\n"},
      // Every input for the first output before the next output.
      {{"./ref.flx", "in.ftbl"},
       "tool: output file './ref.flx' is the input file 'ref.flx'; nothing is written.\n"},
      {{"e.txt", "x", "w.txt"},
       "tool: output files 'e.txt' and 'w.txt' are the same file; nothing is written.\n"},
      // A device takes every writer's lines, also through a link.
      {{"/dev/null", "null.lnk", "/dev/null"}, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(outputNamesAreDistinct(err, "tool", inputs, c.outputs), *c.err == 0) << c.err;
    EXPECT_EQ(err.str(), c.err);
  }
}

}  // namespace
