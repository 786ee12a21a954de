#pragma once
// The FLX road of the model programs (-flx): the model file is an FLX file
// and is read as it stands, without check or conversion. No FLX file is
// written on this road.
#include <iosfwd>

#include "string_gpp/String_gpp.h"

// Reads the FLX file without white space and NUL characters and prints
// "\n\nFLX red out of file:\n", the text and "\n\n" to out (flushed). A file
// that cannot be read gives the reader's line and the empty text, which the
// model step then reports.
String flxRoad(const String& fileName, std::ostream& out);
