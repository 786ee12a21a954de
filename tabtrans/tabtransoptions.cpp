#include "tabtrans/tabtransoptions.h"

ArgTable tabtransTable(FrontEndOptions& o) {
  return ArgTable{frontEndRow(0, o), frontEndRow(2, o), frontEndRow(3, o), frontEndRow(4, o)};
}

String tabtransOutputName(const String& value, const String& ftblFileName, const char* suffix) {
  if (value.length() > 0) return value;
  return ftblFileName + suffix;
}
