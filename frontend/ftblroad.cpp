#include "frontend/ftblroad.h"

#include <ostream>
#include <string>

#include "frontend/ftblcheck.h"
#include "misc/outputfile.h"
#include "string_gpp/Regex_gpp.h"
#include "string_gpp/stdstring.h"

String flxOutputName(const FrontEndOptions& o) {
  if (o.OFLXFileName.length() > 0) return o.OFLXFileName;
  return o.FTBLFileName + ".flx";
}

bool outputsAreDistinct(std::ostream& err, const char* program, const String& input,
                        const std::vector<String>& outputs) {
  std::vector<std::string> names;
  for (const String& output : outputs) names.push_back(wholeText(output));
  return outputsAreDistinct(err, program, wholeText(input), names);
}

bool ftblRoad(const char* program, const FrontEndOptions& o, std::ostream& out, std::ostream& err,
              String& text) {
  FTBLCheck check(o.FTBLFileName);
  if (check.stopsModelProgram()) {
    out << check.modelProgramReport();
    out.flush();
    return false;
  }
  text = check.flxText();
  out.flush();  // the converter's own lines come before any warning
  writeOutputFile(err, program, wholeText(flxOutputName(o)), wholeText(text));
  text.gsub(RXwhite, String(""));
  return true;
}
