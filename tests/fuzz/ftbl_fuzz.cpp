// The FTBL block model on any bytes, as ftblcheck builds it: FTBLReader on the
// file, FTBLData on its text, then both message lists.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "ftbldata/ftbldata.h"
#include "ftbldata/ftblreader.h"
#include "string_gpp/String_gpp.h"
#include "tests/fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FTBLReader reader{String(fluxfuzz::inputFile(data, size))};
  const FTBLData model(reader.read());
  std::ostringstream out;
  out << "Errors:\n" << model.errorMessages() << "Warnings:\n" << model.warningMessages();
  return 0;
}
