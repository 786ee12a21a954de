#pragma once
// The input of one fuzz run as a file that the readers open by name, as the
// test programs do: one memory file for the whole fuzzing process, rewritten
// for each run and named through /proc/self/fd.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fluxfuzz {

inline const char* inputFile(const std::uint8_t* data, std::size_t size) {
  static const int fd = memfd_create("fuzz_input", 0);
  static const std::string name = "/proc/self/fd/" + std::to_string(fd);
  bool ok = fd >= 0 && ftruncate(fd, 0) == 0;
  for (std::size_t done = 0; ok && done < size;) {
    const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  if (!ok) {  // the harness itself failed, not the code under test
    std::perror("fuzz input file");
    std::abort();
  }
  return name.c_str();
}

}  // namespace fluxfuzz
