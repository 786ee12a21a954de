// Every test of this binary runs in a fresh temporary working directory: a
// parse that completes the equality system writes the MATLAB file
// "feqm_whole.m" (and, under the MATLAB option, three more) into the working
// directory. Fixtures are read by absolute paths.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

class WorkDirEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    _oldDir = std::filesystem::current_path();
    std::string templ = (std::filesystem::temp_directory_path() / "fdbdata_tests_XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    _dir = templ;
    std::filesystem::current_path(_dir);
  }
  void TearDown() override {
    std::filesystem::current_path(_oldDir);
    std::filesystem::remove_all(_dir);
  }

 private:
  std::filesystem::path _oldDir;
  std::filesystem::path _dir;
};

::testing::Environment* const kWorkDir =
    ::testing::AddGlobalTestEnvironment(new WorkDirEnvironment);

}  // namespace
