// ftblcheck FILE: the syntax check of one FTBL file, for the tests.
//
// Reads FILE with FTBLReader, builds the block model and prints
//   Errors:
//   <every error line>
//   Warnings:
//   <every warning line>
// on standard output. Exits 0 whatever the file holds; 1 only when it is
// called without exactly one file name.
#include <iostream>

#include "ftbldata/ftbldata.h"
#include "ftbldata/ftblreader.h"
#include "string_gpp/String_gpp.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ftblcheck FILE\n";
    return 1;
  }
  FTBLReader reader{String(argv[1])};
  const FTBLData data(reader.read());
  std::cout << "Errors:\n" << data.errorMessages() << "Warnings:\n" << data.warningMessages();
  std::cout.flush();
  return 0;
}
