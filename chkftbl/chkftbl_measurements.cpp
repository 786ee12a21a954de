// Passes 13 to 17 of CHKFTBL: every measured flux must be a reaction of the
// network, every labelled substrate an input metabolite, every measured
// metabolite a metabolite of the network, and every isotopomer, cumomer, peak
// position and fragment must fit the metabolite's number of atoms; the
// labelling of each substrate adds up to 1 and every substrate has one.
#include <cmath>
#include <set>

#include "chkftbl/chkftbl.h"
#include "chkftbl/msfraction.h"
#include "string_gpp/Regex_gpp.h"

namespace {
const Regex& isotopomerPattern() {
  static const Regex rx("#[01]+");
  return rx;
}
const Regex& cumomerPattern() {
  static const Regex rx("#[01xX]+");
  return rx;
}
// One or more items separated by ",", each one digit or two digits joined by "~".
const Regex& fractionPattern() {
  static const Regex rx("\\([0-9]\\|\\([0-9]~[0-9]\\)\\)\\(,\\([0-9]\\|\\([0-9]~[0-9]\\)\\)\\)*");
  return rx;
}

// The peak pattern of one peak measurement: per value cell (S, D-, D+, DD,
// T) "0" when empty, "-" when it reads "-", "x" for a number.
String peakPattern(const FTBLPeakMeasurement& measurement) {
  String pattern;
  for (unsigned int i = 0; i < 5; ++i) {
    const String& value = measurement.value(i);
    if (value.length() == 0)
      pattern += '0';
    else if (value == "-")
      pattern += '-';
    else
      pattern += 'x';
  }
  return pattern;
}
}  // namespace

void CHKFTBL::check_fluxMeasurement() {
  if (!allreadyChecked.fluxes) check_fluxes();
  if (!passMayRun(allreadyChecked.fluxMeasurement)) return;

  const FTBLFluxMeasurements& block = _ftbldata.fluxMeasurements();
  for (int i = 0; i < block.noOfFluxMeasurements(); ++i) {
    const FTBLFluxMeasurement& row = block.fluxMeasurement(i);
    const String label = row.blockName();
    const String flux = row.fluxName();
    if (flux.length() == 0) {
      addError("CON_0402", label, ":FLUX_NAME: ");
    } else if (!isFluxInMap(flux)) {
      addError("CON_0401", label, ":FLUX_NAME: ", {flux});
    }
    if (row.deviation() < 1e-10)
      _warningMessages += "CON_0403:" + label + ":DEVIATION entry is (nearly) equal to zero.\n";
  }
  allreadyChecked.fluxMeasurement = 1;
}

void CHKFTBL::check_labelInput() {
  if (!allreadyChecked.inputMetabolites) check_inputMetabolites();
  if (!passMayRun(allreadyChecked.labelInput)) return;

  // The input metabolites that no entry has labelled yet: a second entry of
  // one, or a second row of one isotopomer, would silently replace the first
  // in the model.
  std::set<String> unlabelled;
  for (const std::pair<const String, int>& entry : _inputMetabolites)
    unlabelled.insert(entry.first);
  std::set<String> isotopomers;

  const FTBLLabelInput& block = _ftbldata.labelInput();
  for (int m = 0; m < block.noOfMetabolites(); ++m) {
    const FTBLLabelInputMetabolite& metabolite = block.metabolite(m);
    const String label = metabolite.blockName();
    const String name = metabolite.metaName();
    double sum = 0.0;
    if (name.length() == 0) {
      addError("CON_0505", label, ":META_NAME: ");
    } else if (!isInputMetaboliteInMap(name)) {
      addError("CON_0501", label, ":META_NAME: ", {name});
    } else {
      // An input metabolite no longer unlabelled has had an entry already.
      if (unlabelled.erase(name) == 0) addError("CON_0509", label, ":META_NAME: ", {name});
      isotopomers.clear();
      const int noOfAtoms = _inputMetabolites.at(name);
      const FTBLLabelInputGroup& group = metabolite.labelInputGroups().labelInputGroup(0);
      for (int l = 0; l < group.noOfLabels(); ++l) {
        const String isotopomer = group.label(l).isotopomer();
        const double value = group.label(l).value();
        if (isotopomer.length() == 0) {
          addError("CON_0506", label, ":ISOTOPOMER: ");
        } else if (isotopomerMatch(isotopomer)) {
          if (isotopomer.length() - 1 != noOfAtoms)
            addError("CON_0502", label, ":ISOTOPOMER: ");
          else if (!isotopomers.insert(isotopomer).second)
            addError("CON_0510", label, ":ISOTOPOMER: ", {isotopomer, name});
        } else {
          addError("CON_0503", label, ":ISOTOPOMER: ");
        }
        if (value < 0.0 || value > 1.0)
          addError("CON_0504", label, ":VALUE: ");
        else
          sum += value;
      }
    }
    // Once any line exists, the sums of this and later substrates are not judged.
    if (std::fabs(sum - 1.0) > 1e-7 && _errorMessages.length() == 0)
      addError("CON_0507", label, ":VALUE: ");
  }
  if (!unlabelled.empty() && _errorMessages.length() == 0)
    addError("CON_0508", block.blockName(), ":: ");
  allreadyChecked.labelInput = 1;
}

void CHKFTBL::check_labelMeasurement() {
  if (!allreadyChecked.metabolites) check_metabolites();
  if (!passMayRun(allreadyChecked.labelMeasurement)) return;

  const FTBLLabelMeasurements& block = _ftbldata.labelMeasurements();
  for (int m = 0; m < block.noOfMetabolites(); ++m) {
    const FTBLLabelMeasurementMetabolite& metabolite = block.metabolite(m);
    const String name = metabolite.metaName();
    if (name.length() == 0) {
      addError("CON_0605", metabolite.blockName(), ":META_NAME: ");
      continue;
    }
    if (!isMetaboliteInMap(name)) {
      addError("CON_0601", metabolite.blockName(), ":META_NAME: ", {name});
      continue;
    }
    const int noOfAtoms = _metabolites.at(name);
    const FTBLCumomerGroups& groups = metabolite.cumomerGroups();
    for (int g = 0; g < groups.noOfGroups(); ++g) {
      const FTBLCumomerGroup& group = groups.cumomerGroup(g);
      for (int r = 0; r < group.noOfCumomerMeasurements(); ++r) {
        const FTBLCumomerMeasurement& row = group.cumomerMeasurement(r);
        const String label = row.blockName();
        const FTBLFormula& formula = row.formula();
        if (formula.noOfEntries() == 0) {
          addError("CON_0606", label, ":CUM_CONSTRAINTS: ");
          continue;
        }
        for (int t = 0; t < formula.noOfEntries(); ++t) {
          const String cumomer = formula.parameter(t);
          if (!cumomerMatch(cumomer))
            addError("CON_0603", label, ":CUM_CONSTRAINTS: ");
          else if (cumomer.length() - 1 != noOfAtoms)
            addError("CON_0602", label, ":CUM_CONSTRAINTS: ");
        }
      }
    }
  }
  allreadyChecked.labelMeasurement = 1;
}

void CHKFTBL::check_peakMeasurement() {
  if (!allreadyChecked.metabolites) check_metabolites();
  if (!passMayRun(allreadyChecked.peakMeasurement)) return;

  _debugInformation += "peak measurements:\n";
  const FTBLPeakMeasurements& block = _ftbldata.peakMeasurements();
  for (int m = 0; m < block.noOfMetabolites(); ++m) {
    const FTBLPeakMeasurementMetabolite& metabolite = block.metabolite(m);
    const String name = metabolite.metaName();
    if (name.length() == 0) {
      addError("CON_0704", metabolite.blockName(), ":META_NAME: ");
      continue;
    }
    if (!isMetaboliteInMap(name)) {
      addError("CON_0701", metabolite.blockName(), ":META_NAME: ", {name});
      continue;
    }
    const int noOfAtoms = _metabolites.at(name);
    const FTBLPeakGroups& groups = metabolite.peakGroups();
    for (int g = 0; g < groups.noOfGroups(); ++g) {
      const FTBLPeakGroup& group = groups.peakGroup(g);
      for (int p = 0; p < group.noOfPeakMeasurements(); ++p) {
        const FTBLPeakMeasurement& measurement = group.peakMeasurement(p);
        // A peak is one atom position of the metabolite: 1 to its number of
        // atoms. Position 0 would make the writer measure a pattern without
        // the peak's own atom.
        if (group.peakNo() < 1 || group.peakNo() > noOfAtoms)
          addError("CON_0702", measurement.blockName(), ":PEAK_NO: ");
        _debugInformation += peakPattern(measurement) + "\n";
      }
    }
  }
  allreadyChecked.peakMeasurement = 1;
}

void CHKFTBL::check_massSpectrometry() {
  if (!allreadyChecked.metabolites) check_metabolites();
  if (!passMayRun(allreadyChecked.massSpectrometry)) return;

  const FTBLMassSpectrometry& block = _ftbldata.massSpectrometry();
  for (int m = 0; m < block.noOfMetabolites(); ++m) {
    const FTBLMassSpectrometryMetabolite& metabolite = block.metabolite(m);
    const String label = metabolite.blockName();
    const String name = metabolite.metaName();
    if (name.length() == 0) {
      addError("CON_0804", label, ":META_NAME: ");
      continue;
    }
    if (!isMetaboliteInMap(name)) {
      addError("CON_0801", label, ":META_NAME: ", {name});
      continue;
    }
    const int noOfAtoms = _metabolites.at(name);
    const FTBLMassSpectrometryFractions& fragments = metabolite.massSpectrometryFractions();
    for (int f = 0; f < fragments.noOfFractions(); ++f) {
      const FTBLMassSpectrometryFraction& fragment = fragments.massSpectrometryFraction(f);
      const String fraction = fragment.fraction();
      if (!fractionMatch(fraction))
        addError("CON_0805", label, ":FRACTION: ");
      else if (msGreatestAtomNoInFraction(fraction) > noOfAtoms)
        addError("CON_0802", fragment.blockName(), ":FRACTION: ");
      // A weight counts labelled atoms among the fragment's positions of the
      // metabolite, as the writer enumerates them: distinct, from 1 to the
      // number of atoms.
      const std::size_t positions = msPositionsInFraction(fraction, noOfAtoms).size();
      for (int w = 0; w < fragment.noOfMassSpectrometryMeasurements(); ++w) {
        const FTBLMassSpectrometryMeasurement& row = fragment.massSpectrometryMeasurement(w);
        if (row.weight() > positions) addError("CON_0803", row.blockName(), ":WEIGHT: ");
      }
    }
  }
  allreadyChecked.massSpectrometry = 1;
}

int CHKFTBL::isotopomerMatch(String text) { return text.matches(isotopomerPattern()) ? 1 : 0; }

int CHKFTBL::cumomerMatch(String text) { return text.matches(cumomerPattern()) ? 1 : 0; }

int CHKFTBL::fractionMatch(String text) { return text.matches(fractionPattern()) ? 1 : 0; }

std::vector<long> CHKFTBL::msAtomsInFraction(String fraction) const {
  return ::msAtomsInFraction(fraction);
}

long CHKFTBL::msGreatestAtomNoInFraction(String fraction) const {
  return ::msGreatestAtomNoInFraction(fraction);
}

void CHKFTBL::build_peakMap() {
  const char* const patterns[] = {"x0000", "xx000", "xx--0", "x0x00", "x-x-0", "xx00-",
                                  "x0x0-", "xxx00", "xxx-0", "xx00x", "x0x0x", "xxxx0"};
  for (const char* pattern : patterns) _peakMap[pattern] = 1;
}
