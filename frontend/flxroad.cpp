#include "frontend/flxroad.h"

#include <ostream>

#include "flxdata/flxread.h"

String flxRoad(const String& fileName, std::ostream& out) {
  const FLXReader reader(fileName);
  const String text = reader.read();
  out << "\n\nFLX red out of file:\n" << text << "\n\n";
  out.flush();
  return text;
}
