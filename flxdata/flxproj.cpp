#include "flxdata/flxproj.h"

namespace {

// The characters [pos, pos + len) of t; empty when that stretch does not lie
// inside t.
String part(String& t, int pos, int len) {
  if (pos < 0 || len < 0 || pos + len > static_cast<int>(t.length())) return String();
  return String(t.at(pos, len));
}

}  // namespace

FLXProject::FLXProject() {}

FLXProject::FLXProject(String block, FLXError& err) {
  const char* const keys[5] = {"NAME", "VERSION", "FORMAT", "DATE", "COMMENT"};
  String* const fields[5] = {&_name, &_version, &_format, &_date, &_comment};

  // The block is read entry by entry: an entry runs to its ";" (the last one
  // possibly without), its key is the text before its first "=", its value
  // the text between that "=" and the ";". A key word inside a value is
  // therefore never taken for an entry of its own.
  const int len = static_cast<int>(block.length());
  for (int i = 0; i < 5; ++i) {
    int p = 0;
    while (p < len) {
      const int s = block.index(";", p);
      const int end = s >= 0 ? s : len;
      String entry = part(block, p, end - p);
      const int eq = entry.index("=");
      const String key = eq >= 0 ? part(entry, 0, eq) : entry;
      if (key == keys[i]) {
        if (eq < 0) {
          err.prependErrorText(String("PROJECT:") + keys[i] + ": '=' missing");
          return;
        }
        if (s < 0) {
          err.prependErrorText(String("PROJECT:") + keys[i] + ": ';' missing");
          return;
        }
        *fields[i] = part(entry, eq + 1, end - p - eq - 1);
        break;
      }
      p = end + 1;
    }
  }
}

std::ostream& FLXProject::printOut(std::ostream& os) const {
  os << "PROJECT :=\n   {\n";
  os << "   NAME = " << _name << ";\n";
  os << "   VERSION = " << _version << ";\n";
  os << "   FORMAT = " << _format << ";\n";
  os << "   DATE = " << _date << ";\n";
  os << "   COMMENT = " << _comment << ";\n";
  os << "   };\n";
  return os;
}
