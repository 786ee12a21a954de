#include "misc/standardoutputcheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "misc/exitstatus.h"
#include "misc/heldfiles.h"
#include "misc/outputfile.h"

// The buffer under std::cout, on descriptor 1.
class StandardOutputCheck::Buffer : public std::streambuf {
 public:
  // lineBuffered: written out at every line end (a terminal); closed: the
  // descriptor was closed when the program started, and no write reaches it.
  Buffer(bool lineBuffered, bool closed)
      : _text(BUFSIZ), _lineBuffered(lineBuffered), _closed(closed) {
    setp(_text.data(), _text.data() + _text.size());
  }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  // Whether a write failed; reason then receives its errno (0 for none).
  bool failed(int& reason) const {
    if (_failed) reason = _reason;
    return _failed;
  }
  // Puts the buffered text on the descriptor; false when this or an earlier
  // write failed.
  bool writeOut() {
    const char* text = pbase();
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    setp(_text.data(), _text.data() + _text.size());
    if (_failed || size == 0) return !_failed;
    errno = 0;
    if (_closed) {
      errno = EBADF;
    } else if (writeAll(STDOUT_FILENO, text, size)) {
      return true;
    }
    _failed = true;
    _reason = errno;
    return false;
  }

 protected:
  int_type overflow(int_type c) override {
    if (!writeOut()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    if (_lineBuffered && traits_type::to_char_type(c) == '\n' && !writeOut())
      return traits_type::eof();
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    std::streamsize done = 0;
    while (done < n) {
      if (pptr() == epptr() && !writeOut()) return done;
      const std::streamsize room = epptr() - pptr();
      const std::streamsize part = n - done < room ? n - done : room;
      std::memcpy(pptr(), s + done, static_cast<std::size_t>(part));
      pbump(static_cast<int>(part));
      done += part;
    }
    if (_lineBuffered && n > 0 && std::memchr(s, '\n', static_cast<std::size_t>(n)) != nullptr &&
        !writeOut())
      return 0;
    return n;
  }
  int sync() override { return writeOut() ? 0 : -1; }

 private:
  std::vector<char> _text;
  bool _lineBuffered;
  bool _closed;
  bool _failed = false;
  int _reason = 0;
};

StandardOutputCheck::Buffer* StandardOutputCheck::_buffer = nullptr;

namespace {

// The program name of the line, never destroyed (the check runs as the
// process ends).
std::string& programName() {
  static std::string* name = new std::string;
  return *name;
}

bool& reported() {
  static bool said = false;
  return said;
}

// Whether the descriptor fd is closed; /dev/null then takes its place.
bool fillClosed(int fd) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return false;
  const int null = ::open("/dev/null", O_WRONLY);
  if (null >= 0 && null != fd) {
    ::dup2(null, fd);
    ::close(null);
  }
  return true;
}

}  // namespace

void StandardOutputCheck::install(const char* program) {
  programName() = program;
  if (_buffer != nullptr) return;
  const bool closed = fillClosed(STDOUT_FILENO);
  fillClosed(STDERR_FILENO);
  _buffer = new Buffer(!closed && ::isatty(STDOUT_FILENO) == 1, closed);
  std::cout.flush();
  std::cout.rdbuf(_buffer);
  HeldFiles::hold(STDOUT_FILENO, "standard output", true);
  HeldFiles::hold(STDERR_FILENO, "standard error", true);
  // Registered before any other report of the end of the process, so that
  // it runs after them.
  std::atexit(checkAtExit);
}

bool StandardOutputCheck::check() {
  if (_buffer == nullptr) return true;
  _buffer->writeOut();
  int reason = 0;
  if (!_buffer->failed(reason)) return true;
  if (!reported()) {
    reported() = true;
    std::cerr << programName() << ": cannot write standard output: "
              << (reason != 0 ? std::strerror(reason) : "write failed") << "\n";
    std::cerr.flush();
  }
  return false;
}

int StandardOutputCheck::finish(int status) {
  if (!check() && status == kExitCompleted) return kExitCannotWrite;
  return status;
}

void StandardOutputCheck::checkAtExit() { check(); }
