#pragma once
// Small helpers shared by the flxdata tests.
#include <sstream>
#include <string>

#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"
#include "tests/misc/testutil.h"

namespace flxtest {

using fluxtest::str;

// The error text recorded in err.
inline std::string text(const FLXError& err) { return str(err.errorText()); }

// What x.printOut writes.
template <class T>
std::string printed(const T& x) {
  std::ostringstream os;
  x.printOut(os);
  return os.str();
}

// The error text class T reports for text.
template <class T>
std::string errorOf(const std::string& text) {
  FLXError err;
  T parsed{String(text.c_str()), err};
  return str(err.errorText());
}

}  // namespace flxtest
