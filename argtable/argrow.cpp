/*
 * Builds option rows and writes their values into the caller's storage. Each of the four factories
 * calls the one private constructor, which turns null texts into empty strings and records whether
 * a default was given, and then attaches the one storage pointer that matches the kind.
 * applyDefault and store switch on the kind and write through that pointer, so a factory must set
 * the pointer its kind reads. Number defaults are converted once when the row is made, so a bad
 * default fails FLUX_CHECK then rather than during a scan.
 */
#include "argtable/argrow.h"

#include "argtable/argnumber.h"
#include "misc/check.h"

ArgRow::ArgRow(const char* tag, const char* name, Kind kind, const char* defaultValue,
               const char* description)
    : _tag(tag ? tag : ""),
      _name(name ? name : ""),
      _kind(kind),
      _hasDefault(defaultValue != nullptr),
      _default(defaultValue ? defaultValue : ""),
      _description(description ? description : "") {}

ArgRow ArgRow::text(const char* tag, const char* name, String* storage, const char* defaultValue,
                    const char* description) {
  FLUX_CHECK(storage != nullptr);
  ArgRow row(tag, name, Kind::Text, defaultValue, description);
  row._text = storage;
  return row;
}

ArgRow ArgRow::flag(const char* tag, int* storage, const char* description) {
  FLUX_CHECK(storage != nullptr && tag != nullptr && tag[0] != '\0');
  // The text "0" only gives the flag a default, so isRequired is false and the syntax line
  // brackets it; applyDefault writes the 0 directly.
  ArgRow row(tag, nullptr, Kind::Flag, "0", description);
  row._int = storage;
  return row;
}

ArgRow ArgRow::integer(const char* tag, const char* name, int* storage, const char* defaultValue,
                       const char* description) {
  FLUX_CHECK(storage != nullptr);
  // The test conversion writes into probe, so the caller's storage is not touched when the row is
  // made.
  int probe = 0;
  FLUX_CHECK(defaultValue == nullptr || argToInt(defaultValue, &probe));
  ArgRow row(tag, name, Kind::Integer, defaultValue, description);
  row._int = storage;
  return row;
}

ArgRow ArgRow::real(const char* tag, const char* name, double* storage, const char* defaultValue,
                    const char* description) {
  FLUX_CHECK(storage != nullptr);
  double probe = 0.0;
  FLUX_CHECK(defaultValue == nullptr || argToDouble(defaultValue, &probe));
  ArgRow row(tag, name, Kind::Double, defaultValue, description);
  row._double = storage;
  return row;
}

String ArgRow::tagWord() const {
  // Example: tag "-f " has length 3; end drops to 2, and the first 2 characters give "-f".
  int end = _tag.length();
  while (end > 0 && _tag[end - 1] == ' ') --end;
  String copy = _tag;
  return String(copy.before(end));
}

void ArgRow::applyDefault() const {
  switch (_kind) {
    case Kind::Text:
      *_text = _default;
      break;
    case Kind::Flag:
      *_int = 0;
      break;
    case Kind::Integer:
      *_int = 0;
      // The storage is zeroed first, so a required row keeps 0. A default passed its check in
      // integer(), so this conversion succeeds and overwrites the zero.
      if (_hasDefault) argToInt(_default.chars(), _int);
      break;
    case Kind::Double:
      *_double = 0.0;
      if (_hasDefault) argToDouble(_default.chars(), _double);
      break;
  }
}

bool ArgRow::store(const char* text) const {
  FLUX_CHECK(text != nullptr);
  switch (_kind) {
    case Kind::Text:
      *_text = text;
      return true;
    case Kind::Flag:
      *_int = 1;
      return true;
    case Kind::Integer:
      return argToInt(text, _int);
    case Kind::Double:
      return argToDouble(text, _double);
  }
  // Reached only when _kind holds a value outside the four enumerators.
  return false;
}
