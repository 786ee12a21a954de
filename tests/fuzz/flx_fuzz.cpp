// The FLX parser on any bytes, as flxdump runs it: FLXReader on the file,
// FLXData on its text, and the dump when the text parsed.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxread.h"
#include "string_gpp/String_gpp.h"
#include "tests/fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FLXReader reader{String(fluxfuzz::inputFile(data, size))};
  const String text = reader.read();
  FLXError err;
  const FLXData flx(text, err);
  std::ostringstream out;
  if (!err)
    flx.printOut(out);
  else
    out << err.errorText() << "\n";
  return 0;
}
