#pragma once
// ArgRow: one row of a program's option table.
//
// A row holds a tag (empty for the untagged argument), an argument name
// (empty for a flag), the kind of value, the storage that receives it, a
// default (none means the argument is required) and a description. The texts
// are kept exactly as given: argument names and descriptions carry their
// own leading blanks and tabs, which show in the usage text.
//
// Rows are made by the four factories below; the storage must outlive every
// scan of a table that holds the row. A flag always defaults to 0 and is set
// to 1 when its tag is given.
#include "string_gpp/String_gpp.h"

class ArgRow {
 public:
  enum class Kind { Text, Flag, Integer, Double };

  // The default of a required row.
  static constexpr const char* REQUIRED = nullptr;

  static ArgRow text(const char* tag, const char* name, String* storage, const char* defaultValue,
                     const char* description);
  static ArgRow flag(const char* tag, int* storage, const char* description);
  static ArgRow integer(const char* tag, const char* name, int* storage, const char* defaultValue,
                        const char* description);
  static ArgRow real(const char* tag, const char* name, double* storage, const char* defaultValue,
                     const char* description);

  const String& tag() const { return _tag; }
  const String& name() const { return _name; }
  const String& description() const { return _description; }
  Kind kind() const { return _kind; }
  bool isRequired() const { return !_hasDefault; }
  bool isTagged() const { return _tag.length() > 0; }
  // A row with neither tag nor argument name: a glossary line only, which
  // the syntax line and the scan pass over.
  bool isRemark() const { return !isTagged() && _name.length() == 0; }

  // The word of the command line that stands for the tag: the tag without
  // trailing blanks (a tag written "-f " is given as the word -f).
  String tagWord() const;

  // Puts the default into the storage (a required row leaves an empty text
  // or a zero).
  void applyDefault() const;

  // Converts text into the storage: 1 for a flag, the text itself for a
  // text row, the strict number conversion otherwise. False (storage
  // unchanged) when the number does not convert.
  bool store(const char* text) const;

 private:
  ArgRow(const char* tag, const char* name, Kind kind, const char* defaultValue,
         const char* description);

  String _tag;
  String _name;
  Kind _kind;
  bool _hasDefault;
  String _default;
  String _description;
  String* _text = nullptr;
  int* _int = nullptr;
  double* _double = nullptr;
};
