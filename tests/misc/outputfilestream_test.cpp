// A result file written through a buffer: the text reaches the file in
// blocks, not at every line end.
#include "misc/outputfilestream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>

#include "tests/misc/testutil.h"

namespace {

class OutputFileStreamTest : public fluxtest::TempDirTest {};

TEST_F(OutputFileStreamTest, TextReachesTheFileWhenTheBufferIsFullOrWrittenOut) {
  OutputFileStream os;
  ASSERT_TRUE(os.open("dump.txt"));
  os << "metaNameVect" << std::endl << 1.5 << std::flush;
  // The stream's own flushes keep the text in the buffer.
  EXPECT_EQ(fluxtest::readFile("dump.txt"), "");
  os.writeOut();
  EXPECT_EQ(fluxtest::readFile("dump.txt"), "metaNameVect\n1.5");

  // Lines past one block: the full block is in the file, the rest waits.
  const std::string line = "0.25  0.5  \n";
  std::string text;
  while (text.size() <= OutputFileStream::kBlockSize) {
    os << line << std::endl;
    text += line + "\n";
  }
  EXPECT_EQ(fluxtest::readFile("dump.txt"),
            "metaNameVect\n1.5" + text.substr(0, OutputFileStream::kBlockSize));
  int reason = -1;
  EXPECT_TRUE(os.close(reason));
  EXPECT_EQ(reason, -1);
  EXPECT_EQ(fluxtest::readFile("dump.txt"), "metaNameVect\n1.5" + text);
  EXPECT_FALSE(os.is_open());

  // Opened again: the file starts anew.
  ASSERT_TRUE(os.open("dump.txt"));
  EXPECT_EQ(fluxtest::readFile("dump.txt"), "");
  os << "second\n";
  os.close();
  EXPECT_EQ(fluxtest::readFile("dump.txt"), "second\n");
}

TEST_F(OutputFileStreamTest, FailuresAreRememberedAndToldAtTheClose) {
  OutputFileStream missing;
  errno = 0;
  EXPECT_FALSE(missing.open("nodir/x.fdb"));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(missing.is_open());
  missing << "lost" << std::endl;
  int reason = -1;
  EXPECT_TRUE(missing.close(reason));  // nothing was open
  EXPECT_FALSE(std::filesystem::exists("nodir"));

  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  OutputFileStream full;
  ASSERT_TRUE(full.open("/dev/full"));
  full << "text" << std::endl;
  full.writeOut();  // the failure is remembered, not yet told
  full << std::string(2 * OutputFileStream::kBlockSize, 'x');
  EXPECT_TRUE(full.bad());  // the text after the failure is dropped
  EXPECT_FALSE(full.close(reason));
  EXPECT_EQ(reason, ENOSPC);
  EXPECT_TRUE(full.close(reason));  // closed already
}

}  // namespace
