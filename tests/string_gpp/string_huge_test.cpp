// Texts longer than the int range of String. Such a text costs here only one
// mebibyte of memory: the same mebibyte of a memory file is mapped again and
// again over one reserved address range, followed by a short tail and a NUL.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "string_gpp/String_gpp.h"

namespace {

class HugeText {
 public:
  // chunks mebibytes of 'a', then tail more 'a' and a NUL.
  HugeText(std::size_t chunks, std::size_t tail) : _bytes((chunks + 1) * kChunk) {
    void* range = mmap(nullptr, _bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (range == MAP_FAILED) return;
    _range = static_cast<char*>(range);
    const int fd = memfd_create("huge_text", 0);
    if (fd < 0) return;
    const std::string chunk(kChunk, 'a');
    bool ok = write(fd, chunk.data(), kChunk) == static_cast<ssize_t>(kChunk);
    for (std::size_t i = 0; ok && i < chunks; ++i)
      ok =
          mmap(_range + i * kChunk, kChunk, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0) != MAP_FAILED;
    close(fd);
    if (!ok) return;
    std::memset(_range + chunks * kChunk, 'a', tail);  // the NUL after it is the fresh page's
    _text = _range;
  }
  ~HugeText() {
    if (_range != nullptr) munmap(_range, _bytes);
  }
  // The text, or null when the machine refused the mappings.
  const char* text() const { return _text; }

 private:
  static constexpr std::size_t kChunk = std::size_t(1) << 20;
  std::size_t _bytes;
  char* _range = nullptr;
  const char* _text = nullptr;
};

// 2^31 + 16 characters: cast to int, the length would be -(2^31 - 16), and a
// copy would write that many bytes in front of a new block. The run stops on
// the length instead, before anything is written. (One case only: each
// counts its 2 GiB once more.)
TEST(StringHugeTextDeathTest, LengthBeyondIntStopsTheRun) {
  const std::size_t length = (std::size_t(1) << 31) + 16;
  const HugeText huge(2048, 16);
  ASSERT_NE(huge.text(), nullptr);
  const char* t = huge.text();
  ASSERT_EQ(std::string(t + length - 20, 20), std::string(20, 'a'));
  ASSERT_EQ(t[length], '\0');
  EXPECT_DEATH(String s(t), "Assertion `n <= static_cast<std::size_t>\\(INT_MAX\\)' failed");
}

}  // namespace
