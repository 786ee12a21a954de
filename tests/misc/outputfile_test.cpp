// The writer of the tools' result files and the line of an output that names
// the input file.
#include "misc/outputfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "misc/heldfiles.h"
#include "tests/misc/testutil.h"

namespace {

class OutputFileTest : public fluxtest::TempDirTest {};

// A umask of 002 clears only the others' write bit, so a mode of 0664 shows that group write was
// asked for; the usual 022 would have turned it into 0644.
TEST_F(OutputFileTest, WritesTheWholeTextWithMode0664AndEmptiesAnOldFile) {
  const mode_t oldMask = ::umask(002);
  // A text of 100000 bytes checks that all of it reaches the file, not just a first part.
  EXPECT_TRUE(writeTextFile("out.txt", std::string(100000, 'x')));
  EXPECT_TRUE(writeTextFile("empty.txt", ""));
  ::umask(oldMask);
  EXPECT_EQ(fluxtest::readFile("out.txt"), std::string(100000, 'x'));
  EXPECT_EQ(fluxtest::fileMode("out.txt"), 0664);
  EXPECT_EQ(fluxtest::readFile("empty.txt"), "");
  EXPECT_EQ(fluxtest::fileMode("empty.txt"), 0664);
  // The shorter second text reads back alone, so the old 100000 bytes were cut off, not
  // overwritten in place.
  EXPECT_TRUE(writeTextFile("out.txt", "short\n"));
  EXPECT_EQ(fluxtest::readFile("out.txt"), "short\n");
}

TEST_F(OutputFileTest, ReportsAFileThatCannotBeWritten) {
  std::ostringstream err;
  EXPECT_TRUE(writeOutputFile(err, "tool", "good.txt", "text"));
  EXPECT_EQ(err.str(), "");
  EXPECT_FALSE(writeOutputFile(err, "tool", "nodir/out.txt", "text"));
  // The line ends with the system's text for the failure, here that of a missing folder.
  EXPECT_EQ(err.str(), "tool: cannot write file 'nodir/out.txt': No such file or directory\n");
  // /dev/full opens, but every write to it fails for lack of space, so this failure comes from the
  // write, not the open; the check is skipped where the device is absent.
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
  // A second close of a closed stream returns true and adds no line to err.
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
  // The failed open was reported at once, so the close of the never-opened stream returns true and
  // err keeps the single line.
  EXPECT_TRUE(closeOutputStream(err, "prog", missing, "nodir/x.fdb"));  // reported once only
  if (std::filesystem::exists("/dev/full")) {
    std::ostringstream full;
    OutputFileStream dev;
    ASSERT_TRUE(openOutputStream(full, "prog", dev, "/dev/full"));
    dev << "text";
    // The open succeeds and the text waits in the buffer, so the failure shows only when the close
    // writes it out.
    EXPECT_FALSE(closeOutputStream(full, "prog", dev, "/dev/full"));
    EXPECT_EQ(full.str(), "prog: cannot write file '/dev/full': No space left on device\n");
  }
}

// The descriptor this process holds name open by, or -1.
int descriptorOf(const std::string& name) {
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    // On failure read_symlink with an error code gives an empty path, whose file name never
    // matches, so entries it cannot read are passed over; only the file name is compared.
    if (std::filesystem::read_symlink(e.path(), ec).filename() == name)
      return std::stoi(e.path().filename().string());
  }
  return -1;
}

// A name that reaches a regular file the process holds open for writing
// (through a link, a hard link or /proc/self/fd/N) is refused before that
// file changes, and said with the name it is held by; once the file is
// closed, the name writes it. A device is shared.
TEST_F(OutputFileTest, ANameThatReachesAFileHeldOpenIsRefusedAndTheFileKept) {
  std::filesystem::create_symlink("held.txt", "link.txt");
  std::ostringstream err;
  OutputFileStream held;
  ASSERT_TRUE(openOutputStream(err, "prog", held, "held.txt"));
  held << "kept\n";
  // The text is written out before the refused attempts, so reading "kept\n" at the end shows that
  // none of them emptied the file.
  held.writeOut();
  std::filesystem::create_hard_link("held.txt", "hard.txt");
  const int fd = descriptorOf("held.txt");
  ASSERT_GE(fd, 0);
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(fd);
  EXPECT_FALSE(writeOutputFile(err, "prog", "link.txt", "lost"));
  EXPECT_FALSE(writeOutputFile(err, "prog", "hard.txt", "lost"));
  OutputFileStream second;
  // The link, the hard link and the descriptor path are three routes to one file; each refusal
  // names held.txt, the name the file was opened by.
  EXPECT_FALSE(openOutputStream(err, "prog", second, byDescriptor));
  EXPECT_EQ(err.str(),
            "prog: output files 'held.txt' and 'link.txt' are the same file; 'link.txt' is not "
            "written.\n"
            "prog: output files 'held.txt' and 'hard.txt' are the same file; 'hard.txt' is not "
            "written.\n"
            "prog: output files 'held.txt' and '" +
                byDescriptor + "' are the same file; '" + byDescriptor + "' is not written.\n");
  EXPECT_EQ(fluxtest::readFile("held.txt"), "kept\n");

  OutputFileStream null1, null2;
  // /dev/null is not a regular file, so two streams may hold it at once.
  EXPECT_TRUE(openOutputStream(err, "prog", null1, "/dev/null"));
  EXPECT_TRUE(openOutputStream(err, "prog", null2, "/dev/null"));
  EXPECT_TRUE(closeOutputStream(err, "prog", held, "held.txt"));
  // Once held.txt is closed, the same link that was refused now writes it.
  EXPECT_TRUE(writeOutputFile(err, "prog", "link.txt", "new\n"));
  EXPECT_EQ(fluxtest::readFile("held.txt"), "new\n");
}

// A standard stream held as such is said by what it is.
TEST_F(OutputFileTest, ANameThatReachesAHeldStandardStreamIsSaidSo) {
  const int fd = createOutputFile("trace.txt");
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(writeAll(fd, "trace\n"));
  // The error line uses this label in place of a quoted name.
  HeldFiles::hold(fd, "standard output", true);
  std::ostringstream err;
  EXPECT_FALSE(writeOutputFile(err, "prog", "./trace.txt", "lost"));
  EXPECT_EQ(err.str(),
            "prog: output file './trace.txt' and standard output are the same file; "
            "'./trace.txt' is not written.\n");
  EXPECT_EQ(closeOutputFile(fd), 0);
  // The refused write left the held file as it was.
  EXPECT_EQ(fluxtest::readFile("trace.txt"), "trace\n");
}

TEST(OutputFile, TheLineOfAnOutputThatIsTheInput) {
  std::ostringstream err;
  // Both names appear exactly as given, so './in.ftbl' is not shortened to match the input.
  reportOutputIsInput(err, "tool", "./in.ftbl", "in.ftbl");
  EXPECT_EQ(err.str(),
            "tool: output file './in.ftbl' is the input file 'in.ftbl'; nothing is written.\n");
}

}  // namespace
