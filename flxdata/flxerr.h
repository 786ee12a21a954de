#pragma once
// The single error text of the FLX layer. The innermost parser that finds a
// fault sets its message (starting with ": "); every enclosing level puts its
// own context in front, so the final text reads from the outside inwards.
#include "string_gpp/String_gpp.h"

class FLXError {
 public:
  FLXError();

  // True once an error has been recorded: "if (err)" asks whether it holds
  // one, "if (!err)" whether it holds none (as std::error_code does). The
  // one way to ask.
  explicit operator bool() const;
  String errorText() const;
  void prependErrorText(const String& t);

 private:
  String _errorText;
};
