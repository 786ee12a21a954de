/*
 * Puts a std::ostream over FileBuffer, which gathers text in a kBlockSize buffer and hands it to a
 * createOutputFile descriptor through writeAll when full, at writeOut and at close. The first
 * failed write is latched with its errno; later text is dropped, and close reports it.
 */
#include "misc/outputfilestream.h"

#include <cerrno>
#include <cstddef>
#include <string>

#include "misc/outputfile.h"

// The base gets no buffer because _file is built after it; the body attaches it.
OutputFileStream::OutputFileStream() : std::ostream(nullptr) { rdbuf(&_file); }

OutputFileStream::~OutputFileStream() { close(); }

bool OutputFileStream::open(const std::string& name) {
  close();
  // Clears a failbit left by an earlier failed open.
  clear();
  if (_file.open(name)) return true;
  setstate(std::ios::failbit);
  return false;
}

void OutputFileStream::writeOut() { _file.writeOut(); }

bool OutputFileStream::close(int& reason) { return _file.close(reason); }

void OutputFileStream::close() {
  int reason = 0;
  _file.close(reason);
}

bool OutputFileStream::FileBuffer::open(const std::string& name) {
  _fd = createOutputFile(name);
  if (_fd < 0) return false;
  _failed = false;
  _failureReason = 0;
  _buffer.resize(kBlockSize);
  setp(_buffer.data(), _buffer.data() + _buffer.size());
  return true;
}

bool OutputFileStream::FileBuffer::writeOut() {
  if (_fd < 0) return false;
  const char* text = pbase();
  const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  // Reset before writing, so after a failure new text still fits and is dropped.
  setp(_buffer.data(), _buffer.data() + _buffer.size());
  if (_failed || size == 0) return !_failed;
  errno = 0;
  if (!writeAll(_fd, text, size)) {
    _failed = true;
    _failureReason = errno;
  }
  return !_failed;
}

OutputFileStream::FileBuffer::int_type OutputFileStream::FileBuffer::overflow(int_type c) {
  if (!writeOut()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

bool OutputFileStream::FileBuffer::close(int& reason) {
  if (_fd < 0) return true;
  writeOut();
  errno = 0;
  // A write the system deferred can fail at the close (a file system over a
  // network).
  if (closeOutputFile(_fd) != 0 && !_failed) {
    _failed = true;
    _failureReason = errno;
  }
  _fd = -1;
  // Later output reaches overflow, which fails with _fd at -1.
  setp(nullptr, nullptr);
  // reason is left untouched on success.
  if (_failed) reason = _failureReason;
  return !_failed;
}
