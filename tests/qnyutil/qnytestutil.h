#pragma once
// Helpers of the sparse-matrix tests: the exact fatal-error report as a death
// test pattern, and a fresh working directory for tests that write files.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace qnytest {

// Anchored pattern for the whole standard-error text of a QNY_Error report.
inline std::string quenbyReport(const std::string& cls, const std::string& method,
                                const std::string& message) {
  std::string text =
      "\n\nQuenby:\nSerious error in " + cls + "::" + method + "\n   " + message + "\n\n";
  std::string pattern = "^";
  for (char ch : text) {
    if (std::string("\\^$.|?*+()[]{}").find(ch) != std::string::npos) pattern += '\\';
    pattern += ch;
  }
  return pattern + "$";
}

// Runs a test inside a fresh temporary directory, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _oldDir = std::filesystem::current_path();
    std::string templ = (std::filesystem::temp_directory_path() / "qnyXXXXXX").string();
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

}  // namespace qnytest
