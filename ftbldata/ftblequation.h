#pragma once
// One reaction of the NETWORK block: a name row (flux name, one or two
// educts, one or two products) and an atom row (the atom strings of those
// metabolites, "#" included, in the same columns).
//
//   FLUX_NAME  EDUCT_1  EDUCT_2  PRODUCT_1  PRODUCT_2
//   pgi        G6P               F6P
//              #abcdef           #abcdef
#include <vector>

#include "ftbldata/ftblentryframe.h"
#include "ftbldata/stringmatrix.h"
#include "string_gpp/String_gpp.h"

class FTBLEquation : public FTBLEntryFrame {
 public:
  FTBLEquation() = default;
  // m: the reaction's name row and atom row over all columns of the block;
  // label: NETWORK:FLUX_NAME#k.
  FTBLEquation(const StringMatrix& m, String label, String& errors, String& warnings);

  // 1 or 2 for a reaction without errors, 0 for one with errors.
  int noOfEducts() const;
  int noOfProducts() const;
  const String& fluxName() const;
  const String& educt(unsigned int i) const;
  const String& product(unsigned int i) const;
  const String& eductAtom(unsigned int i) const;
  const String& productAtom(unsigned int i) const;

 private:
  void checkSyntax(const StringMatrix& m, String label);
  // The name and atom checks of one metabolite column.
  void checkName(const String& where, const char* column, const String& metabolite);
  void checkAtoms(const String& where, const char* column, const String& metabolite,
                  const String& flux, const String& atoms);
  bool fluxMatch(String text) const;
  bool metaboliteMatch(String text) const;
  bool atomMatch(String text) const;

  std::vector<String> _educts;
  std::vector<String> _products;
  std::vector<String> _eductAtoms;
  std::vector<String> _productAtoms;
  String _fluxName;
};
