#pragma once
// FTBLOptions: the OPTIONS block, free-form name and value pairs that the
// converter passes on.
//
//   OPTIONS
//     OPT_NAME   OPT_VALUE
//     some_name  some value
//
// Every row with a name or a value is one option, in row order; names may
// repeat and either cell may be empty. The values are not interpreted here.
#include <vector>

#include "ftbldata/ftblblockframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLOptions : public FTBLBlockFrame {
 public:
  FTBLOptions() = default;
  // The block's matrix (keyword row and column removed), its label, the line of
  // its keyword row, and the caller's error and warning strings.
  FTBLOptions(const StringMatrix& m, String label, int blockIndex, String& errors,
              String& warnings);

  int noOfOptions() const { return (int)_names.size(); }
  // Name and value of option i; i must be below noOfOptions().
  const String& name(unsigned i) const;
  const String& value(unsigned i) const;

 private:
  // The table check: OPT_NAME, OPT_VALUE; codes 1001, 1002.
  void checkSyntax(const StringMatrix& m, String label);

  std::vector<String> _values;  // the OPT_VALUE cells
  std::vector<String> _names;   // the OPT_NAME cells, parallel to _values
};
