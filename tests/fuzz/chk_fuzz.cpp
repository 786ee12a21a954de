// The checker and the FLX writer on any bytes, as the FTBL road of the
// programs runs them: FTBLReader on the file, CHKFTBL on its text and
// check_all; a model that passed, without error or warning lines, is written
// as FLX text.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "chkftbl/chkftbl.h"
#include "ftbldata/ftblreader.h"
#include "string_gpp/String_gpp.h"
#include "tests/fuzz/fuzzinput.h"
#include "zovu2zod/zovu2zod.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FTBLReader reader{String(fluxfuzz::inputFile(data, size))};
  CHKFTBL checker(reader.read());
  const int passed = checker.check_all();
  std::ostringstream out;
  out << checker.errorMessages() << checker.warningMessages() << checker.debugInformation();
  if (passed && checker.ftblData().errorMessages().length() == 0 &&
      checker.ftblData().warningMessages().length() == 0) {
    const ZOVU2ZOD writer;
    out << writer.convertToFLXData(checker.ftblData(), checker.metabolites());
  }
  return 0;
}
