/*
 * Checks and stores one NETWORK reaction spread over a name row and an atom row. checkSyntax walks
 * the columns and reports through checkName and checkAtoms, which use the shared name and atom
 * patterns. Only when no error was written does the constructor copy the flux name and push each
 * educt and product, with its atom string, into parallel vectors. The optional second educt and
 * product are taken only when their name cell is non-empty, so index i addresses the same
 * metabolite in educt() and eductAtom().
 */
#include "ftbldata/ftblequation.h"

#include "ftbldata/ftblframe.h"
#include "ftbldata/ftblpatterns.h"
#include "misc/check.h"
#include "string_gpp/Regex_gpp.h"

namespace {
// Columns of both rows of a reaction; the atom row leaves column 0 unread.
const int kFlux = 0;
const int kEduct1 = 1;
const int kEduct2 = 2;
const int kProduct1 = 3;
const int kProduct2 = 4;
const int kNameRow = 0;
const int kAtomRow = 1;
}  // namespace

FTBLEquation::FTBLEquation(const StringMatrix& m, String label, String& errors, String& warnings) {
  checkSyntax(m, label);
  passOn(errors, warnings);
  if (!ownCheckPassed()) return;

  _blockName = label;
  _fluxName = m(kNameRow, kFlux);
  // EDUCT_1 and PRODUCT_1 are pushed unconditionally, because a row reaching this point passed the
  // SYN_0104 check that both are non-empty.
  _educts.push_back(m(kNameRow, kEduct1));
  _eductAtoms.push_back(m(kAtomRow, kEduct1));
  // The name row alone decides whether a second educt exists. Its atom string is pushed with it,
  // so both vectors keep the same length.
  if (m(kNameRow, kEduct2).length() != 0) {
    _educts.push_back(m(kNameRow, kEduct2));
    _eductAtoms.push_back(m(kAtomRow, kEduct2));
  }
  _products.push_back(m(kNameRow, kProduct1));
  _productAtoms.push_back(m(kAtomRow, kProduct1));
  if (m(kNameRow, kProduct2).length() != 0) {
    _products.push_back(m(kNameRow, kProduct2));
    _productAtoms.push_back(m(kAtomRow, kProduct2));
  }
}

// After the flux name, the messages follow the columns: names of the first
// educt and product, their atom strings, then the optional second educt and
// second product, each with its atom string. Only an empty flux name stops the
// check.
void FTBLEquation::checkSyntax(const StringMatrix& m, String label) {
  const String flux = m(kNameRow, kFlux);
  if (flux.length() == 0) {
    addError("0102", label, "FLUX_NAME", "Flux name is missing.");
    // Without a name there is nothing to put in the label of later messages, so no other column is
    // checked.
    return;
  }
  // From here on, messages carry the flux name, e.g. NETWORK:FLUX_NAME#3=pgi.
  const String where = FTBLFrame::withFirstCell(label, flux);
  if (!fluxMatch(flux)) {
    addError("0103", where, "FLUX_NAME",
             "The flux " + flux + " does not match the regular expression " + kFtblNameRegex + ".");
  }
  const String educt1 = m(kNameRow, kEduct1);
  const String product1 = m(kNameRow, kProduct1);
  // A missing first educt or product gives a single SYN_0104 with an empty column, and neither
  // name nor atom check runs for the first pair.
  if (educt1.length() == 0 || product1.length() == 0) {
    addError("0104", where, "", "The flux " + flux + " must have an EDUCT_1 and a PRODUCT_1.");
  } else {
    checkName(where, "EDUCT_1", educt1);
    checkName(where, "PRODUCT_1", product1);
    checkAtoms(where, "EDUCT_1", educt1, flux, m(kAtomRow, kEduct1));
    checkAtoms(where, "PRODUCT_1", product1, flux, m(kAtomRow, kProduct1));
  }
  const String educt2 = m(kNameRow, kEduct2);
  // An empty second-educt name means no second educt, so its atom cell is not checked even if it
  // holds text.
  if (educt2.length() != 0) {
    checkName(where, "EDUCT_2", educt2);
    checkAtoms(where, "EDUCT_2", educt2, flux, m(kAtomRow, kEduct2));
  }
  const String product2 = m(kNameRow, kProduct2);
  if (product2.length() != 0) {
    checkName(where, "PRODUCT_2", product2);
    checkAtoms(where, "PRODUCT_2", product2, flux, m(kAtomRow, kProduct2));
  }
}

void FTBLEquation::checkName(const String& where, const char* column, const String& metabolite) {
  if (metaboliteMatch(metabolite)) return;
  addError("0105", where, column,
           "The metabolite " + metabolite + " does not match the regular expression " +
               kFtblNameRegex + ".");
}

void FTBLEquation::checkAtoms(const String& where, const char* column, const String& metabolite,
                              const String& flux, const String& atoms) {
  // An empty atom cell reports SYN_0106 only; the pattern check is tried just for non-empty cells.
  if (atoms.length() == 0) {
    addError("0106", where, column,
             "Atom entry of metabolite " + metabolite + " in flux " + flux + " is missing.");
  } else if (!atomMatch(atoms)) {
    addError("0107", where, column,
             "Atom entry of metabolite " + metabolite + " in flux " + flux +
                 " does not match the regular expression " + kFtblAtomRegex + ".");
  }
}

bool FTBLEquation::fluxMatch(String text) const { return text.matches(ftblNamePattern()) != 0; }

// Flux and metabolite names are matched against the same shared name pattern.
bool FTBLEquation::metaboliteMatch(String text) const {
  return text.matches(ftblNamePattern()) != 0;
}

bool FTBLEquation::atomMatch(String text) const { return text.matches(ftblAtomPattern()) != 0; }

int FTBLEquation::noOfEducts() const { return static_cast<int>(_educts.size()); }
int FTBLEquation::noOfProducts() const { return static_cast<int>(_products.size()); }
const String& FTBLEquation::fluxName() const { return _fluxName; }

const String& FTBLEquation::educt(unsigned int i) const {
  FLUX_CHECK(i < _educts.size());
  return _educts[i];
}
const String& FTBLEquation::product(unsigned int i) const {
  FLUX_CHECK(i < _products.size());
  return _products[i];
}
const String& FTBLEquation::eductAtom(unsigned int i) const {
  FLUX_CHECK(i < _eductAtoms.size());
  return _eductAtoms[i];
}
const String& FTBLEquation::productAtom(unsigned int i) const {
  FLUX_CHECK(i < _productAtoms.size());
  return _productAtoms[i];
}
