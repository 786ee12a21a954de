#include "lapack_addon/diag.h"

#include <algorithm>
#include <sstream>
#include <string>

LaVectorDouble la_diag(const LaGenMatDouble& M) {
  LaVectorDouble d(std::min(M.size(0), M.size(1)));
  for (int i = 0; i < d.size(); ++i) d(i) = M(i, i);
  return d;
}

LaGenMatDouble la_diag(const LaVectorDouble& v) {
  LaGenMatDouble D(v.size(), v.size());  // all 0
  for (int i = 0; i < v.size(); ++i) D(i, i) = v(i);
  return D;
}

void la_printDiag(std::ostream& os, const LaVectorDouble& v) {
  const int n = v.size();
  if (n == 0) return;
  // The first element goes through the stream itself (it takes a field
  // width set before); every later one is written as a copy of the stream's
  // format writes it, the zeros from one text.
  os << v(0) << "  ";
  auto text = [&os](double d) {
    std::ostringstream t;
    t.copyfmt(os);
    t << d << "  ";
    return t.str();
  };
  const std::string zero = text(0.0);
  std::string zeros;
  zeros.reserve(zero.size() * static_cast<std::size_t>(n));
  for (int j = 0; j < n; ++j) zeros += zero;
  auto writeZeros = [&os, &zeros, &zero](int count) {
    os.write(zeros.data(),
             static_cast<std::streamsize>(zero.size() * static_cast<std::size_t>(count)));
  };
  writeZeros(n - 1);
  os << "\n";
  for (int i = 1; i < n; ++i) {
    writeZeros(i);
    const std::string d = text(v(i));
    os.write(d.data(), static_cast<std::streamsize>(d.size()));
    writeZeros(n - 1 - i);
    os << "\n";
  }
}
