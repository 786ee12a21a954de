// The writer of the tools' result files and the line of an output that names
// the input file.
#include "misc/outputfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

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

TEST(OutputFile, TheLineOfAnOutputThatIsTheInput) {
  std::ostringstream err;
  reportOutputIsInput(err, "tool", "./in.ftbl", "in.ftbl");
  EXPECT_EQ(err.str(),
            "tool: output file './in.ftbl' is the input file 'in.ftbl'; nothing is written.\n");
}

}  // namespace
