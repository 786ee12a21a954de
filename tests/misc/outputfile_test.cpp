// The writer of the tools' result files and the check that an output name
// does not name the input file.
#include "misc/outputfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/misc/testutil.h"

namespace {

class OutputFileTest : public fluxtest::TempDirTest {};

TEST_F(OutputFileTest, WritesTheWholeTextWithMode0664AndEmptiesAnOldFile) {
  const mode_t oldMask = ::umask(002);
  EXPECT_TRUE(writeTextFile("out.txt", std::string(100000, 'x')));
  EXPECT_TRUE(writeTextFile("empty.txt", ""));
  ::umask(oldMask);
  EXPECT_EQ(fluxtest::readFile("out.txt"), std::string(100000, 'x'));
  EXPECT_EQ(fluxtest::fileMode("out.txt"), 0664);
  EXPECT_EQ(fluxtest::readFile("empty.txt"), "");
  EXPECT_EQ(fluxtest::fileMode("empty.txt"), 0664);
  EXPECT_TRUE(writeTextFile("out.txt", "short\n"));
  EXPECT_EQ(fluxtest::readFile("out.txt"), "short\n");
}

TEST_F(OutputFileTest, ReportsAFileThatCannotBeWritten) {
  std::ostringstream err;
  EXPECT_TRUE(writeOutputFile(err, "tool", "good.txt", "text"));
  EXPECT_EQ(err.str(), "");
  EXPECT_FALSE(writeOutputFile(err, "tool", "nodir/out.txt", "text"));
  EXPECT_EQ(err.str(), "tool: cannot write file 'nodir/out.txt': No such file or directory\n");
  if (std::filesystem::exists("/dev/full")) {
    std::ostringstream full;
    EXPECT_FALSE(writeOutputFile(full, "tool", "/dev/full", "text"));
    EXPECT_EQ(full.str(), "tool: cannot write file '/dev/full': No space left on device\n");
  }
}

TEST_F(OutputFileTest, AStreamedFileIsCreatedWithMode0664AndItsFailuresAreReported) {
  EXPECT_TRUE(writeTextFile("old.txt", std::string(5000, 'o')));
  const mode_t oldMask = ::umask(002);
  std::ostringstream err;
  OutputFileStream os;
  ASSERT_TRUE(openOutputStream(err, "prog", os, "old.txt"));
  // Emptied at once, before anything is written.
  EXPECT_EQ(fluxtest::readFile("old.txt"), "");
  os << "dump " << 1.5 << "\n";
  EXPECT_TRUE(closeOutputStream(err, "prog", os, "old.txt"));
  EXPECT_TRUE(closeOutputStream(err, "prog", os, "old.txt"));  // closed already: nothing to do
  OutputFileStream fresh;
  ASSERT_TRUE(openOutputStream(err, "prog", fresh, "new.txt"));
  EXPECT_TRUE(closeOutputStream(err, "prog", fresh, "new.txt"));
  ::umask(oldMask);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(fluxtest::readFile("old.txt"), "dump 1.5\n");
  EXPECT_EQ(fluxtest::fileMode("new.txt"), 0664);

  OutputFileStream missing;
  EXPECT_FALSE(openOutputStream(err, "prog", missing, "nodir/x.fdb"));
  EXPECT_EQ(err.str(), "prog: cannot write file 'nodir/x.fdb': No such file or directory\n");
  missing << "lost";
  EXPECT_TRUE(closeOutputStream(err, "prog", missing, "nodir/x.fdb"));  // reported once only
  if (std::filesystem::exists("/dev/full")) {
    std::ostringstream full;
    OutputFileStream dev;
    ASSERT_TRUE(openOutputStream(full, "prog", dev, "/dev/full"));
    dev << "text";
    EXPECT_FALSE(closeOutputStream(full, "prog", dev, "/dev/full"));
    EXPECT_EQ(full.str(), "prog: cannot write file '/dev/full': No space left on device\n");
  }
}

TEST_F(OutputFileTest, SameFileByNameOrByIdentity) {
  EXPECT_TRUE(writeTextFile("in.ftbl", "x"));
  std::filesystem::create_directory("sub");
  std::filesystem::create_symlink("../in.ftbl", "sub/link");
  std::filesystem::create_hard_link("in.ftbl", "hard");
  EXPECT_TRUE(isSameFile("in.ftbl", "in.ftbl"));
  EXPECT_TRUE(isSameFile("./in.ftbl", "in.ftbl"));
  EXPECT_TRUE(isSameFile("sub/../in.ftbl", "in.ftbl"));
  EXPECT_TRUE(isSameFile("sub/link", "in.ftbl"));
  EXPECT_TRUE(isSameFile("hard", "in.ftbl"));
  EXPECT_TRUE(isSameFile("missing", "missing"));
  EXPECT_FALSE(isSameFile("in.ftbl.blk", "in.ftbl"));
  EXPECT_FALSE(isSameFile("./missing", "missing"));  // neither exists: nothing to overwrite
  EXPECT_TRUE(writeTextFile("other", "x"));
  EXPECT_FALSE(isSameFile("other", "in.ftbl"));

  std::ostringstream err;
  reportOutputIsInput(err, "tool", "./in.ftbl", "in.ftbl");
  EXPECT_EQ(err.str(),
            "tool: output file './in.ftbl' is the input file 'in.ftbl'; nothing is written.\n");
}

TEST_F(OutputFileTest, OutputsThatNameTheInputOrOneFileAreRefused) {
  EXPECT_TRUE(writeTextFile("in.ftbl", "x"));
  EXPECT_TRUE(writeTextFile("old.txt", "x"));
  std::filesystem::create_directory("sub");
  std::filesystem::create_directory_symlink("sub", "dirlink");
  std::filesystem::create_hard_link("old.txt", "hard.txt");
  struct Case {
    std::vector<std::string> outputs;
    const char* err;  // "" when the outputs are distinct
  } cases[] = {
      {{"in.ftbl.flx", "in.ftbl.blk", "sub/in.ftbl.flx"}, ""},
      {{}, ""},
      {{"a", "./in.ftbl"},
       "tool: output file './in.ftbl' is the input file 'in.ftbl'; nothing is written.\n"},
      // The input is tested first, then every pair in order.
      {{"a", "a", "in.ftbl"},
       "tool: output file 'in.ftbl' is the input file 'in.ftbl'; nothing is written.\n"},
      {{"a", "b", "a"}, "tool: output files 'a' and 'a' are the same file; nothing is written.\n"},
      // Files that do not exist yet: paths that lead to one place.
      {{"sub/../b", "b"},
       "tool: output files 'sub/../b' and 'b' are the same file; nothing is written.\n"},
      {{"dirlink/c", "sub/c"},
       "tool: output files 'dirlink/c' and 'sub/c' are the same file; nothing is written.\n"},
      // An existing file under another name.
      {{"hard.txt", "old.txt"},
       "tool: output files 'hard.txt' and 'old.txt' are the same file; nothing is written.\n"},
      // A device takes every writer's lines.
      {{"/dev/null", "a", "/dev/null"}, ""},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    EXPECT_EQ(outputsAreDistinct(err, "tool", "in.ftbl", c.outputs), *c.err == 0) << c.err;
    EXPECT_EQ(err.str(), c.err);
  }
}

}  // namespace
