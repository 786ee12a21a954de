/*
 * Exports matrices as MATLAB function files and keeps each failed write with its path and errno;
 * fileNames gives the files a build produces.
 */
#include "fdbdata/feqmwriter.h"

#include <cerrno>

std::vector<std::string> FeqmWriter::fileNames(bool matlabOption) {
  std::vector<std::string> names{std::string(kWhole) + ".m"};
  if (matlabOption) {
    for (const char* name : {kStoch, kNetEqu, kXchEqu}) names.push_back(std::string(name) + ".m");
  }
  return names;
}

void FeqmWriter::write(const QNY_SparseMatrix& E, const char* name) {
  // Cleared first so that a failure that sets no errno is recorded with 0.
  errno = 0;
  if (!E.writeAsMFile(name, _dir)) {
    const std::string file = std::string(name) + ".m";
    _unwritten.push_back({_dir.empty() ? file : _dir + "/" + file, errno});
  }
}

void FeqmWriter::write(const LaGenMatDouble& E, const char* name) {
  write(QNY_SparseMatrix(E), name);
}
