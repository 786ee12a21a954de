#pragma once
// FTBLCheck: the check of an FTBL file that every program runs before it
// converts the file to FLX.
//
// The reader turns the file into comment-free text (keeping the list of the
// lines it removed), the checker builds the block model of that text (the
// syntax lines) and check_all() runs the semantic passes. Since the checker
// starts its texts as copies of the block model's, every syntax line stands
// in the checker's texts too.
//
// The model programs stop when check_all() fails or the block model itself
// has an error or a warning line; a warning of the semantic passes alone lets
// them go on. tabtrans stops on the checker's texts, so there a semantic
// warning stops the conversion too.
//
// The message sections, as the programs print them:
//   "Error Messages:\n"   [block model's errors] checker's errors   "\n"
//   "Warning Messages:\n" [block model's warnings] checker's warnings "\n"
//   "Debug Information:\n" checker's debug information "\n"
// With the block model's texts every syntax line stands twice in its section
// (the report of the model programs, tabtrans's log file); without them once
// (tabtrans's standard output).
#include "chkftbl/chkftbl.h"
#include "string_gpp/String_gpp.h"

class FTBLCheck {
 public:
  // Reads the file and runs every check. A file that cannot be read gives
  // the reader's line on standard output and the empty text, which the
  // checks then report block by block.
  explicit FTBLCheck(const String& fileName);

  // The result of check_all().
  bool checkAllPassed() const { return _passed; }
  // Whether a model program stops with the report.
  bool stopsModelProgram() const;
  // Whether tabtrans writes the report instead of converting.
  bool stopsConversion() const;

  // The error and warning sections, with or without the block model's texts
  // in front of the checker's.
  String messageSections(bool withBlockModelTexts) const;
  // The debug section.
  String debugSection() const;
  // The report of the model programs: both message sections with the block
  // model's texts, then the debug section.
  String modelProgramReport() const;

  // The FLX text of the checked model, as the converter lays it out (white
  // space included), from copies of the block model and of the map from
  // metabolite name to number of atoms. Only for a check that passed.
  String flxText();

  // The reader's list of removed lines.
  String deletedLinesInfo() const { return _deletedLinesInfo; }
  const CHKFTBL& checker() const { return _checker; }

 private:
  String _deletedLinesInfo;
  CHKFTBL _checker;
  bool _passed = false;
};
