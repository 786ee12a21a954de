#include "flxdata/flxread.h"

#include <cctype>
#include <cstdio>
#include <iostream>
#include <string>

FLXReader::FLXReader(const String& fileName) : name(fileName) {}

String FLXReader::read() const {
  std::FILE* in = std::fopen(name.chars(), "r");
  if (in == nullptr) {
    std::cout << "Error by opening file '" << name << "'!" << std::endl << std::endl;
    return String();
  }
  std::string kept;
  int c;
  while ((c = std::fgetc(in)) != EOF) {
    // isspace of the C locale: blank, tab, newline, vertical tab, form feed,
    // carriage return. NUL would cut the text short, so it goes as well.
    if (c == '\0' || std::isspace(c)) continue;
    kept.push_back(static_cast<char>(c));
  }
  std::fclose(in);
  return String(kept.c_str());
}
