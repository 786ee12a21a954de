/*
 * Creates, fills and closes the tools' result files, and reports failures on a given error stream.
 * createOutputFile opens without truncating, asks HeldFiles whether the file is already held open,
 * only then empties a regular file, and registers the descriptor. closeOutputFile releases it
 * before closing, so each descriptor from createOutputFile is closed through it. writeTextFile
 * chains create, writeAll and close. The reporting wrappers clear errno first and pass the reason
 * to reportCannotWrite.
 */
#include "misc/outputfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "misc/check.h"
#include "misc/heldfiles.h"

bool writeAll(int fd, const std::string& text) { return writeAll(fd, text.data(), text.size()); }

bool writeAll(int fd, const char* data, std::size_t size) {
  const char* p = data;
  std::size_t left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    // A call interrupted by a signal is repeated with the same pointer and count.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno; 0 makes reportCannotWrite print "write failed"
      // instead of a stale reason.
      if (n == 0) errno = 0;
      return false;
    }
    // A short write moves past the bytes taken: 100 bytes with 60 written leave 40 for the next
    // call.
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

int createOutputFile(const std::string& name) {
  // Opened without O_TRUNC: a file that is one the process holds open is
  // left as it is; any other regular file is emptied once it is known.
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0664);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    // Saved because close can change errno.
    const int reason = errno;
    ::close(fd);
    errno = reason;
    return -1;
  }
  if (const HeldFiles::Held* held = HeldFiles::heldAs(st, fd)) {
    HeldFiles::noteRefusal(name, *held);
    ::close(fd);
    // Set after the close, so close cannot overwrite the refusal reason.
    errno = kReachesHeldFile;
    return -1;
  }
  // As O_TRUNC does: a device, a pipe or a terminal is not emptied.
  if (S_ISREG(st.st_mode) && st.st_size > 0 && ::ftruncate(fd, 0) != 0) {
    const int reason = errno;
    ::close(fd);
    errno = reason;
    return -1;
  }
  // Registered so that a later name reaching this file is refused; closeOutputFile releases it.
  HeldFiles::hold(fd, name);
  return fd;
}

int closeOutputFile(int fd) {
  HeldFiles::release(fd);
  return ::close(fd);
}

bool writeTextFile(const std::string& name, const std::string& text) {
  const int fd = createOutputFile(name);
  if (fd < 0) return false;
  const bool good = writeAll(fd, text);
  // Taken before the close, which may change errno.
  const int writeErrno = errno;
  // A failed close matters only after a good write; its errno then stands. After a failed write,
  // the write's errno is restored.
  if (closeOutputFile(fd) != 0 && good) return false;  // a deferred write error
  if (!good) errno = writeErrno;
  return good;
}

void reportCannotWrite(std::ostream& err, const char* program, const std::string& name,
                       int reason) {
  if (reason == kReachesHeldFile) {
    const HeldFiles::Held* held = HeldFiles::refusalOf(name);
    // This reason comes from createOutputFile, which noted the refusal under this name first.
    FLUX_CHECK(held != nullptr);
    if (held->standardStream)
      err << program << ": output file '" << name << "' and " << held->name;
    else
      err << program << ": output files '" << held->name << "' and '" << name << "'";
    err << " are the same file; '" << name << "' is not written.\n";
    err.flush();
    return;
  }
  err << program << ": cannot write file '" << name
      << "': " << (reason != 0 ? std::strerror(reason) : "write failed") << "\n";
  err.flush();
}

bool writeOutputFile(std::ostream& err, const char* program, const std::string& name,
                     const std::string& text) {
  // Cleared so that a failure which sets no errno reports "write failed".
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
