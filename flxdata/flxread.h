#pragma once
// Reads an FLX file into one text without any white space.
#include "string_gpp/String_gpp.h"

class FLXReader {
 public:
  explicit FLXReader(const String& fileName);

  // The file's characters without white space and NUL; the empty text (after
  // a message on standard output) when the file cannot be opened or read, or
  // holds 2^31-1 bytes or more (white space and NUL counted).
  String read() const;

 private:
  String name;
};
