#include "misc/outputfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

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

int createOutputFile(const std::string& name) {
  return ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0664);
}

bool writeTextFile(const std::string& name, const std::string& text) {
  const int fd = createOutputFile(name);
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

void reportOutputIsInput(std::ostream& err, const char* program, const std::string& output,
                         const std::string& input) {
  err << program << ": output file '" << output << "' is the input file '" << input
      << "'; nothing is written.\n";
  err.flush();
}
