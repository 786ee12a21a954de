#pragma once
// The PROJECT section: NAME, VERSION, FORMAT, DATE and COMMENT, each written as
// KEY=value; a key that is not given leaves its field empty.
#include <ostream>

#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXProject {
 public:
  FLXProject();
  FLXProject(String block, FLXError& err);

  String name() const { return _name; }
  String version() const { return _version; }
  String format() const { return _format; }
  String date() const { return _date; }
  String comment() const { return _comment; }

  std::ostream& printOut(std::ostream& os) const;

 private:
  String _name;
  String _version;
  String _format;
  String _date;
  String _comment;
};
