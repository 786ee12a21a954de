#include "flxdata/flxproj.h"

#include "flxdata/flxparse.h"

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
      const String entry = flxSlice(block, p, end);
      const int eq = entry.index("=");
      const String key = eq >= 0 ? flxSlice(entry, 0, eq) : entry;
      if (key == keys[i]) {
        if (eq < 0) {
          err.prependErrorText(String("PROJECT:") + keys[i] + ": '=' missing");
          return;
        }
        if (s < 0) {
          err.prependErrorText(String("PROJECT:") + keys[i] + ": ';' missing");
          return;
        }
        *fields[i] = flxSlice(entry, eq + 1, end - p);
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
