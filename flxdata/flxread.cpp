#include "flxdata/flxread.h"

#include <iostream>
#include <string>

#include "misc/readfile.h"

FLXReader::FLXReader(const String& fileName) : name(fileName) {}

String FLXReader::read() const {
  // White space of the C locale (blank, tab, newline, vertical tab, form
  // feed, carriage return) goes; NUL would cut the text short, so it goes as
  // well.
  std::string kept;
  if (!readFileText(name, std::string("\0 \t\n\v\f\r", 7), kept)) {
    std::cout << "Error by opening file '" << name << "'!" << std::endl << std::endl;
    return String();
  }
  return String(kept.c_str());
}
