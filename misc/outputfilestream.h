#pragma once
// OutputFileStream: a result file written piece by piece through a buffer of
// its own. The text reaches the file in large blocks: when the buffer is full,
// at writeOut() and at close(). The stream's own flushes (std::endl,
// std::flush) leave the text in the buffer, so a printer that ends every line
// with std::endl costs no system call per line. A result that must be on disk
// at a given point of the run (the line of a finished fit, a section that a
// run ended by the numerics keeps) is put there by writeOut().
//
// The file is created with mode 0664 (the process umask applies), or emptied
// when it exists. A write that fails (a full disk) is remembered with its
// reason, and the text from then on is dropped; close() tells. The tools open
// and close such a file through openOutputStream and closeOutputStream
// (misc/outputfile.h), which report a failure.
#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

class OutputFileStream : public std::ostream {
 public:
  // The size of the blocks, and of the buffer.
  static constexpr std::size_t kBlockSize = 1 << 16;

  OutputFileStream();
  // Closes the file; a failure is not reported.
  ~OutputFileStream() override;
  OutputFileStream(const OutputFileStream&) = delete;
  OutputFileStream& operator=(const OutputFileStream&) = delete;

  // Creates or empties the file and clears the stream's state; false when the
  // file cannot be opened (errno tells why; the stream then drops what it is
  // given). An open file is closed first.
  bool open(const std::string& name);
  bool is_open() const { return _file.isOpen(); }
  // Puts the buffered text into the file.
  void writeOut();
  // writeOut(), then closes the file. False when a write or the close failed,
  // with reason set to the errno of the first failure (0 when the system gave
  // none). A stream that is not open gives true.
  bool close(int& reason);
  // close() without its result.
  void close();

 private:
  // The buffer under the stream and the file it writes to.
  class FileBuffer : public std::streambuf {
   public:
    FileBuffer() = default;
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    bool open(const std::string& name);
    bool isOpen() const { return _fd >= 0; }
    // Writes the buffered text; false when this or an earlier write failed.
    bool writeOut();
    bool close(int& reason);

   protected:
    // The buffer is full: written out, then c taken.
    int_type overflow(int_type c) override;
    // The stream's flushes keep the text in the buffer.
    int sync() override { return 0; }

   private:
    std::vector<char> _buffer;
    int _fd = -1;            // the open file; -1 for none
    bool _failed = false;    // a write failed
    int _failureReason = 0;  // errno of the first failure
  };

  FileBuffer _file;
};
