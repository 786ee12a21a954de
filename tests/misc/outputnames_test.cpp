// The refusal of outputs that meet an input or each other, the names followed
// as the file system follows them when a result is written (NamedFile): also
// below a working directory deeper than the longest path, through another
// mount of a folder; a name through a folder that may not be searched; and
// of a name that cannot be judged.
#include "misc/outputnames.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "misc/outputfile.h"
#include "tests/misc/secondmount.h"
#include "tests/misc/testutil.h"

namespace {

class OutputNamesTest : public fluxtest::TempDirTest {};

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

// In a working directory whose absolute path is longer than any path the
// system takes whole, names are still followed through links from there.
TEST_F(OutputNamesTest, NamesAreFollowedBelowAPathLongerThanTheSystemTakes) {
  ASSERT_TRUE(fluxtest::enterDeepFolder());
  ASSERT_TRUE(writeTextFile("in.ftbl", "x"));
  std::filesystem::create_directory("deep");
  std::filesystem::create_symlink(".", "L");
  std::filesystem::create_symlink("out.flx", "dangling");
  std::filesystem::create_symlink("../deep", "deep/up");  // deep/up leads to deep itself
  std::filesystem::create_symlink("in.ftbl", "model");
  struct Case {
    std::vector<std::string> outputs;
    const char* err;
  } cases[] = {
      {{"dangling", "out.flx"},
       "tool: output files 'dangling' and 'out.flx' are the same file; nothing is written.\n"},
      {{"L/x", "x"}, "tool: output files 'L/x' and 'x' are the same file; nothing is written.\n"},
      {{"deep/up/../x", "L/x"},
       "tool: output files 'deep/up/../x' and 'L/x' are the same file; nothing is written.\n"},
      {{"L/model"},
       "tool: output file 'L/model' is the input file 'in.ftbl'; nothing is written.\n"},
      {{"x", "deep/x", "deep/up/y"}, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(outputNamesAreDistinct(err, "tool", {"in.ftbl"}, c.outputs), *c.err == 0) << c.err;
    EXPECT_EQ(err.str(), c.err);
  }
}

// With B a second mount of the folder A, a name through B reaches the file of
// the same name in A, also when it does not exist yet. Mounting takes root.
TEST_F(OutputNamesTest, NamesMeetThroughAnotherMountOfTheFolder) {
  const fluxtest::SecondMount mount(_dir);
  if (!mount.refusal().empty()) GTEST_SKIP() << mount.refusal();
  std::filesystem::current_path("A");
  const bool written = writeTextFile("y", "x");
  std::ostringstream err1, err2;
  const bool distinct1 = outputNamesAreDistinct(err1, "tool", {}, {"x", "../B/x"});
  const bool distinct2 = outputNamesAreDistinct(err2, "tool", {}, {"y", "../B/y"});
  std::filesystem::current_path(_dir);
  EXPECT_TRUE(written);
  EXPECT_FALSE(distinct1);
  EXPECT_EQ(err1.str(),
            "tool: output files 'x' and '../B/x' are the same file; nothing is written.\n");
  EXPECT_FALSE(distinct2);
  EXPECT_EQ(err2.str(),
            "tool: output files 'y' and '../B/y' are the same file; nothing is written.\n");
}

// A name through a folder that may not be searched reaches no file: no
// write gets through it, so it meets no other name but one written alike.
// Root searches every folder, so the check runs in a child that is not root.
TEST_F(OutputNamesTest, ANameThroughAFolderThatMayNotBeSearchedReachesNoFile) {
  ::chmod(_dir.c_str(), 0755);  // the child may search the test's directory
  ASSERT_TRUE(writeTextFile("in.ftbl", "x"));
  std::filesystem::create_directory("closed");
  std::filesystem::create_symlink("closed/x", "x.lnk");
  ::chmod("closed", 0);
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && ::setuid(65534) != 0) std::exit(2);
        std::ostringstream err;
        const bool apart = outputNamesAreDistinct(err, "tool", {"closed/in.ftbl", "in.ftbl"},
                                                  {"out", "closed/x", "x.lnk", "closed/../x"});
        const bool alike = outputNamesAreDistinct(std::cerr, "tool", {}, {"closed/x", "closed/x"});
        std::exit(apart && err.str().empty() && !alike ? 1 : 0);
      },
      ::testing::ExitedWithCode(1),
      fluxtest::literalRegex(
          "tool: output files 'closed/x' and 'closed/x' are the same file; nothing is "
          "written.\n"));
  ::chmod("closed", 0755);
}

// A name whose walk fails for another reason (here no descriptor left) is
// refused with that reason, never taken as a file of its own.
TEST_F(OutputNamesTest, ANameThatCannotBeJudgedIsRefusedWithItsReason) {
  std::filesystem::create_directory("sub");
  EXPECT_EXIT(
      {
        struct rlimit few;
        few.rlim_cur = few.rlim_max = 3;  // descriptors 0 to 2 only
        if (::setrlimit(RLIMIT_NOFILE, &few) != 0) std::exit(2);
        std::exit(outputNamesAreDistinct(std::cerr, "tool", {}, {"sub/x"}) ? 0 : 1);
      },
      ::testing::ExitedWithCode(1),
      fluxtest::literalRegex("tool: output file 'sub/x' cannot be judged: Too many open files; "
                             "nothing is written.\n"));
}

}  // namespace
