#include "fdbdata/feqmwriter.h"

void FeqmWriter::write(const QNY_SparseMatrix& E, const char* name) const {
  E.writeAsMFile(name, _dir);
}

void FeqmWriter::write(const LaGenMatDouble& E, const char* name) const {
  write(QNY_SparseMatrix(E), name);
}
