/*
 * Tests that FLXReader::read returns a file's text with all white space and NUL bytes removed. It
 * also checks that a file it cannot open writes a message to standard output and yields empty
 * text.
 */
#include "flxdata/flxread.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/misc/testutil.h"

namespace {

// Tests that write files do so in a fresh temporary directory.
class FLXReaderFiles : public fluxtest::TempDirTest {
 protected:
  // Writes the content in binary mode so every byte, the NUL included, reaches the file unchanged,
  // and returns the file's path.
  std::string write(const std::string& name, const std::string& content) {
    const std::string file = (_dir / name).string();
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
};

TEST(FLXReader, DropsWhiteSpaceOfTwoLines) {
  FLXReader reader(FLUX_TEST_DATA_DIR "/flxdata/two_lines.flx");
  EXPECT_EQ(std::string(reader.read().chars()), "{A:=1;}");
}

TEST_F(FLXReaderFiles, DropsEveryWhiteSpaceCharacterAndNul) {
  // The length 16 is given because the literal holds a NUL, where construction from the pointer
  // alone would stop.
  const std::string content("a b\tc\nd\ve\ff\rg\0h;", 16);
  const std::string file = write("mixed.flx", content);
  FLXReader reader(file.c_str());
  EXPECT_EQ(std::string(reader.read().chars()), "abcdefgh;");
}

TEST_F(FLXReaderFiles, EmptyFileGivesEmptyText) {
  const std::string file = write("empty.flx", "");
  testing::internal::CaptureStdout();
  const String text = FLXReader(file.c_str()).read();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(std::string(text.chars()), "");
}

TEST_F(FLXReaderFiles, UnreadableFileWritesMessageAndGivesEmptyText) {
  for (const std::string& file :
       {(_dir / "absent.flx").string(), _dir.string()}) {  // and a directory
    testing::internal::CaptureStdout();
    const String text = FLXReader(file.c_str()).read();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error by opening file '" + file + "'!\n\n");
    EXPECT_EQ(std::string(text.chars()), "");
  }
}

}  // namespace
