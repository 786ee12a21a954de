#pragma once
// One reaction of the EQUATIONS section:
//   name ":=" educts ">" products "," educt atoms ">" product atoms ";"
// each of the four parts a "+"-separated list; one atom string per pool.
#include <ostream>

#include "flxdata/flxerr.h"
#include "flxdata/flxslist.h"
#include "string_gpp/String_gpp.h"

class FLXEquation {
 public:
  FLXEquation();
  FLXEquation(String item, FLXError& err);

  String equationName() const { return _equationName; }
  String eductName(int i) const;
  String productName(int i) const;
  String eductAtom(int i) const;
  String productAtom(int i) const;
  int noOfEductNames() const { return _eductNames.noOfStrings(); }
  int noOfProductNames() const { return _productNames.noOfStrings(); }
  int noOfEductAtoms() const { return _eductAtoms.noOfStrings(); }
  int noOfProductAtoms() const { return _productAtoms.noOfStrings(); }
  int eductNamesContains(const String& s) const { return _eductNames.noOfOccurrences(s); }
  int productNamesContains(const String& s) const { return _productNames.noOfOccurrences(s); }

  std::ostream& printOut(std::ostream& os) const;

 private:
  String _equationName;
  FLXSlist _eductNames;
  FLXSlist _productNames;
  FLXSlist _eductAtoms;
  FLXSlist _productAtoms;
};
