#pragma once
// The single error text of the FLX layer. The innermost parser that finds a
// fault sets its message (starting with ": "); every enclosing level puts its
// own context in front, so the final text reads from the outside inwards.
#include "string_gpp/String_gpp.h"

class FLXError {
 public:
  FLXError();

  // Nonzero while no error has been recorded.
  int operator!() const;
  String errorText() const;
  void prependErrorText(const String& t);

 private:
  String _errorText;
};
