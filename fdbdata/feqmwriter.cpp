#include "fdbdata/feqmwriter.h"

std::vector<std::string> FeqmWriter::fileNames() {
  std::vector<std::string> names;
  for (const char* name : {kWhole, kStoch, kNetEqu, kXchEqu})
    names.push_back(std::string(name) + ".m");
  return names;
}

void FeqmWriter::write(const QNY_SparseMatrix& E, const char* name) const {
  E.writeAsMFile(name, _dir);
}

void FeqmWriter::write(const LaGenMatDouble& E, const char* name) const {
  write(QNY_SparseMatrix(E), name);
}
