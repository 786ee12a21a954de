// Passes 1 to 6 of CHKFTBL: the metabolites, atom entries and atom balance of
// every reaction, the input and output metabolites, the flux names, and the
// simple reactions through which substrates enter and products leave.
#include <string>

#include "chkftbl/chkftbl.h"

namespace {
// Counts per character of the atoms on one side of a reaction.
struct AtomCounts {
  // Indexed by unsigned char, so every byte value 0 to 255 has its own counter.
  int count[256] = {0};
  void add(const String& atoms) {
    // The loop starts at 1 to skip the leading "#": "#abc" adds one each to 'a', 'b' and 'c'.
    for (int i = 1; i < atoms.length(); ++i) ++count[static_cast<unsigned char>(atoms[i])];
  }
  // Compares whole multisets of atom characters, ignoring order and which metabolite holds them.
  // For example, educts "#ab" and "#c" balance product "#abc", and "#ab" balances "#ba".
  bool operator!=(const AtomCounts& other) const {
    for (int c = 0; c < 256; ++c)
      if (count[c] != other.count[c]) return true;
    return false;
  }
};
}  // namespace

void CHKFTBL::check_metabolites() {
  if (!passMayRun(allreadyChecked.metabolites)) return;
  // A run before (metabolites() ahead of check_all) must not leave entries
  // that this walk would take for other occurrences.
  _metabolites.clear();

  const FTBLNetwork& network = _ftbldata.network();
  for (int r = 0; r < network.noOfEquations(); ++r) {
    const FTBLEquation& reaction = network.equation(r);
    const String label = reaction.blockName();
    const String flux = reaction.fluxName();
    AtomCounts eductAtoms, productAtoms;

    // One educt or product cell. The first of each side is always visited; the second only when
    // the reaction has two on that side.
    struct Slot {
      const char* name;
      bool educt;
      unsigned int index;
      bool present;
    };
    const Slot slots[] = {
        {"EDUCT_1", true, 0, true},
        {"EDUCT_2", true, 1, reaction.noOfEducts() == 2},
        {"PRODUCT_1", false, 0, true},
        {"PRODUCT_2", false, 1, reaction.noOfProducts() == 2},
    };
    for (const Slot& slot : slots) {
      if (!slot.present) continue;
      const String name = slot.educt ? reaction.educt(slot.index) : reaction.product(slot.index);
      const String atoms =
          slot.educt ? reaction.eductAtom(slot.index) : reaction.productAtom(slot.index);
      const std::string namesTag = std::string(".NAMES:") + slot.name + ": ";
      const std::string atomsTag = std::string(".ATOMS:") + slot.name + ": ";

      // Only a first slot has the empty-name test; an empty second name goes on to
      // metaboliteMatch.
      if (slot.index == 0 && name.length() == 0) {
        addError("CON_0102", label, namesTag.c_str(), {flux});
        continue;
      }
      // The tests run in order, and the first failing one gives the slot's single line and skips
      // the rest, including the map insert.
      if (!metaboliteMatch(name)) {
        addError("CON_0109", label, namesTag.c_str(), {flux, name});
        continue;
      }
      if (atoms.length() == 0) {
        addError("CON_0103", label, atomsTag.c_str(), {flux, name});
        continue;
      }
      // The atoms count in the balance even when the entry is faulty.
      (slot.educt ? eductAtoms : productAtoms).add(atoms);
      if (!atomMatch(atoms)) {
        addError("CON_0104", label, atomsTag.c_str(), {flux, name});
        continue;
      }
      if (!atomCheck(atoms)) {
        addError("CON_0112", label, atomsTag.c_str(), {flux, name});
        continue;
      }
      // The "#" is not an atom: "#abc" gives 3.
      const int noOfAtoms = atoms.length() - 1;
      // The first valid occurrence of a name fixes its number of atoms. A later occurrence with
      // another count gets CON_0105. One with the same count reaches insert, which keeps the
      // existing entry.
      if (isMetaboliteInMap(name) && !isNoOfAtomsCorrect(name, noOfAtoms)) {
        addError("CON_0105", label, atomsTag.c_str(), {flux, name});
        continue;
      }
      _metabolites.insert(std::make_pair(name, noOfAtoms));
    }
    // The balance is judged even when a slot failed. An educt "#ab" whose product has no atom cell
    // gives CON_0103 and also CON_0114.
    if (eductAtoms != productAtoms) addError("CON_0114", label, "::", {flux});
  }
  // Set even after findings; later passes are stopped by passMayRun instead.
  allreadyChecked.metabolites = 1;
}

void CHKFTBL::check_inputMetabolites() {
  if (!allreadyChecked.metabolites) check_metabolites();
  if (!passMayRun(allreadyChecked.inputMetabolites)) return;

  // Inputs are the metabolites minus every name that is a product of any reaction. For A->B and
  // B->C the map ends as {A}. Erasing a name not in the map changes nothing.
  _inputMetabolites = _metabolites;
  const FTBLNetwork& network = _ftbldata.network();
  for (int r = 0; r < network.noOfEquations(); ++r) {
    const FTBLEquation& reaction = network.equation(r);
    for (int p = 0; p < reaction.noOfProducts(); ++p) _inputMetabolites.erase(reaction.product(p));
  }
  allreadyChecked.inputMetabolites = 1;
  // The debug list is written only when the walk ran.
  _debugInformation += "input metabolites: \n" + debugList(_inputMetabolites);
}

void CHKFTBL::check_outputMetabolites() {
  if (!allreadyChecked.metabolites) check_metabolites();
  if (!passMayRun(allreadyChecked.outputMetabolites)) return;

  // Outputs are the metabolites that are never an educt: for A->B and B->C, {C}.
  _outputMetabolites = _metabolites;
  const FTBLNetwork& network = _ftbldata.network();
  for (int r = 0; r < network.noOfEquations(); ++r) {
    const FTBLEquation& reaction = network.equation(r);
    for (int e = 0; e < reaction.noOfEducts(); ++e) _outputMetabolites.erase(reaction.educt(e));
  }
  allreadyChecked.outputMetabolites = 1;
  _debugInformation += "output metabolites:\n" + debugList(_outputMetabolites);
}

// Maps each flux to its 1-based reaction position; the first occurrence keeps its position.
void CHKFTBL::check_fluxes() {
  if (!passMayRun(allreadyChecked.fluxes)) return;
  // As in pass 1: a run before check_all must not make every name a repeat.
  _fluxes.clear();

  const FTBLNetwork& network = _ftbldata.network();
  const char* const tag = ".NAMES:FLUX_NAME: ";
  for (int r = 0; r < network.noOfEquations(); ++r) {
    const FTBLEquation& reaction = network.equation(r);
    const String label = reaction.blockName();
    const String flux = reaction.fluxName();
    // The else-if chain gives at most one line per reaction.
    if (flux.length() == 0) {
      addError("CON_0101", label, tag);
    } else if (!fluxMatch(flux)) {
      addError("CON_0108", label, tag, {flux});
    } else if (isFluxInMap(flux)) {
      // The CON_0106 template takes the name twice.
      addError("CON_0106", label, tag, {flux, flux});
    } else {
      _fluxes[flux] = r + 1;
    }
  }
  allreadyChecked.fluxes = 1;
  _debugInformation += "fluxes:\n" + debugList(_fluxes);
}

// An input metabolite must enter through a reaction with one educt and one product.
void CHKFTBL::check_inputFluxes() {
  if (!allreadyChecked.inputMetabolites) check_inputMetabolites();
  if (!allreadyChecked.fluxes) check_fluxes();
  if (!passMayRun(allreadyChecked.inputFluxes)) return;

  const FTBLNetwork& network = _ftbldata.network();
  for (int r = 0; r < network.noOfEquations(); ++r) {
    const FTBLEquation& reaction = network.equation(r);
    const String label = reaction.blockName();
    const String flux = reaction.fluxName();
    const bool twoEducts = reaction.noOfEducts() == 2;
    // educt(0) is read for every reaction; the second educt only when there are two.
    const bool firstIsInput = isInputMetaboliteInMap(reaction.educt(0));

    String inputs;
    if (firstIsInput) inputs = reaction.educt(0);
    if (twoEducts && isInputMetaboliteInMap(reaction.educt(1))) {
      if (inputs.length() != 0) inputs += ", ";
      inputs += reaction.educt(1);
    }
    // With two educts, any input among them gives a line at EDUCT_2. For A + X -> B with A input,
    // the value is "A"; with both input, it is "A, X".
    if (twoEducts && inputs.length() != 0)
      addError("CON_0107", label, ":EDUCT_2: ", {flux, inputs});
    // A first educt that is an input with two products gives a line at PRODUCT_2, with the same
    // list of inputs.
    if (firstIsInput && reaction.noOfProducts() == 2)
      addError("CON_0107", label, ":PRODUCT_2: ", {flux, inputs});
  }
  allreadyChecked.inputFluxes = 1;
}

// Pass 6 mirrors pass 5 on the product side, using the output map.
void CHKFTBL::check_outputFluxes() {
  if (!allreadyChecked.inputMetabolites) check_inputMetabolites();
  if (!allreadyChecked.outputMetabolites) check_outputMetabolites();
  if (!allreadyChecked.fluxes) check_fluxes();
  if (!passMayRun(allreadyChecked.outputFluxes)) return;

  const FTBLNetwork& network = _ftbldata.network();
  for (int r = 0; r < network.noOfEquations(); ++r) {
    const FTBLEquation& reaction = network.equation(r);
    const String label = reaction.blockName();
    const String flux = reaction.fluxName();
    const bool twoProducts = reaction.noOfProducts() == 2;
    const bool firstIsOutput = _outputMetabolites.count(reaction.product(0)) != 0;

    String outputs;
    if (firstIsOutput) outputs = reaction.product(0);
    if (twoProducts && _outputMetabolites.count(reaction.product(1)) != 0) {
      if (outputs.length() != 0) outputs += ", ";
      outputs += reaction.product(1);
    }
    if (twoProducts && outputs.length() != 0)
      addError("CON_0110", label, ":PRODUCT_2: ", {flux, outputs});
    if (firstIsOutput && reaction.noOfEducts() == 2)
      addError("CON_0110", label, ":EDUCT_2: ", {flux, outputs});
    // A reaction whose first educt is an input and whose first product is an output gets CON_0113.
    // For example, A -> C, where A is never a product and C never an educt.
    if (isInputMetaboliteInMap(reaction.educt(0)) && firstIsOutput)
      addError("CON_0113", label, ":: ", {flux});
  }
  allreadyChecked.outputFluxes = 1;
}
