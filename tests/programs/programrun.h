#pragma once
// Runs a built program for a whole-program test: its path, the name it is
// called by (argv[0]) and its arguments; no shell is involved. Standard output
// and standard error are caught in files outside the current directory, so a
// test sees in its directory only what the program wrote there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/misc/testutil.h"

extern char** environ;

namespace fluxtest {

struct ProgramRun {
  int status = -1;  // exit status, -1 when the program did not exit normally
  int signal = 0;   // the signal that ended it, 0 when it exited
  std::string out;  // standard output (empty when it went elsewhere, RunSetup)
  std::string err;  // standard error
};

// Where a program's standard output goes and how it is started, when not as
// runProgram starts it (caught, SIGPIPE at its default, as the user running
// the tests).
struct RunSetup {
  std::string outputFile;           // a file opened for standard output (/dev/full)
  int outputFd = -1;                // or a descriptor (the write end of a pipe)
  bool closedOutput = false;        // or none: descriptor 1 closed
  bool ignoreSigpipe = false;       // started with SIGPIPE ignored
  std::vector<std::string> asUser;  // a command in front that runs it as another user
};

inline ProgramRun runProgram(const std::string& path, const std::string& calledAs,
                             const std::vector<std::string>& args, const RunSetup& setup) {
  ProgramRun run;
  const std::string base = (std::filesystem::temp_directory_path() / "fluxrunXXXXXX").string();
  std::string outName = base, errName = base;
  const int outFd = ::mkstemp(outName.data());
  const int errFd = ::mkstemp(errName.data());
  EXPECT_GE(outFd, 0);
  EXPECT_GE(errFd, 0);
  if (outFd < 0 || errFd < 0) return run;

  std::vector<std::string> words = setup.asUser;
  words.push_back(setup.asUser.empty() ? calledAs : path);
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const std::string& program = setup.asUser.empty() ? path : setup.asUser.front();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!setup.outputFile.empty())
    posix_spawn_file_actions_addopen(&actions, 1, setup.outputFile.c_str(), O_WRONLY, 0);
  else if (setup.outputFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, setup.outputFd, 1);
  else if (setup.closedOutput)
    posix_spawn_file_actions_addclose(&actions, 1);
  else
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  // The program gets descriptors 0 to 2 only, so that the files it opens
  // take the numbers from 3 on, as from a shell.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  if (!setup.ignoreSigpipe) sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  // An ignored signal stays ignored in the program.
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  if (setup.ignoreSigpipe) ::sigaction(SIGPIPE, &ignore, &before);
  pid_t pid;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  if (setup.ignoreSigpipe) ::sigaction(SIGPIPE, &before, nullptr);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(rc, 0) << program;
  if (rc == 0) {
    int wstatus = 0;
    EXPECT_EQ(::waitpid(pid, &wstatus, 0), pid);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    run.signal = WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0;
  }
  ::close(outFd);
  ::close(errFd);
  run.out = readFile(outName);
  run.err = readFile(errName);
  std::filesystem::remove(outName);
  std::filesystem::remove(errName);
  return run;
}

inline ProgramRun runProgram(const std::string& path, const std::string& calledAs,
                             const std::vector<std::string>& args) {
  return runProgram(path, calledAs, args, RunSetup());
}

// A whole-program test in a fresh directory: files written into it, the
// names of the files there, everything but some removed.
class ProgramTest : public TempDirTest {
 protected:
  void write(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  // The names of the files in the current directory: the test's, or a folder
  // the test went into.
  std::set<std::string> files() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
      names.insert(entry.path().filename().string());
    return names;
  }
  void removeAllBut(const std::set<std::string>& keep) {
    for (const std::string& name : files())
      if (!keep.count(name)) std::filesystem::remove_all(name);
  }
};

}  // namespace fluxtest
