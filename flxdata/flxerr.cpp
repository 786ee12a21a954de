#include "flxdata/flxerr.h"

FLXError::FLXError() : _errorText() {}

int FLXError::operator!() const { return _errorText.length() == 0 ? 1 : 0; }

String FLXError::errorText() const { return _errorText; }

void FLXError::prependErrorText(const String& t) { _errorText.prepend(t); }
