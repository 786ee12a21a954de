// flxdump FILE: reads an FLX file and parses it. On a fault it prints the
// error text and exits with 2, otherwise it prints the parsed model back as
// FLX text (the dump) and exits with 0. A test tool; it is not installed.
#include <iostream>

#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxread.h"
#include "string_gpp/String_gpp.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: flxdump FILE\n";
    return 1;
  }
  const FLXReader reader{String(argv[1])};
  const String text = reader.read();
  FLXError err;
  const FLXData data(text, err);
  if (err) {
    std::cout << err.errorText() << "\n";
    return 2;
  }
  data.printOut(std::cout);
  return 0;
}
