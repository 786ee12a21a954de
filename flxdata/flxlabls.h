#pragma once
// The entries of a LABELS block, in the order written.
#include <ostream>
#include <vector>

#include "flxdata/flxerr.h"
#include "flxdata/flxlabl.h"
#include "string_gpp/String_gpp.h"

class FLXLabels {
 public:
  FLXLabels();
  FLXLabels(String text, FLXError& err);

  const FLXLabel& label(int i) const;
  int noOfLabels() const { return static_cast<int>(_labels.size()); }

  void printOut(std::ostream& os) const;

 private:
  std::vector<FLXLabel> _labels;
};
