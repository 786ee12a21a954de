/*
 * Prints the text read on the FLX road under its heading, then flushes.
 */
#include "frontend/flxroad.h"

#include <ostream>

void showFLXRoad(const String& text, std::ostream& out) {
  out << "\n\nFLX red out of file:\n" << text << "\n\n";
  out.flush();
}
