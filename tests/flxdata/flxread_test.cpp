#include "flxdata/flxread.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A fresh directory for the files one test writes, removed afterwards.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/flxread_test_XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    path_ = made ? made : "";
  }
  ~TempDir() {
    for (const std::string& f : files_) unlink(f.c_str());
    rmdir(path_.c_str());
  }
  std::string write(const std::string& name, const std::string& content) {
    const std::string file = path_ + "/" + name;
    std::ofstream out(file, std::ios::binary);
    out << content;
    files_.push_back(file);
    return file;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> files_;
};

TEST(FLXReader, DropsWhiteSpaceOfTwoLines) {
  FLXReader reader(FLUX_TEST_DATA_DIR "/flxdata/two_lines.flx");
  EXPECT_EQ(std::string(reader.read().chars()), "{A:=1;}");
}

TEST(FLXReader, DropsEveryWhiteSpaceCharacterAndNul) {
  TempDir dir;
  const std::string content("a b\tc\nd\ve\ff\rg\0h;", 16);
  const std::string file = dir.write("mixed.flx", content);
  FLXReader reader(file.c_str());
  EXPECT_EQ(std::string(reader.read().chars()), "abcdefgh;");
}

TEST(FLXReader, EmptyFileGivesEmptyText) {
  TempDir dir;
  const std::string file = dir.write("empty.flx", "");
  testing::internal::CaptureStdout();
  const String text = FLXReader(file.c_str()).read();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(std::string(text.chars()), "");
}

TEST(FLXReader, UnreadableFileWritesMessageAndGivesEmptyText) {
  TempDir dir;
  for (const std::string& file : {dir.path() + "/absent.flx", dir.path()}) {  // and a directory
    testing::internal::CaptureStdout();
    const String text = FLXReader(file.c_str()).read();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error by opening file '" + file + "'!\n\n");
    EXPECT_EQ(std::string(text.chars()), "");
  }
}

}  // namespace
