/*
 * Checks the FTBL text of a flux model section by section and gathers coded error and warning
 * messages. The text constructor fills the message tables, parses the text into FTBLData and takes
 * over that parse's messages, so the check passes add to what the parse reported. check_all runs
 * every pass in a fixed order and returns 1 only when no message of either source is an error. The
 * accessors for the name maps run their pass on demand unless allreadyChecked says it has run.
 * addError turns a code and its values into one line through the template table, and the lookups
 * answer from the maps that the passes fill.
 */
#include "chkftbl/chkftbl.h"

#include <string>

#include "ftbldata/ftblpatterns.h"
#include "misc/check.h"
#include "string_gpp/Regex_gpp.h"

// The tables come first, so that any message a later step adds finds its code.
CHKFTBL::CHKFTBL(const String& text) {
  build_errorMap();
  build_warningMap();
  _ftbldata = FTBLData(text);
  // The parse's messages begin the lists, so an error found while parsing is enough for check_all
  // to return 0.
  _errorMessages = _ftbldata.errorMessages();
  _warningMessages = _ftbldata.warningMessages();
}

// The tables are filled only by the text constructor, so on an object made here any addError stops
// at its FLUX_CHECK.
CHKFTBL::CHKFTBL() = default;
CHKFTBL::~CHKFTBL() = default;

int CHKFTBL::check_all() {
  // The flags are taken before any pass runs, so the accessors below can tell which maps a pass
  // has already filled.
  allreadyChecked = _allreadyChecked();
  check_metabolites();
  check_inputMetabolites();
  check_outputMetabolites();
  check_fluxes();
  check_inputFluxes();
  check_outputFluxes();
  check_netEqualities();
  check_xchEqualities();
  check_netInequalities();
  check_xchInequalities();
  check_netFluxes();
  check_xchFluxes();
  check_fluxMeasurement();
  check_labelInput();
  check_labelMeasurement();
  check_peakMeasurement();
  check_massSpectrometry();
  // Returns 1 only when the parse and all seventeen passes added no error; warnings do not count.
  return _errorMessages.length() == 0 ? 1 : 0;
}

// Runs check_metabolites only when the flag says it has not run, so repeated calls do not repeat
// the pass.
const std::map<String, int>& CHKFTBL::metabolites() {
  if (!allreadyChecked.metabolites) check_metabolites();
  return _metabolites;
}

const std::map<String, int>& CHKFTBL::inputMetabolites() {
  if (!allreadyChecked.inputMetabolites) check_inputMetabolites();
  return _inputMetabolites;
}

const std::map<String, int>& CHKFTBL::outputMetabolites() {
  if (!allreadyChecked.outputMetabolites) check_outputMetabolites();
  return _outputMetabolites;
}

const std::map<String, int>& CHKFTBL::fluxes() {
  if (!allreadyChecked.fluxes) check_fluxes();
  return _fluxes;
}

// ---- Frame and message lines --------------------------------------------------

bool CHKFTBL::passMayRun(unsigned char done) const { return !done && _errorMessages.length() == 0; }

// The code must be in the table, and the number of values must match the places in its template.
// Each error becomes one line of the form code, colon, label, tag, text.
void CHKFTBL::addError(const char* code, const String& label, const char* tag,
                       std::initializer_list<String> values) {
  const std::map<String, String>::const_iterator entry = _errorMap.find(code);
  FLUX_CHECK(entry != _errorMap.end());
  _errorMessages += String(code) + ":" + label + tag + composeText(entry->second, values) + "\n";
}

// Fills the places from left to right, each time replacing the first "%%%" that is left. For
// example, CON_0103 with the values "v1" and "A" gives "Error occured in flux v1. Atom entry of A
// is missing."
String CHKFTBL::composeText(const char* templ, std::initializer_list<String> values) const {
  String text(templ);
  // The count of places is taken before anything is replaced, and it must equal the number of
  // values.
  const int places = text.freq("%%%");
  FLUX_CHECK(places == static_cast<int>(values.size()));
  std::initializer_list<String>::const_iterator value = values.begin();
  for (int i = 0; i < places; ++i, ++value) {
    // A place that begins inside "%%%%" of the template is gone once the
    // first of the two is replaced.
    const int at = text.index("%%%");
    if (at < 0) break;
    text.at(at, 3) = *value;
  }
  return text;
}

// Writes one line "  [name, value]" per entry, in the map's key order.
String CHKFTBL::debugList(const std::map<String, int>& map) {
  String list;
  for (const std::pair<const String, int>& entry : map)
    list += "  [" + entry.first + ", " + std::to_string(entry.second).c_str() + "]\n";
  return list;
}

// ---- Lookups and patterns -------------------------------------------------------

int CHKFTBL::isFluxInMap(String name) { return _fluxes.count(name) ? 1 : 0; }

int CHKFTBL::isMetaboliteInMap(String name) { return _metabolites.count(name) ? 1 : 0; }

int CHKFTBL::isInputMetaboliteInMap(String name) { return _inputMetabolites.count(name) ? 1 : 0; }

// The name must already be in the metabolite map, since an unknown name fails the FLUX_CHECK;
// isMetaboliteInMap tests for that first.
int CHKFTBL::isNoOfAtomsCorrect(String name, int noOfAtoms) {
  const std::map<String, int>::const_iterator entry = _metabolites.find(name);
  FLUX_CHECK(entry != _metabolites.end());
  return entry->second == noOfAtoms ? 1 : 0;
}

// Metabolite and flux names are held to the same name pattern.
int CHKFTBL::metaboliteMatch(String text) { return text.matches(ftblNamePattern()) ? 1 : 0; }

int CHKFTBL::fluxMatch(String text) { return text.matches(ftblNamePattern()) ? 1 : 0; }

int CHKFTBL::atomMatch(String text) { return text.matches(ftblAtomPattern()) ? 1 : 0; }

// Returns 0 as soon as any byte appears a second time. For example, "#ABA" gives 0 at the second
// 'A' and "#ABC" gives 1. The '#' is counted like any other byte, and the array of 256 covers
// every unsigned char.
int CHKFTBL::atomCheck(String text) {
  bool seen[256] = {false};
  for (int i = 0; i < text.length(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (seen[c]) return 0;
    seen[c] = true;
  }
  return 1;
}

// ---- Tables ------------------------------------------------------------------------

// The message templates as the users of this toolkit know them, spelling
// included; "%%%" marks a value that the check fills in.
void CHKFTBL::build_errorMap() {
  // Shared by the five "undefined flux" codes CON_0301, 0401, 0601, 0701 and 0801, each with one
  // place for the flux name.
  const char* const undefinedFlux =
      "The flux %%% was not defined in NETWORK. Fluxes used in NAME must be defined in NETWORK "
      "first.";
  const char* const table[][2] = {
      {"CON_0101", "Flux name is missing."},
      {"CON_0102", "Error occured in flux %%%. Each flux must have an EDUCT_1 and a PRODUCT_1."},
      {"CON_0103", "Error occured in flux %%%. Atom entry of %%% is missing."},
      {"CON_0104", "Error occured in flux %%%. The atom entry of %%% must be #[a-zA-Z1-9]+."},
      {"CON_0105",
       "Error occured in flux %%%. Atom number of %%% is incorrect, because equal named "
       "metabolites must have the same number of atoms."},
      {"CON_0106",
       "Error occured in flux %%%. Flux name %%% exists allready. Duplicate flux names are not "
       "allowed."},
      {"CON_0107",
       "Error occured in flux %%%. %%% is an input metabolite. An input flux must not have an "
       "EDUCT_2 or a PRODUCT_2."},
      {"CON_0108",
       "Error occured in flux %%%. The expression of flux entry must be [a-zA-Z][a-zA-Z_0-9]*"},
      {"CON_0109",
       "Error occured in flux %%%. The metabolite entry %%% must be [a-zA-Z][a-zA-Z_0-9]*"},
      {"CON_0110",
       "Error occured in flux %%%. %%% is an output metabolite. An output flux must not have an "
       "EDUCT_2 or a PRODUCT_2."},
      {"CON_0111",
       "Error occured in flux %%%. The sum of educt atoms and the sum of product atoms must be "
       "equal."},
      {"CON_0112",
       "Error occured in flux %%%. The atom entry of %%% contains two or more equal named atoms."},
      {"CON_0113", "Error occured in flux %%%. An input flux must not be an output flux."},
      {"CON_0114", "Error occured in flux %%%. Educt and product atoms are unbalanced."},
      {"CON_0201",
       "The flux %%% does not occure in NETWORK, but all fluxes used in Formula must be defined "
       "in NETWORK first."},
      {"CON_0202", "The entry of FORMULA must not have been empty."},
      {"CON_0203", "The entry of COMP must be >= or <=."},
      {"CON_0301", undefinedFlux},
      {"CON_0302", "Entry of FCD must be F, C or D"},
      {"CON_0303", "The entry of FCD must be F, if LOW, INC and UP is given."},
      {"CON_0304", "Entry of NAME must not be empty."},
      {"CON_0305", "Experimental Design Weight must hold 0<=ED_WEIGHT<=1."},
      {"CON_0401", undefinedFlux},
      {"CON_0402", "Entry of FLUX_NAME must not be empty."},
      {"CON_0501", "The flux %%% was not defined in NETWORK as an input metabolite."},
      {"CON_0502", "Length of isotopomer must be equal with number of atoms of this metabolite."},
      {"CON_0503", "The expression of isotopomer entry must be #(01)+"},
      {"CON_0504", "Value must be in [0,1]."},
      {"CON_0505", "Entry of META_NAME must not be empty."},
      {"CON_0506", "Entry of ISOTOPOMER must not be empty."},
      {"CON_0507", "Sum over VALUES must be equal 1."},
      {"CON_0508", "All input metabolites must have a setting."},
      {"CON_0509",
       "The input metabolite %%% is listed more than once. Each input metabolite must have one "
       "setting."},
      {"CON_0510",
       "The isotopomer %%% of %%% is listed more than once. Each isotopomer must have one "
       "VALUE."},
      {"CON_0601", undefinedFlux},
      {"CON_0602", "Length of cumomer must be equal with number of atoms of this metabolite."},
      {"CON_0603", "The expression of cumomer entry must be #(01x)+"},
      {"CON_0604", "Value must be in [0,1]."},
      {"CON_0605", "Entry of META_NAME must not be empty."},
      {"CON_0606", "Entry of CUM_CONSTRAINTS must not be empty."},
      {"CON_0701", undefinedFlux},
      {"CON_0702", "PEAK_NO must be less or equal with number of atoms of this metabolite."},
      {"CON_0703", "Combination of VALUE_* entries is not permitted."},
      {"CON_0704", "Entry of META_NAME must not be empty."},
      {"CON_0801", undefinedFlux},
      {"CON_0802",
       "FRACTION entry must not contain a value being greater than number of atoms of this "
       "metabolite."},
      {"CON_0803", "Entry of WEIGHT must not be greater than number of atoms in FRACTION entry."},
      {"CON_0804", "Entry of META_NAME must not be empty."},
      {"CON_0805",
       "The expression of fraction entry must be "
       "([0-9]|([0-9]~[0-9]))(,([0-9]|([0-9]~[0-9])))*"},
  };
  // Assignment by key means that a code listed twice keeps its last template; every code in the
  // table above is distinct.
  for (const auto& entry : table) _errorMap[entry[0]] = entry[1];
}

// Only one warning code is defined, and nothing in this code adds warnings through it.
void CHKFTBL::build_warningMap() {
  _warningMap["SYN_1001"] = "Entry of DEVIATION is equal to zero.";
}
