// fdbdump FILE: reads an FLX file and builds the network model from it.
// On an FLX or model error it prints the error text and exits with 2;
// otherwise it prints the model dump and exits with 0. Building the model
// writes "feqm_whole.m" into the working directory.
#include <iostream>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxread.h"
#include "string_gpp/String_gpp.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cout << "usage: fdbdump FILE" << std::endl;
    return 1;
  }
  FLXError err;
  FLXData flx(FLXReader(String(argv[1])).read(), err);
  if (!err) {
    MMFdbData model;
    model.parse(flx, err);
    if (!err) {
      model.printOut(std::cout);
      return 0;
    }
  }
  std::cout << err.errorText() << std::endl;
  return 2;
}
