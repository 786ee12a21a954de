/*
 * Checks the logger: LoggerHelper handles write through a LoggerAdmin mapped to one file name,
 * which the first handle on that name creates and later ones share. Each line gets a prefix of
 * level separators and labels, and a writer's later lines get a continuation prefix of the same
 * width. When another handle writes in mid-line, the open line is closed and later resumed with
 * marks that carry the handle's ID. The admin goes with its last handle unless its owner made it,
 * and startFileAnew empties the file in place. Failed writes are remembered by name and reported
 * once, on demand or when the process ends.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "logger/loggeradmin.h"
#include "logger/loggerhelper.h"
#include "misc/outputfilestream.h"
#include "string_gpp/String_gpp.h"
#include "tests/misc/testutil.h"

namespace {

using fluxtest::fileMode;
using fluxtest::readFile;

// Every test runs in a fresh temporary directory, removed afterwards.
using LoggerTest = fluxtest::TempDirTest;
using LoggerDeathTest = LoggerTest;

TEST_F(LoggerTest, DebugLevelDecidesWhetherAHandleWrites) {
  struct Case {
    long level;
    bool writes;
  };
  // Levels -1 and any positive level write, while 0 and levels below -1 write nothing. Each case
  // writes from a scope, so the handle is gone before the file is read.
  const Case cases[] = {{-1, true}, {1, true}, {5, true}, {0, false}, {-2, false}, {-7, false}};
  for (const Case& c : cases) {
    {
      LoggerHelper h("log.txt", c.level, false, String(""), 0);
      h << "x";
    }
    // The empty label still leaves ": " as the prefix.
    EXPECT_EQ(readFile("log.txt"), c.writes ? ": x" : "") << "level " << c.level;
  }
  LoggerHelper h("log.txt", 0, false, String(""), 0);
  h << "a";
  // Only "b" (level 3) and "d" (level -1) pass. They join on one line because neither ends with a
  // newline.
  h.setDebugLevel(3);
  h << "b";
  h.setDebugLevel(-3);
  h << "c";
  h.setDebugLevel(-1);
  h << "d";
  EXPECT_EQ(readFile("log.txt"), ": bd");
}

TEST_F(LoggerTest, LinesGetTheFullPrefixThenTheContinuationPrefix) {
  {
    LoggerHelper h("log.txt", -1, false, String(""), 0);
    h << "first\n\nthird";
    // The file already holds the text while the handle lives. The empty second line still gets the
    // two-space continuation prefix, which is as wide as ": ".
    EXPECT_EQ(readFile("log.txt"), ": first\n  \n  third");
    // Numbers print with the stream's default six significant digits, so 1/3 shows as 0.333333.
    h << " more" << std::endl << 42 << ' ' << 1.0 / 3.0 << '\n' << String("text") << "\n";
    EXPECT_EQ(readFile("log.txt"), ": first\n  \n  third more\n  42 0.333333\n  text\n");
  }
  {
    // With label "abc" and level 1, the prefix is "   |abc: ". The continuation keeps the
    // separator and replaces "abc: " with five spaces.
    LoggerHelper h("labelled.txt", -1, false, String("abc"), 1);
    h << "one\ntwo\n";
    LaVectorDouble v(2);
    v(0) = 1.5;
    v(1) = -2.0;
    // Each element of the vector comes out on its own line, followed by two spaces.
    h << v;
  }
  EXPECT_EQ(readFile("labelled.txt"),
            "   |abc: one\n   |     two\n   |     1.5  \n   |     -2  \n");
}

TEST_F(LoggerTest, InterleavedHandlesGetCloseAndResumeMarks) {
  LoggerHelper one("log.txt", -1, false, String("one"), 0);
  LoggerHelper two("log.txt", -1, false, String("two"), 1);
  // Handles on the same name share one admin, which numbers them 1, 2, ... in the order they are
  // made.
  EXPECT_EQ(one.la(), two.la());
  EXPECT_EQ(one.lhId(), 1);
  EXPECT_EQ(two.lhId(), 2);
  one << "begun";
  two << "whole line\n";
  one << " ended\n";
  // Handle 2 writing while handle 1's line is open ends that line with "<1...>". Handle 1's next
  // write repeats its full prefix and then "<...1>".
  EXPECT_EQ(readFile("log.txt"),
            "one: begun<1...>\n"
            "   |two: whole line\n"
            "one: <...1> ended\n");
  // Both open at once: each change of writer closes the other's line.
  two << "a";
  one << "b";
  // Handle 2's "a" is closed by handle 1's "b", and handle 1's line is closed in turn when handle
  // 2 resumes.
  two << "c\n";
  EXPECT_EQ(readFile("log.txt"),
            "one: begun<1...>\n"
            "   |two: whole line\n"
            "one: <...1> ended\n"
            "   |two: a<2...>\n"
            "one: b<1...>\n"
            "   |two: <...2>c\n");
}

TEST_F(LoggerTest, EmptyTextChangesNothing) {
  LoggerHelper one("log.txt", -1, false, String(""), 0);
  LoggerHelper two("log.txt", -1, false, String(""), 0);
  one << "open";
  two << "" << std::flush;
  // An empty write followed by a flush does not count as a change of writer, so no marks appear.
  EXPECT_EQ(one.la()->lastActiveID(), one.lhId());
  one << " still\n";
  EXPECT_EQ(readFile("log.txt"), ": open still\n");
}

TEST_F(LoggerTest, LastHandleClosesTheFileAndANewHandleEmptiesIt) {
  {
    LoggerHelper one("log.txt", -1, false, String(""), 0);
    {
      LoggerHelper two("log.txt", -1, false, String(""), 0);
      two << "from two\n";
      EXPECT_EQ(one.la()->noOfActiveLHs(), 2);
    }
    // The admin stays while one handle remains.
    EXPECT_NE(LoggerAdmin::loggerAdminForFile("log.txt"), nullptr);
    one << "from one\n";
  }
  // The last handle's end removes the admin and its name mapping, and the written text stays in
  // the file.
  EXPECT_EQ(LoggerAdmin::loggerAdminForFile("log.txt"), nullptr);
  EXPECT_EQ(readFile("log.txt"), ": from two\n: from one\n");
  LoggerHelper again("log.txt", -1, false, String(""), 0);
  // A new admin numbers its handles from 1 again and empties the existing file when it opens it.
  EXPECT_EQ(again.lhId(), 1);
  EXPECT_EQ(readFile("log.txt"), "");
  again << "new\n";
  EXPECT_EQ(readFile("log.txt"), ": new\n");
}

TEST_F(LoggerTest, StartFileAnewEmptiesTheFileInPlaceAsIfMadeAnew) {
  LoggerHelper one("log.txt", -1, false, String("ab"), 1);
  LoggerHelper two("log.txt", -1, false, String(""), 0);
  one << "first\nopen";
  two << "other\n";
  EXPECT_EQ(readFile("log.txt"), "   |ab: first\n   |    open<1...>\n: other\n");
  // The file is opened once: written on under another name.
  ASSERT_EQ(std::rename("log.txt", "moved.txt"), 0);
  // The file is truncated through that stream, and every handle's open-line state is dropped.
  one.startFileAnew();
  EXPECT_EQ(readFile("moved.txt"), "");
  // Every line starts anew: no resume mark for the line handle 1 left open.
  one << "again\n";
  two << "x";
  // Handle 1's line was open before the restart, yet it gets no "<...1>" mark.
  EXPECT_EQ(readFile("moved.txt"), "   |ab: again\n: x");
  two.startFileAnew();
  one << "last\n";
  // Handle 2's unfinished "x" is wiped without a close mark.
  EXPECT_EQ(readFile("moved.txt"), "   |ab: last\n");
  // startFileAnew never creates a file under the old name.
  EXPECT_FALSE(std::ifstream("log.txt").good());
}

TEST_F(LoggerTest, FileIsCreatedWithMode0664UnderTheUmask) {
  const mode_t old = ::umask(0);
  { LoggerHelper h("open.txt", -1, false, String(""), 0); }
  ::umask(027);
  { LoggerHelper h("masked.txt", -1, false, String(""), 0); }
  ::umask(old);
  // The file is created with 0664 under the umask: umask 0 leaves 0664, and umask 027 gives 0640.
  EXPECT_EQ(fileMode("open.txt"), 0664);
  EXPECT_EQ(fileMode("masked.txt"), 0640);
}

TEST_F(LoggerTest, EmptyFileNameWritesToStandardError) {
  testing::internal::CaptureStderr();
  {
    LoggerHelper h("", -1, false, String("err"), 0);
    // An empty name maps to standard error and is registered under "" like a file name.
    EXPECT_EQ(LoggerAdmin::loggerAdminForFile(""), h.la());
    h << "to standard error\n";
  }
  EXPECT_EQ(LoggerAdmin::loggerAdminForFile(""), nullptr);
  std::cerr << "still open";
  // Standard error stays usable after the admin is gone.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "err: to standard error\nstill open");
}

TEST_F(LoggerTest, CopiesHandDownIndentAndDebugLevel) {
  LoggerHelper base("log.txt", 1, true, String("L"), 0);
  LoggerHelper copy(base);
  // With the third argument true, a copy gets the original's handle level plus 1, the original's
  // label with "+" appended, and a new ID.
  EXPECT_EQ(copy.lhLevel(), 1);
  EXPECT_TRUE(copy.lhLabel() == "L+");
  EXPECT_EQ(copy.lhId(), 2);
  LoggerHelper copyOfCopy(copy);
  EXPECT_EQ(copyOfCopy.lhLevel(), 2);
  EXPECT_TRUE(copyOfCopy.lhLabel() == "L++");
  base << "base\n";
  copy << "copy\n";
  // As the expected text at the end shows, this copy of a copy writes nothing.
  copyOfCopy << "copy of copy\n";

  LoggerHelper always("log.txt", -1, false, String("A"), 0);
  LoggerHelper a1(always);
  LoggerHelper a2(a1);
  // Copies of a handle with debug level -1 keep level 0 and the unchanged label.
  EXPECT_EQ(a2.lhLevel(), 0);
  EXPECT_TRUE(a2.lhLabel() == "A");
  a2 << "always\n";
  EXPECT_EQ(readFile("log.txt"), "L: base\n   |L+: copy\nA: always\n");
}

TEST_F(LoggerTest, SettersShapeThePrefix) {
  LoggerHelper h("log.txt", -1, false, String("x"), 0);
  LoggerAdmin* la = h.la();
  // An admin made by a handle reports usrConstr as false, and its default separator is "   |".
  EXPECT_FALSE(la->usrConstr());
  EXPECT_EQ(la->levelSeparator(), "   |");
  la->setLevelSeparator("\t");
  // A tab given as the separator is stored as three spaces.
  EXPECT_EQ(la->levelSeparator(), "   ");
  la->setLevelSeparator("--");
  la->setLaLabel("W");
  la->setLaLevel(1);
  EXPECT_EQ(la->laLabel(), "W");
  EXPECT_EQ(la->laLevel(), 1);
  h.setLhLabel(String("yz"));
  h.setLhLevel(2);
  h << "line\nnext\n";
  // The prefix is the separator repeated laLevel times, the admin label, the separator repeated
  // lhLevel times, then the handle label and ": ". The continuation line keeps the separators and
  // turns each label character into a space.
  EXPECT_EQ(readFile("log.txt"), "--W----yz: line\n-- ----    next\n");
}

TEST_F(LoggerTest, WriterMadeByItsOwnerOutlivesItsHandles) {
  bool mapped = true;
  auto* la = new LoggerAdmin(mapped, "own", 0, "own.txt", "\t");
  // The name was free, so the constructor clears mapped and registers this admin. The tab given as
  // separator still leaves the default.
  EXPECT_FALSE(mapped);
  EXPECT_EQ(la->levelSeparator(), "   |");
  EXPECT_EQ(LoggerAdmin::loggerAdminForFile("own.txt"), la);
  {
    LoggerHelper h(la, -1, false, String("h"), 1);
    EXPECT_TRUE(la->usrConstr());
    h << "kept\n";
  }
  // An admin its owner made outlives its handles.
  EXPECT_EQ(LoggerAdmin::loggerAdminForFile("own.txt"), la);
  EXPECT_EQ(la->noOfActiveLHs(), 0);
  auto late = std::make_unique<LoggerHelper>(la, -1, false, String("late"), 0);
  auto later = std::make_unique<LoggerHelper>(la, -1, false, String("later"), 0);
  testing::internal::CaptureStdout();
  delete la;
  // Deleting the admin detaches each handle still on it and prints one line per ID on standard
  // output.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "LoggerHelper with ID 2 inactivated (forced)!\n"
            "LoggerHelper with ID 3 inactivated (forced)!\n");
  EXPECT_EQ(LoggerAdmin::loggerAdminForFile("own.txt"), nullptr);
  // The detached handles write nothing and go quietly.
  EXPECT_EQ(late->la(), nullptr);
  *late << "lost\n";
  late.reset();
  later.reset();
  // The detached handles' writes are dropped, so only the earlier line is in the file.
  EXPECT_EQ(readFile("own.txt"), "own   |h: kept\n");
}

TEST_F(LoggerTest, SecondWriterForAMappedNameLeavesTheFirstAlone) {
  for (const std::string& name : {std::string("log.txt"), std::string("")}) {
    LoggerHelper h(name, -1, false, String(""), 0);
    if (name.empty()) testing::internal::CaptureStderr();
    h << "before\n";
    {
      bool mapped = false;
      LoggerAdmin second(mapped, "", 0, name, "   |");
      // The name is already mapped, so mapped comes back true and the registry keeps the first
      // admin. Writes through the second admin reach neither the file nor standard error.
      EXPECT_TRUE(mapped);
      LoggerHelper onSecond(&second, -1, false, String("s"), 0);
      onSecond << "nowhere\n";
      EXPECT_EQ(LoggerAdmin::loggerAdminForFile(name), h.la());
    }
    EXPECT_EQ(LoggerAdmin::loggerAdminForFile(name), h.la());
    h << "after\n";
    const std::string expected = ": before\n  after\n";
    if (name.empty())
      EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
    else
      EXPECT_EQ(readFile(name), expected);
  }
}

// A write that does not reach the file (a full device) is remembered with its
// reason; the writer goes on.
TEST_F(LoggerTest, AFailedWriteIsRemembered) {
  {
    LoggerHelper h("log.txt", -1, false, String(""), 0);
    int reason = -1;
    h << "text\n";
    EXPECT_TRUE(h.la()->writesReachedOutput(reason));
    // Writes that all reached the file leave reason unchanged.
    EXPECT_EQ(reason, -1);
  }
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Every write to /dev/full fails with ENOSPC, while opening it succeeds.
  std::filesystem::create_symlink("/dev/full", "full.txt");
  LoggerHelper h("full.txt", -1, false, String(""), 0);
  int reason = -1;
  EXPECT_TRUE(h.la()->writesReachedOutput(reason));
  h << "lost\n";
  h << "lost too\n";
  EXPECT_FALSE(h.la()->writesReachedOutput(reason));
  EXPECT_EQ(reason, ENOSPC);
  std::ostringstream err;
  // A false result goes with a failure being reported.
  EXPECT_FALSE(LoggerAdmin::reportFailedWrites(err, "prog", "full.txt"));
}

// Each write of a handle is in the file at its end, whatever the length of
// its text and whichever handle writes: a log is complete up to its last
// write at any moment.
TEST_F(LoggerTest, EveryWriteOfAHandleIsInTheFileAtItsEnd) {
  LoggerHelper one("log.txt", -1, false, String("one"), 0);
  LoggerHelper two("log.txt", -1, false, String("two"), 1);
  // Twice the stream's block size, so the text spans blocks but must still be in the file when the
  // write ends.
  const std::string block(2 * OutputFileStream::kBlockSize, 'x');
  struct Write {
    LoggerHelper* handle;
    std::string text;
    std::string added;  // what the file gains
  } writes[] = {
      {&one, "begun", "one: begun"},
      {&two, "whole line\n", "<1...>\n   |two: whole line\n"},
      {&one, " ended\n", "one: <...1> ended\n"},
      {&one, block + "\n", "     " + block + "\n"},
      {&two, "a", "   |two: a"},
  };
  // One's block line gets only the five-space continuation, because one wrote last and its line
  // was closed. Two's "a" then gets a full prefix with no marks.
  std::string expected;
  for (const Write& w : writes) {
    *w.handle << w.text;
    expected += w.added;
    EXPECT_EQ(readFile("log.txt"), expected) << w.text.substr(0, 20);
  }
  // A value and a manipulator are writes of their own.
  two << 1.5;
  EXPECT_EQ(readFile("log.txt"), expected + "1.5");
  two << std::endl;
  EXPECT_EQ(readFile("log.txt"), expected + "1.5\n");
}

// A failed write is reported once, by the file's name, also after its
// writer is gone; a file whose writes all reached it is not reported.
TEST_F(LoggerTest, AFailedWriteIsReportedOnceByItsName) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  std::filesystem::create_symlink("/dev/full", "full.txt");
  std::ostringstream err;
  {
    LoggerHelper good("good.txt", -1, false, String(""), 0);
    good << "kept\n";
    LoggerHelper full("full.txt", -1, false, String(""), 0);
    full << "lost\n";
    full << "lost too\n";
    // A file with no failed write reports nothing and gives true.
    EXPECT_TRUE(LoggerAdmin::reportFailedWrites(err, "prog", "good.txt"));
  }
  EXPECT_EQ(LoggerAdmin::loggerAdminForFile("full.txt"), nullptr);
  EXPECT_FALSE(LoggerAdmin::reportFailedWrites(err, "prog", "full.txt"));
  // The same failure is not reported a second time: the second call gives true and adds no line.
  EXPECT_TRUE(LoggerAdmin::reportFailedWrites(err, "prog", "full.txt"));
  EXPECT_EQ(err.str(), "prog: cannot write file 'full.txt': No space left on device\n");
}

// A write cut short by the file size limit leaves part of its text in the
// file; the file started anew holds only what follows.
TEST_F(LoggerDeathTest, AFileStartedAnewAfterAWriteCutShortHoldsOnlyTheNewText) {
  // In the child, SIGXFSZ is ignored, so passing the 2048-byte limit cuts the 3002-byte write
  // short instead of killing the process. startFileAnew must then leave only the new record.
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit;
        limit.rlim_cur = limit.rlim_max = 2048;
        setrlimit(RLIMIT_FSIZE, &limit);
        LoggerHelper h("scan.txt", -1, false, String(""), 0);
        h << std::string(3000, 'a') << "\n";
        h.startFileAnew();
        h << "record 2\n";
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(readFile("scan.txt"), ": record 2\n");
}

// The end of the process reports every failed write not reported yet, one
// line per file in the order of their first failure, after standard output,
// however the process ends: std::exit anywhere (its status kept), a return
// from main (its handles and writers gone first), a log that cannot be
// opened. A failure reported before is not reported again.
TEST_F(LoggerDeathTest, FailedWritesAreReportedWhenTheProcessEnds) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  for (const char* name : {"a.txt", "b.txt"}) std::filesystem::create_symlink("/dev/full", name);
  // b fails before a, so b's line comes first.
  const std::string both =
      "^prog: cannot write file 'b\\.txt': No space left on device\n"
      "prog: cannot write file 'a\\.txt': No space left on device\n$";
  EXPECT_EXIT(
      {
        LoggerAdmin::reportFailedWritesAtExit("prog");
        LoggerHelper a("a.txt", -1, false, String(""), 0);
        LoggerHelper b("b.txt", -1, false, String(""), 0);
        b << "lost\n";
        a << "lost\n";
        b << "lost again\n";
        std::exit(2);
      },
      testing::ExitedWithCode(2), both);
  // Handles and admins gone before exit still have their failures reported.
  EXPECT_EXIT(
      {
        LoggerAdmin::reportFailedWritesAtExit("prog");
        {
          LoggerHelper b("b.txt", -1, false, String(""), 0);
          b << "lost\n";
          LoggerHelper a("a.txt", -1, false, String(""), 0);
          a << "lost\n";
        }
        std::exit(0);
      },
      testing::ExitedWithCode(0), both);
  // An unopenable log ends the process with status 1, and its own message comes before the pending
  // report.
  EXPECT_EXIT(
      {
        LoggerAdmin::reportFailedWritesAtExit("prog");
        LoggerHelper a("a.txt", -1, false, String(""), 0);
        a << "lost\n";
        LoggerHelper("no_such_dir/log.txt", -1, false, String(""), 0);
      },
      testing::ExitedWithCode(1),
      "^Output File no_such_dir/log\\.txt is notaccessable!\n"
      "prog: cannot write file 'a\\.txt': No space left on device\n$");
  // A failure reported explicitly is not repeated at exit, so exactly one line is expected.
  EXPECT_EXIT(
      {
        LoggerAdmin::reportFailedWritesAtExit("prog");
        LoggerHelper a("a.txt", -1, false, String(""), 0);
        a << "lost\n";
        LoggerAdmin::reportFailedWrites(std::cerr, "prog", "a.txt");
        std::exit(0);
      },
      testing::ExitedWithCode(0), "^prog: cannot write file 'a\\.txt': No space left on device\n$");
}

TEST_F(LoggerDeathTest, UnwritableFileEndsTheProcess) {
  // Constructing a handle on a path that cannot be opened ends the process with status 1 and a
  // message.
  EXPECT_EXIT(LoggerHelper("no_such_dir/log.txt", -1, false, String(""), 0),
              testing::ExitedWithCode(1),
              "^Output File no_such_dir/log\\.txt is notaccessable!\n$");
}

TEST_F(LoggerDeathTest, AnUnwritableFileCanBeFoundAtItsFirstUse) {
  LoggerHelper h("no_such_dir/log.txt", -1, false, String(""), 0,
                 LoggerAdmin::OpenFailure::StopAtFirstUse);
  // With StopAtFirstUse, constructing the handle and writing to it go on; startFileAnew ends the
  // process.
  h << "dropped\n";
  EXPECT_EXIT(h.startFileAnew(), testing::ExitedWithCode(1),
              "^Output File no_such_dir/log\\.txt is notaccessable!\n$");
}

TEST_F(LoggerDeathTest, RemovingAnUnknownHandleIsAProgramFault) {
  LoggerHelper h("log.txt", -1, false, String(""), 0);
  // Removing an ID the admin does not hold stops the program with this message.
  EXPECT_DEATH(h.la()->removeActiveLH(7), "This LoggerAdmin has no LoggerHelper with this ID!");
}

}  // namespace
