/*
 * Collects an entry's own message lines, formatted by FTBLFrame::entryLine, and appends them to
 * the caller's strings on request. passOn adds but never clears, so calling it twice would append
 * the same lines again.
 */
#include "ftbldata/ftblentryframe.h"

#include "ftbldata/ftblframe.h"

String FTBLEntryFrame::addError(const String& code, const String& label, const String& column,
                                const String& text) {
  String line = FTBLFrame::entryLine(code, label, column, text);
  _errorMessages += line;
  return line;
}

String FTBLEntryFrame::addWarning(const String& code, const String& label, const String& column,
                                  const String& text) {
  String line = FTBLFrame::entryLine(code, label, column, text);
  _warningMessages += line;
  return line;
}

void FTBLEntryFrame::passOn(String& errors, String& warnings) const {
  errors += _errorMessages;
  warnings += _warningMessages;
}
