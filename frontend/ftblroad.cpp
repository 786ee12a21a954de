/*
 * Turns an FTBL model into the FLX text the model step parses. Writing the FLX file waits for
 * finish, so the output names can be judged before anything is written.
 */
#include "frontend/ftblroad.h"

#include <ostream>
#include <string>

#include "frontend/ftblcheck.h"
#include "misc/outputfile.h"
#include "misc/outputnames.h"
#include "string_gpp/Regex_gpp.h"
#include "string_gpp/stdstring.h"

String flxOutputName(const FrontEndOptions& o) {
  if (o.OFLXFileName.length() > 0) return o.OFLXFileName;
  return o.FTBLFileName + ".flx";
}

bool outputsAreDistinct(std::ostream& err, const char* program, const std::vector<String>& inputs,
                        const std::vector<String>& outputs) {
  std::vector<std::string> in, out;
  // The String names become std::string for outputNamesAreDistinct, each list keeping its order.
  for (const String& input : inputs) in.push_back(wholeText(input));
  for (const String& output : outputs) out.push_back(wholeText(output));
  return outputNamesAreDistinct(err, program, in, out);
}

FTBLRoad::FTBLRoad(const String& fileName) {
  FTBLCheck check(fileName);
  _goesOn = !check.stopsModelProgram();
  if (!_goesOn) {
    _report = check.modelProgramReport();
    return;
  }
  // goesOn is true only when stopsModelProgram is false, which requires a passed check, so
  // flxText's precondition holds here.
  _flxText = check.flxText();
  _text = _flxText;
  // Only the copy in memory loses its white space; the file written in finish keeps the
  // converter's layout.
  _text.gsub(RXwhite, String(""));
}

bool FTBLRoad::finish(const char* program, const FrontEndOptions& o, std::ostream& out,
                      std::ostream& err) const {
  if (!_goesOn) {
    out << _report;
    out.flush();
    return false;
  }
  out.flush();  // the converter's own lines come before any warning
  writeOutputFile(err, program, wholeText(flxOutputName(o)), wholeText(_flxText));
  return true;
}
