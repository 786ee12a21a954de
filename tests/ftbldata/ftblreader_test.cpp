#include "ftbldata/ftblreader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "string_gpp/Regex_gpp.h"
#include "tests/ftbldata/ftbltestutil.h"
#include "tests/misc/testutil.h"

using ftbltest::str;

namespace {

// Each test gets a fresh temporary directory for the files it writes.
class FTBLReaderTest : public fluxtest::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    dir = _dir.string();
  }
  std::string write(const std::string& bytes) {
    std::string path = dir + "/in" + std::to_string(noOfFiles++) + ".ftbl";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::string dir;
  int noOfFiles = 0;
};

TEST_F(FTBLReaderTest, RemovesCommentsAndBlankLinesAndListsThem) {
  struct Case {
    std::string file;
    const char* text;
    const char* list;
  } cases[] = {
      {"", "", ""},
      {"A\tB\nC\n", "A\tB\nC\n", ""},
      {"//c\n\nx\n//d\n", "x\n", "1\tCOMMENT\n2\tEMPTY\n4\tCOMMENT\n"},
      // A whole-line comment after tabs goes; a comment after a cell is cut off
      // and leaves the cell and its tab (a trailing empty cell).
      {"\t\t// comment\nP\tQ\t// note\n", "P\tQ\t\n", "1\tCOMMENT\n"},
      {"a//b\tc\n", "a\n", ""},
      {"a/b\t/\n", "a/b\t/\n", ""},
      {" \t \n\t\n", "", "1\tEMPTY\n2\tEMPTY\n"},
      // Two trailing blank lines: both end with a line end, both are listed.
      {"x\n\n\n", "x\n", "2\tEMPTY\n3\tEMPTY\n"},
      {"\n", "", "1\tEMPTY\n"},
      // A final line without a line end is never listed or changed.
      {"x\n// end", "x\n// end", ""},
      {"x\n  ", "x\n  ", ""},
      {"x\ny//z", "x\ny//z", ""},
      // Vertical tab and form feed lines are not blank.
      {"\v\n\f\n", "\v\n\f\n", ""},
      // NUL and CR characters are dropped before anything else.
      {std::string("a\0b\r\n\r\n", 7), "ab\n", "2\tEMPTY\n"},
      {"\r// c\r\n", "", "1\tCOMMENT\n"},
      {"k\n\t// c\n\tH\n", "k\n\tH\n", "2\tCOMMENT\n"},
  };
  for (const Case& c : cases) {
    FTBLReader reader(String(write(c.file).c_str()));
    EXPECT_EQ(str(reader.read()), c.text) << "file '" << c.file << "'";
    EXPECT_EQ(str(reader.delLineInfo()), c.list) << "file '" << c.file << "'";

    // The reader cleans line by line; the result is that of the two global
    // substitutions of comments and then of blank lines on the filtered text.
    std::string filtered;
    for (char ch : c.file)
      if (ch != '\0' && ch != '\r') filtered += ch;
    String substituted(filtered.c_str());
    substituted.gsub(Regex("//.*\n"), "\n");
    substituted.gsub(Regex("^[ \t\r]*\n"), "");
    EXPECT_EQ(str(substituted), c.text) << "file '" << c.file << "'";
  }
}

TEST_F(FTBLReaderTest, CrLfReadsLikeLf) {
  const std::string lf = "// model\nPROJECT\n\tNAME\tVERSION\n\n\tdemo\t1 // first\n";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  FTBLReader lfReader(String(write(lf).c_str()));
  FTBLReader crlfReader(String(write(crlf).c_str()));
  const String lfText = lfReader.read();
  EXPECT_EQ(str(lfText), "PROJECT\n\tNAME\tVERSION\n\tdemo\t1 \n");
  EXPECT_EQ(str(crlfReader.read()), str(lfText));
  EXPECT_EQ(str(lfReader.delLineInfo()), "1\tCOMMENT\n4\tEMPTY\n");
  EXPECT_EQ(str(crlfReader.delLineInfo()), str(lfReader.delLineInfo()));
}

// Many short lines before a single comment: each line is examined on its own,
// so the time follows the size of the file.
TEST_F(FTBLReaderTest, LongFileInLinearTime) {
  const int n = 200000;
  std::string file;
  for (int i = 0; i < n; ++i) file += "\tx\n";
  file += "\t// end\n";
  FTBLReader reader(String(write(file).c_str()));
  const auto start = std::chrono::steady_clock::now();
  const String text = reader.read();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(text.length(), 3u * n);
  EXPECT_EQ(str(reader.delLineInfo()), std::to_string(n + 1) + "\tCOMMENT\n");
  EXPECT_LT(seconds, 20.0);
}

TEST_F(FTBLReaderTest, ReadReplacesTheList) {
  const std::string path = write("//a\nx\n");
  FTBLReader reader(String(path.c_str()));
  EXPECT_EQ(str(reader.delLineInfo()), "");
  reader.read();
  reader.read();
  EXPECT_EQ(str(reader.delLineInfo()), "1\tCOMMENT\n");
}

TEST_F(FTBLReaderTest, UnreadablePathsAreReportedAndGiveNothing) {
  const std::string missing = dir + "/missing.ftbl";
  for (const std::string& path : {missing, dir}) {  // a missing file, a directory
    FTBLReader reader(String(path.c_str()));
    testing::internal::CaptureStdout();
    const String text = reader.read();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error by opening file '" + path + "'!\n\n");
    EXPECT_EQ(str(text), "");
    EXPECT_EQ(str(reader.delLineInfo()), "");
  }
}

TEST(FTBLReader, ReadsTheFixtureFile) {
  const std::string path = std::string(FLUX_TEST_DATA_DIR) + "/ftbldata/project_options.ftbl";
  FTBLReader reader(String(path.c_str()));
  testing::internal::CaptureStdout();
  const String text = reader.read();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(str(text),
            "PROJECT\n"
            "\tNAME\tVERSION\tFORMAT\tDATE\tCOMMENT\n"
            "\tdemo\t1\t3\t13.12.2026\tsmall test model\n"
            "OPTIONS\n"
            "\tOPT_NAME\tOPT_VALUE\n"
            "\tcommandline\t-i 100 \n"
            "\tempty_value\t\n");
  EXPECT_EQ(str(reader.delLineInfo()),
            "1\tCOMMENT\n2\tCOMMENT\n6\tEMPTY\n"
            "9\tCOMMENT\n12\tEMPTY\n");
}

}  // namespace
