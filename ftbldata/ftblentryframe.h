#pragma once
// FTBLEntryFrame: the common part of every FTBL entry class (one reaction, one
// table row, one metabolite, one group of rows) and, through FTBLBlockFrame,
// of every block class.
//
// Members: the label (_blockName) and the object's own error and warning lines.
// The accessors are the ones every FTBL class offers.
//
// Constructor protocol of an entry class, which every entry follows:
//
//   FTBLSomeEntry::FTBLSomeEntry(const StringMatrix &m, String label,
//                                String &errors, String &warnings) {
//     checkSyntax(m, label);           // own check: addError()/addWarning()
//     passOn(errors, warnings);        // own lines to the caller's strings
//     if (!ownCheckPassed())
//       return;                        // empty label, default fields
//     _blockName = label;              // or FTBLFrame::withFirstCell(label, m(0, 0))
//     ... fields from the cells (numbers with atof) ...
//     ... nested entries, each given the same errors and warnings strings ...
//   }
//
// So every message lands in the caller's strings depth first: an object's own
// lines before those of its children, children in row order. A child that
// reported an error is still kept by its parent, in row order. Entry classes
// give every numeric field a default (0, or as the block says) by an in-class
// initialiser, so a failed entry copies and reads defined values.
#include "string_gpp/String_gpp.h"

class FTBLEntryFrame {
 public:
  // A copy of the label (empty for an entry whose own check failed).
  String blockName() const { return _blockName; }
  // The object's own error and warning lines, not those of its children.
  const String& errorMessages() const { return _errorMessages; }
  const String& warningMessages() const { return _warningMessages; }

 protected:
  FTBLEntryFrame() = default;

  // Appends one message line to the object's own errors (warnings) and
  // returns it, for a caller that must also pass it on at once:
  // "SYN_" + code + ":" + label + ":" + column + ":" + text + "\n".
  String addError(const String& code, const String& label, const String& column,
                  const String& text);
  String addWarning(const String& code, const String& label, const String& column,
                    const String& text);

  // Appends the object's own error and warning lines to the caller's strings.
  void passOn(String& errors, String& warnings) const;
  // True when the own check wrote no error line: children may be built.
  bool ownCheckPassed() const { return _errorMessages.length() == 0; }

  String _blockName;        // the label
  String _errorMessages;    // own error lines
  String _warningMessages;  // own warning lines
};
