/*
 * Reads a file in 64 KiB blocks. Bytes listed in dropped are skipped through a 256-entry table.
 * Reading stops with an empty text once limit bytes are read or a read fails.
 */
#include "misc/readfile.h"

#include <cstdio>

bool readFileText(const char* fileName, const std::string& dropped, std::string& text,
                  std::size_t limit) {
  text.clear();
  std::FILE* file = std::fopen(fileName, "rb");
  if (file == nullptr) return false;
  bool drop[256] = {};
  for (char c : dropped) drop[static_cast<unsigned char>(c)] = true;
  static constexpr std::size_t kBlock = 65536;
  char buffer[kBlock];
  std::size_t total = 0;
  std::size_t got;
  bool tooLong = false;
  while ((got = std::fread(buffer, 1, kBlock, file)) > 0) {
    total += got;
    // Counted before dropping: with limit 10, a 10-byte file fails.
    if (total >= limit) {
      tooLong = true;
      break;
    }
    for (std::size_t i = 0; i < got; ++i)
      if (!drop[static_cast<unsigned char>(buffer[i])]) text += buffer[i];
  }
  const bool failed = tooLong || std::ferror(file) != 0;
  std::fclose(file);
  // Swapping frees the storage, which clear would keep.
  if (failed) std::string().swap(text);
  return !failed;
}
