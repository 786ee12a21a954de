#pragma once
// FeqmWriter: the MATLAB exports of the equality system. The equality step
// writes "feqm_whole.m" when it completes and, under the MATLAB option,
// "feqm_stoch.m", "feqm_netequ.m" and "feqm_xchequ.m" at its stages: each a
// function file that builds the matrix as _A_ from its elements that are not
// 0.0. The files go to the working directory unless the writer is given
// another one (the tests give a temporary directory).
#include <string>
#include <vector>

#include "lapackpp/gmd.h"
#include "qnyutil/sparsematrix.h"

class FeqmWriter {
 public:
  // The names of the matrices; each file is the name with ".m" appended.
  static constexpr const char* kWhole = "feqm_whole";
  static constexpr const char* kStoch = "feqm_stoch";
  static constexpr const char* kNetEqu = "feqm_netequ";
  static constexpr const char* kXchEqu = "feqm_xchequ";
  // The files a model build writes into the working directory:
  // "feqm_whole.m" and, when the model's MATLAB option is on, "feqm_stoch.m",
  // "feqm_netequ.m" and "feqm_xchequ.m".
  static std::vector<std::string> fileNames(bool matlabOption);

  // The directory of the files; empty: the working directory.
  void setDirectory(const std::string& dir) { _dir = dir; }
  const std::string& directory() const { return _dir; }

  // Writes name + ".m" for E. A file that cannot be written is kept in the
  // list of unwritten files, for the program to say so.
  void write(const QNY_SparseMatrix& E, const char* name);
  void write(const LaGenMatDouble& E, const char* name);

  // A file that could not be written: its name and the errno of the failure
  // (0 when none was set).
  struct Unwritten {
    std::string file;
    int reason;
  };
  const std::vector<Unwritten>& unwritten() const { return _unwritten; }

 private:
  std::string _dir;
  std::vector<Unwritten> _unwritten;
};
