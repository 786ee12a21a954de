#pragma once
// Runs a built program for a whole-program test: its path, the name it is
// called by (argv[0]) and its arguments; no shell is involved. Standard output
// and standard error are caught in files outside the current directory, so a
// test sees in its directory only what the program wrote there.
#include <gtest/gtest.h>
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
  std::string out;  // standard output
  std::string err;  // standard error
};

inline ProgramRun runProgram(const std::string& path, const std::string& calledAs,
                             const std::vector<std::string>& args) {
  ProgramRun run;
  const std::string base = (std::filesystem::temp_directory_path() / "fluxrunXXXXXX").string();
  std::string outName = base, errName = base;
  const int outFd = ::mkstemp(outName.data());
  const int errFd = ::mkstemp(errName.data());
  EXPECT_GE(outFd, 0);
  EXPECT_GE(errFd, 0);
  if (outFd < 0 || errFd < 0) return run;

  std::vector<std::string> words{calledAs};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  pid_t pid;
  const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(rc, 0) << path;
  if (rc == 0) {
    int wstatus = 0;
    EXPECT_EQ(::waitpid(pid, &wstatus, 0), pid);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  }
  ::close(outFd);
  ::close(errFd);
  run.out = readFile(outName);
  run.err = readFile(errName);
  std::filesystem::remove(outName);
  std::filesystem::remove(errName);
  return run;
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
