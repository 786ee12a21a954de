#pragma once
// FTBLProject: the PROJECT block, which names the model.
//
//   PROJECT
//     NAME   VERSION  FORMAT  DATE      COMMENT
//     demo   1        3       1.1.2020  a comment
//
// The fields come from the first data row whose NAME or VERSION is not empty;
// later rows are ignored. The cells are not interpreted.
#include "ftbldata/ftblblockframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLProject : public FTBLBlockFrame {
 public:
  FTBLProject() = default;
  // The block's matrix (keyword row and column removed), its label, the line of
  // its keyword row, and the caller's error and warning strings.
  FTBLProject(const StringMatrix& m, String label, int blockIndex, String& errors,
              String& warnings);

  const String& name() const { return _name; }
  const String& version() const { return _version; }
  const String& format() const { return _format; }
  const String& date() const { return _date; }
  const String& comment() const { return _comment; }

 private:
  // The table check: NAME, VERSION, FORMAT, DATE, COMMENT; codes 1101, 1102.
  void checkSyntax(const StringMatrix& m, String label);

  String _name;
  String _version;
  String _format;
  String _date;
  String _comment;
};
