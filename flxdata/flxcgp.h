#pragma once
// One named group of cumomer entries: name ":=" "{" entries "}" ";". In a
// METAMEASUREMENT block every group is one measurement group of the model.
#include <ostream>
#include <vector>

#include "flxdata/flxbrck.h"
#include "flxdata/flxcms.h"
#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXCumMeasGroup : private FLXBracket {
 public:
  FLXCumMeasGroup();
  FLXCumMeasGroup(String text, FLXError& err);

  const String& cumMeasGroupName() const { return _name; }
  const FLXCumMeas& cumMeas(int i) const;
  int noOfCumMeass() const { return static_cast<int>(_cumMeass.size()); }

  void printOut(std::ostream& os) const;

 private:
  String _name;
  std::vector<FLXCumMeas> _cumMeass;
};
