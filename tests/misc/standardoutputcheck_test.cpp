// The check of a program's standard output: a write that fails is said once
// on standard error, and the status 0 becomes 3; another status stays, also
// for a run that ends through std::exit.
#include "misc/standardoutputcheck.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/misc/testutil.h"

namespace {

class StandardOutputCheckTest : public fluxtest::TempDirTest {};

// The whole of standard error.
std::string only(const std::string& text) { return "^" + fluxtest::literalRegex(text) + "$"; }

// Descriptor 1 on the file name.
void standardOutputTo(const char* name) {
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0) std::exit(9);
  ::close(fd);
}

TEST_F(StandardOutputCheckTest, AFailedWriteIsSaidOnceAndTurns0Into3) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const std::string line = "tool: cannot write standard output: No space left on device\n";
  EXPECT_EXIT(
      {
        standardOutputTo("/dev/full");
        StandardOutputCheck::install("tool");
        std::cout << "answer\n" << std::flush;
        std::cout << std::string(100000, 'x') << "\n";
        std::exit(StandardOutputCheck::finish(0));
      },
      ::testing::ExitedWithCode(3), only(line));
  EXPECT_EXIT(
      {
        standardOutputTo("/dev/full");
        StandardOutputCheck::install("tool");
        std::cout << "error text\n";
        std::exit(StandardOutputCheck::finish(2));
      },
      ::testing::ExitedWithCode(2), only(line));
  // A run that ends elsewhere is checked as the process ends.
  EXPECT_EXIT(
      {
        standardOutputTo("/dev/full");
        StandardOutputCheck::install("tool");
        std::cout << "trace\n";
        std::exit(2);
      },
      ::testing::ExitedWithCode(2), only(line));
  // Nothing written: nothing failed.
  EXPECT_EXIT(
      {
        standardOutputTo("/dev/full");
        StandardOutputCheck::install("tool");
        std::exit(StandardOutputCheck::finish(0));
      },
      ::testing::ExitedWithCode(0), only(""));
}

TEST_F(StandardOutputCheckTest, AWritableStandardOutputGetsTheWholeTextInOrder) {
  EXPECT_EXIT(
      {
        standardOutputTo("out.txt");
        StandardOutputCheck::install("tool");
        std::cout << "first\n" << std::flush;
        for (int i = 0; i < 20000; ++i) std::cout << i << "\n";
        std::cerr << "said\n";  // standard error flushes standard output first
        std::cout << "last";
        std::exit(StandardOutputCheck::finish(0));
      },
      ::testing::ExitedWithCode(0), only("said\n"));
  std::string expected = "first\n";
  for (int i = 0; i < 20000; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(fluxtest::readFile("out.txt"), expected + "last");
}

}  // namespace
