#pragma once
// Helpers shared by the tests of several folders: the characters of a String,
// a literal text as a death-test pattern, the whole contents of a file, a
// file's permission bits, a working directory deeper than the longest path
// the system takes, and a fixture that runs each test in a fresh temporary
// directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "string_gpp/String_gpp.h"
#include "string_gpp/stdstring.h"

namespace fluxtest {

// The characters of a String, all of them (a NUL too), for comparisons and
// failure output: wholeText, by a short name.
inline std::string str(const String& s) { return wholeText(s); }

// The text as a regular expression (the syntax of the death tests) that
// matches it literally.
inline std::string literalRegex(const std::string& text) {
  std::string r;
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) r += '\\';
    r += c;
  }
  return r;
}

// The whole contents of a file ("" when it cannot be read).
inline std::string readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The permission bits of a file, or -1 when it does not exist.
inline int fileMode(const std::string& name) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 0777);
}

// Makes a chain of new folders below the current directory, one step at a
// time (mkdir and chdir of a relative name), until the absolute path of the
// current directory is longer than PATH_MAX (4,096 characters): a path no
// call of the system takes whole. False when a step fails.
inline bool enterDeepFolder() {
  const std::string step(250, 'd');
  for (int i = 0; i <= PATH_MAX / 250; ++i)
    if (::mkdir(step.c_str(), 0755) != 0 || ::chdir(step.c_str()) != 0) return false;
  return true;
}

// Runs each test inside a fresh temporary directory, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _oldDir = std::filesystem::current_path();
    std::string templ = (std::filesystem::temp_directory_path() / "fluxtestXXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    _dir = templ;
    std::filesystem::current_path(_dir);
  }
  void TearDown() override {
    std::filesystem::current_path(_oldDir);
    std::filesystem::remove_all(_dir);
  }
  std::filesystem::path _oldDir;
  std::filesystem::path _dir;
};

}  // namespace fluxtest
