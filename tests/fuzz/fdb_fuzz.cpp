// The network model built from FLX text on any bytes, as fdbdump builds it:
// FLXReader, FLXData, MMFdbData::parse and the model dump. The model writes
// "feqm_whole.m" into the working directory.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxread.h"
#include "string_gpp/String_gpp.h"
#include "tests/fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FLXError err;
  FLXData flx(FLXReader(String(fluxfuzz::inputFile(data, size))).read(), err);
  std::ostringstream out;
  if (!err) {
    MMFdbData model;
    model.parse(flx, err);
    if (!err) model.printOut(out);
  }
  if (err) out << err.errorText() << "\n";
  return 0;
}
