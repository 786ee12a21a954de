#include "misc/outputfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

bool writeTextFile(const std::string& name, const std::string& text) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
  if (fd < 0) return false;
  const char* p = text.data();
  size_t left = text.size();
  bool good = true;
  while (good && left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      good = errno == EINTR;
      continue;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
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

bool openOutputStream(std::ostream& err, const char* program, std::ofstream& os,
                      const std::string& name) {
  errno = 0;
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0664);
  if (fd >= 0) {
    ::close(fd);
    // The file exists now; opening it again keeps its permission bits.
    os.open(name, std::ios::out | std::ios::trunc | std::ios::binary);
    if (os.is_open()) return true;
  }
  reportCannotWrite(err, program, name, errno);
  return false;
}

bool closeOutputStream(std::ostream& err, const char* program, std::ofstream& os,
                       const std::string& name) {
  if (!os.is_open()) return true;
  errno = 0;
  os.flush();
  const int flushErrno = errno;
  os.close();
  if (!os.fail()) return true;
  reportCannotWrite(err, program, name, flushErrno != 0 ? flushErrno : errno);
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
