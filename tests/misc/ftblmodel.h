#pragma once
// The network model of an FTBL file, built the way the programs build it:
// FTBLReader, CHKFTBL and its checks, the FLX text of ZOVU2ZOD with every
// white-space character removed, FLXData and MMFdbData. For the tests and
// benchmarks that run on FTBL files (the E. coli model where it lies, found as
// tests/misc/ecolidir.h says). Links zovu2zod, chkftbl, flxdata and fdbdata.
#include <sys/stat.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "chkftbl/chkftbl.h"
#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "ftbldata/ftblreader.h"
#include "string_gpp/Regex_gpp.h"
#include "string_gpp/String_gpp.h"
#include "tests/misc/caughtoutput.h"
#include "tests/misc/ecolidir.h"
#include "zovu2zod/zovu2zod.h"

namespace fluxtest {

// The published E. coli model, read where it lies.
inline std::string ecoliFtbl() { return ecoliFile("ecoli.ftbl"); }

inline bool fileExists(const std::string& name) {
  struct stat st;
  return ::stat(name.c_str(), &st) == 0;
}

// The model of the FTBL file, or null with the reason in error. What the
// checker and the writer print goes nowhere.
inline std::unique_ptr<MMFdbData> modelOfFtbl(const std::string& file, std::string& error) {
  const CaughtOutput quiet;
  std::unique_ptr<MMFdbData> model;
  CHKFTBL checker(FTBLReader(String(file.c_str())).read());
  if (checker.check_all() != 1) {
    std::ostringstream os;
    os << "FTBL check failed: " << checker.errorMessages();
    error = os.str();
  } else {
    String text = ZOVU2ZOD().convertToFLXData(checker.ftblData(), checker.metabolites());
    text.gsub(RXwhite, "");
    FLXError err;
    FLXData flx(text, err);
    std::unique_ptr<MMFdbData> m(new MMFdbData);
    if (!err) m->parse(flx, err);
    if (!err) {
      model = std::move(m);
    } else {
      std::ostringstream os;
      os << "FLX or model error: " << err.errorText();
      error = os.str();
    }
  }
  return model;
}

}  // namespace fluxtest
