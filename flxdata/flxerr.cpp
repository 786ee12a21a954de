/*
 * Holds an error exactly when the text is non-empty; context is prepended outward.
 */
#include "flxdata/flxerr.h"

FLXError::FLXError() : _errorText() {}

FLXError::operator bool() const { return _errorText.length() != 0; }

String FLXError::errorText() const { return _errorText; }

void FLXError::prependErrorText(const String& t) { _errorText.prepend(t); }
