// Passes 7 to 12 of CHKFTBL: every flux that an equality, an inequality or a
// FLUXES row names must be a reaction of the network; an inequality needs its
// comparison, a flux row a valid FCD, a range only with FCD F, and a weight in
// the experimental design between 0 and 1.
#include <cctype>

#include "chkftbl/chkftbl.h"
#include "ftbldata/ftblcomptype.h"

// Passes 7 to 10 share this. Each term's parameter is taken as a flux name. An empty one gets
// CON_0202 with no value, and a name missing from _fluxes gets CON_0201 with the name as its one
// value. All terms are walked, so one formula can give several lines under the same label.
void CHKFTBL::checkFormulaTerms(const FTBLFormula& formula, const String& label) {
  for (int t = 0; t < formula.noOfEntries(); ++t) {
    const String flux = formula.parameter(t);
    if (flux.length() == 0) {
      addError("CON_0202", label, ":FORMULA: ");
    } else if (!isFluxInMap(flux)) {
      addError("CON_0201", label, ":FORMULA: ", {flux});
    }
  }
}

void CHKFTBL::check_netEqualities() {
  // The prerequisite runs before passMayRun. If pass 4 wrote an error, passMayRun stops this pass,
  // so terms are never tested against a _fluxes map that pass 4 left only partly filled.
  if (!allreadyChecked.fluxes) check_fluxes();
  if (!passMayRun(allreadyChecked.netEqualities)) return;
  const FTBLNetEqualities& block = _ftbldata.equalities().netEqualities();
  for (int i = 0; i < block.noOfNetEqualities(); ++i)
    checkFormulaTerms(block.netEquality(i).formula(), block.netEquality(i).blockName());
  // The flag is set only after a full walk; a return through passMayRun leaves it 0.
  allreadyChecked.netEqualities = 1;
}

void CHKFTBL::check_xchEqualities() {
  if (!allreadyChecked.fluxes) check_fluxes();
  if (!passMayRun(allreadyChecked.xchEqualities)) return;
  const FTBLXchEqualities& block = _ftbldata.equalities().xchEqualities();
  for (int i = 0; i < block.noOfXchEqualities(); ++i)
    checkFormulaTerms(block.xchEquality(i).formula(), block.xchEquality(i).blockName());
  allreadyChecked.xchEqualities = 1;
}

void CHKFTBL::check_netInequalities() {
  if (!allreadyChecked.fluxes) check_fluxes();
  if (!passMayRun(allreadyChecked.netInequalities)) return;
  const FTBLNetInequalities& block = _ftbldata.inequalities().netInequalities();
  for (int i = 0; i < block.noOfNetInequalities(); ++i) {
    const FTBLInequality& inequality = block.netInequality(i);
    checkFormulaTerms(inequality.formula(), inequality.blockName());
    // A comparison of FTBL::NA adds CON_0203 on top of any flux lines of the same inequality.
    if (inequality.comparison() == FTBL::NA)
      addError("CON_0203", inequality.blockName(), ":COMP: ");
  }
  allreadyChecked.netInequalities = 1;
}

void CHKFTBL::check_xchInequalities() {
  if (!allreadyChecked.fluxes) check_fluxes();
  if (!passMayRun(allreadyChecked.xchInequalities)) return;
  const FTBLXchInequalities& block = _ftbldata.inequalities().xchInequalities();
  for (int i = 0; i < block.noOfXchInequalities(); ++i) {
    const FTBLInequality& inequality = block.xchInequality(i);
    checkFormulaTerms(inequality.formula(), inequality.blockName());
    if (inequality.comparison() == FTBL::NA)
      addError("CON_0203", inequality.blockName(), ":COMP: ");
  }
  allreadyChecked.xchInequalities = 1;
}

// Passes 11 and 12 share this; each row is judged on its name, FCD, range and weight
// independently, so one row can give up to four lines.
void CHKFTBL::checkFluxRows(const FTBLIndependentFluxTable& table) {
  for (int i = 0; i < table.noOfIndependentFluxes(); ++i) {
    const FTBLIndependentFlux& row = table.independentFlux(i);
    const String label = row.blockName();
    const String flux = row.fluxName();
    const String fcd = row.fluxFlag();
    // The first character of FCD in upper case; NUL for an empty cell.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(fcd[0])));

    // Same name tests as the formulas, with their own codes: CON_0304 for empty, CON_0301 for
    // unknown.
    if (flux.length() == 0) {
      addError("CON_0304", label, ":NAME: ");
    } else if (!isFluxInMap(flux)) {
      addError("CON_0301", label, ":NAME: ", {flux});
    }
    // FCD must be exactly one of F, C, D in either case. For example, "f" passes, "FC" fails on
    // length, and an empty cell fails because c is NUL.
    if ((c != 'F' && c != 'C' && c != 'D') || fcd.length() > 1)
      addError("CON_0302", label, ":FCD: ");
    // A range (stepFlag above 0) is allowed only with FCD F. For example, "c" with stepFlag 2
    // gives CON_0303 alone, while an empty FCD with stepFlag 1 gives both CON_0302 and CON_0303.
    if (row.stepFlag() > 0 && c != 'F') addError("CON_0303", label, ":FCD: ");
    // Both bounds are inclusive: 0 and 1 pass, 1.5 or -0.1 give CON_0305.
    if (row.weightInED() < 0.0 || row.weightInED() > 1.0)
      addError("CON_0305", label, ":ED_WEIGHT: ");
  }
}

void CHKFTBL::check_netFluxes() {
  if (!allreadyChecked.fluxes) check_fluxes();
  if (!passMayRun(allreadyChecked.netFluxes)) return;
  checkFluxRows(_ftbldata.independentFluxes().independentNetFluxes());
  allreadyChecked.netFluxes = 1;
}

// Identical to pass 11 except that it reads the exchange sub-block.
void CHKFTBL::check_xchFluxes() {
  if (!allreadyChecked.fluxes) check_fluxes();
  if (!passMayRun(allreadyChecked.xchFluxes)) return;
  checkFluxRows(_ftbldata.independentFluxes().independentXchFluxes());
  allreadyChecked.xchFluxes = 1;
}
