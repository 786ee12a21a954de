#include "misc/outputfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>

bool writeAll(int fd, const std::string& text) { return writeAll(fd, text.data(), text.size()); }

bool writeAll(int fd, const char* data, std::size_t size) {
  const char* p = data;
  std::size_t left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = 0;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool writeTextFile(const std::string& name, const std::string& text) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
  if (fd < 0) return false;
  const bool good = writeAll(fd, text);
  const int writeErrno = errno;
  if (::close(fd) != 0 && good) return false;  // a deferred write error
  if (!good) errno = writeErrno;
  return good;
}

void reportCannotWrite(std::ostream& err, const char* program, const std::string& name,
                       int reason) {
  err << program << ": cannot write file '" << name
      << "': " << (reason != 0 ? std::strerror(reason) : "write failed") << "\n";
  err.flush();
}

bool writeOutputFile(std::ostream& err, const char* program, const std::string& name,
                     const std::string& text) {
  errno = 0;
  if (writeTextFile(name, text)) return true;
  reportCannotWrite(err, program, name, errno);
  return false;
}

bool openOutputStream(std::ostream& err, const char* program, OutputFileStream& os,
                      const std::string& name) {
  errno = 0;
  if (os.open(name)) return true;
  reportCannotWrite(err, program, name, errno);
  return false;
}

bool closeOutputStream(std::ostream& err, const char* program, OutputFileStream& os,
                       const std::string& name) {
  int reason = 0;
  if (os.close(reason)) return true;
  reportCannotWrite(err, program, name, reason);
  return false;
}

bool isSameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void reportOutputIsInput(std::ostream& err, const char* program, const std::string& output,
                         const std::string& input) {
  err << program << ": output file '" << output << "' is the input file '" << input
      << "'; nothing is written.\n";
  err.flush();
}

namespace {

// Whether the two paths lead to one place: their absolute forms with "." and
// ".." taken out and the links of the existing part followed. A path that
// cannot be resolved so leads nowhere.
bool samePlace(const std::string& a, const std::string& b) {
  std::error_code ea, eb;
  const std::filesystem::path pa =
      std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
  const std::filesystem::path pb =
      std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
  return !ea && !eb && pa == pb;
}

// Whether the name leads to an existing file that is not a regular file: a
// device (/dev/null, /dev/full) or a pipe, which several writers may share.
bool isSpecialFile(const std::string& name) {
  struct stat st;
  return ::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

bool outputsAreDistinct(std::ostream& err, const char* program, const std::string& input,
                        const std::vector<std::string>& outputs) {
  for (const std::string& output : outputs) {
    if (isSameFile(output, input)) {
      reportOutputIsInput(err, program, output, input);
      return false;
    }
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (isSpecialFile(outputs[i])) continue;
      if (isSameFile(outputs[i], outputs[j]) || samePlace(outputs[i], outputs[j])) {
        err << program << ": output files '" << outputs[i] << "' and '" << outputs[j]
            << "' are the same file; nothing is written.\n";
        err.flush();
        return false;
      }
    }
  }
  return true;
}
