#pragma once
// The FLX road of the model programs (-flx): the model file is an FLX file
// and is read as it stands, without check or conversion (FLXReader: the
// text without white space and NUL characters; a file that cannot be read
// gives the reader's line and the empty text, which the model step then
// reports). No FLX file is written on this road. As the FTBL road
// (frontend/ftblroad.h) it goes in two steps: the file is read before the
// output names of the run are judged, and shown after that.
#include <iosfwd>

#include "string_gpp/String_gpp.h"

// The second step: "\n\nFLX red out of file:\n", the text read and "\n\n" on
// out (flushed).
void showFLXRoad(const String& text, std::ostream& out);
