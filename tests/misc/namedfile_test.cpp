// The file a name reaches when it is written, followed as the file system
// follows it: links (also those whose target does not exist yet), "." and
// ".." after them, a missing component, a loop of links.
#include "misc/namedfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "misc/outputfile.h"
#include "tests/misc/testutil.h"

namespace {

class NamedFileTest : public fluxtest::TempDirTest {
 protected:
  // The test's directory as the system names it (no link on the way).
  std::string here() { return std::filesystem::current_path().string(); }
};

// Whether writing the two names reaches one file.
bool same(const std::string& a, const std::string& b) {
  const NamedFile fa(a), fb(b);
  EXPECT_TRUE(fa.judged()) << a;
  EXPECT_TRUE(fb.judged()) << b;
  return fa.judged() && fb.judged() && fa.sameFileAs(fb);
}

TEST_F(NamedFileTest, ANameReachesWhatTheFileSystemCreates) {
  ASSERT_TRUE(writeTextFile("in.ftbl", "x"));
  std::filesystem::create_directory("sub");
  std::filesystem::create_directory("deep");
  std::filesystem::create_symlink("out.flx", "dangling");       // target not there yet
  std::filesystem::create_symlink("../deep", "sub/in");         // a folder elsewhere
  std::filesystem::create_symlink("sub/in/../next", "chain");   // ".." after a link
  std::filesystem::create_symlink("chain", "chain2");           // a link to a link
  std::filesystem::create_symlink(here() + "/in.ftbl", "abs");  // an absolute target
  std::filesystem::create_symlink("../in.ftbl", "sub/up");
  std::filesystem::create_symlink(".", "L");  // the folder itself
  const std::string h = here();
  struct Case {
    std::string name;
    const char* reaches;  // a name of the same file without a link
  } cases[] = {
      {"in.ftbl", "in.ftbl"},
      {"./sub/../in.ftbl", "in.ftbl"},
      {"dangling", "out.flx"},
      {"sub/in/x", "deep/x"},
      {"sub/in/../x", "x"},  // the link's target has its parent here
      {"chain2", "next"},
      {"abs", "in.ftbl"},
      {"sub/up", "in.ftbl"},
      {"L/x", "x"},  // a file not there yet, through another route to its folder
      {"L/L/./sub/../x", "./x"},
      {"missing/../y", "y"},  // a missing component is taken as written
      {"missing/x", "./missing/x"},
      {"in.ftbl/../y", "y"},  // so is a component that is no folder
      {"/..", "/"},
      {h + "//sub///in/./x", "deep/x"},
  };
  for (const Case& c : cases) EXPECT_TRUE(same(c.name, c.reaches)) << c.name;
  const char* const distinct[][2] = {
      {"sub/in/x", "sub/x"}, {"sub/in/../x", "sub/x"}, {"dangling", "in.ftbl"},
      {"L/x", "sub/x"},      {"missing/x", "x"},       {"in.ftbl.blk", "in.ftbl"},
  };
  for (const auto& d : distinct) EXPECT_FALSE(same(d[0], d[1])) << d[0] << " " << d[1];
}

TEST_F(NamedFileTest, ALoopOfLinksReachesNoFileAndEndsAtOnce) {
  std::filesystem::create_symlink("b", "a");
  std::filesystem::create_symlink("a", "b");
  std::filesystem::create_symlink("self", "self");
  // Names in a loop meet only by name: no write gets through either.
  EXPECT_FALSE(same("a", "b"));
  EXPECT_TRUE(same("a", "a"));
  EXPECT_FALSE(same("self/x", "x"));
  // Forty links on the way are followed, a forty-first is not.
  std::filesystem::create_symlink("end", "l0");
  for (int i = 1; i <= 40; ++i)
    std::filesystem::create_symlink("l" + std::to_string(i - 1), "l" + std::to_string(i));
  EXPECT_TRUE(same("l39", "end"));
  EXPECT_FALSE(same("l40", "end"));
}

TEST_F(NamedFileTest, NamesOfOneFile) {
  ASSERT_TRUE(writeTextFile("in.ftbl", "x"));
  std::filesystem::create_hard_link("in.ftbl", "hard");
  std::filesystem::create_symlink("later.txt", "link");
  EXPECT_TRUE(same("hard", "in.ftbl"));  // one file under two names
  EXPECT_TRUE(same("link", "later.txt"));
  EXPECT_FALSE(same("link", "in.ftbl"));
}

// A file that several writers may share: an existing file that is not a
// regular file.
TEST_F(NamedFileTest, FoldersDevicesAndPipesAreSpecial) {
  ASSERT_TRUE(writeTextFile("in.ftbl", "x"));
  std::filesystem::create_symlink("/dev/null", "null.lnk");
  std::filesystem::create_directory("sub");
  for (const char* name : {"/dev/null", "null.lnk", "sub", "."})
    EXPECT_TRUE(NamedFile(name).isSpecial()) << name;
  for (const char* name : {"in.ftbl", "new.txt"}) EXPECT_FALSE(NamedFile(name).isSpecial()) << name;
}

}  // namespace
