#pragma once
// CHKFTBL: the semantic checker of an FTBL model.
//
// The block model (FTBLData) checks the syntax of every cell; the checker
// tests what the syntax cannot see: well-formed and unique flux names, one
// number of atoms per metabolite, balanced atoms in every reaction, substrates
// and products that enter and leave the network through simple reactions,
// flux constraints and flux rows that name reactions of the network, and
// measurements and substrate labelling that fit the metabolites of the
// network (names, numbers of atoms, fractions adding up to 1). While it
// checks it builds the maps that the FLX writer needs, above all the map from
// metabolite name to number of atoms.
//
// A program constructs one checker from the comment-free FTBL text, calls
// check_all() once and then either reports errorMessages(), warningMessages()
// and debugInformation(), or hands ftblData() and metabolites() to the writer.
//
// check_all() runs the passes in a fixed order, each inside one frame: its
// prerequisites first, nothing when it is done already, nothing when any error
// line exists (a syntax line of the block model or a line of an earlier pass);
// otherwise it walks its entries, appends one line per finding and marks
// itself done. So the first pass that finds something is the last that runs.
//
//   pass  operation                prerequisites  codes
//    1    check_metabolites        -              0102-0105, 0109, 0112, 0114
//    2    check_inputMetabolites   1              (debug list)
//    3    check_outputMetabolites  1              (debug list)
//    4    check_fluxes             -              0101, 0106, 0108 (debug list)
//    5    check_inputFluxes        2, 4           0107
//    6    check_outputFluxes       2, 3, 4        0110, 0113
//    7    check_netEqualities      4              0201, 0202
//    8    check_xchEqualities      4              0201, 0202
//    9    check_netInequalities    4              0201-0203
//   10    check_xchInequalities    4              0201-0203
//   11    check_netFluxes          4              0301-0305
//   12    check_xchFluxes          4              0301-0305
//   13    check_fluxMeasurement    4              0401, 0402 (warning 0403)
//   14    check_labelInput         2              0501-0510
//   15    check_labelMeasurement   1              0601-0603, 0605, 0606
//   16    check_peakMeasurement    1              0701, 0702, 0704 (debug lines)
//   17    check_massSpectrometry   1              0801-0805
//
// A finding is one line: "CON_" + code + ":" + entry label + column tag +
// message (the code table's template with each "%%%" replaced by the next
// value) + "\n". The one warning, CON_0403, goes to the warning text.
//
// The implementation is split by topic:
//   chkftbl.cpp              construction, frame, accessors, tables, patterns
//   chkftbl_network.cpp      passes 1 to 6
//   chkftbl_constraints.cpp  passes 7 to 12
//   chkftbl_measurements.cpp passes 13 to 17
#include <initializer_list>
#include <map>
#include <vector>

#include "ftbldata/ftbldata.h"
#include "ftbldata/ftblformula.h"
#include "ftbldata/ftblindepfluxtable.h"
#include "string_gpp/String_gpp.h"

class CHKFTBLTestAccess;

class CHKFTBL {
 public:
  // The block model of the cleaned FTBL text, with its syntax lines as the
  // first error and warning lines; no pass runs yet. Never fails.
  explicit CHKFTBL(const String& text);
  // An empty checker: default block model, empty maps, texts and tables.
  CHKFTBL();
  CHKFTBL(const CHKFTBL& other) = default;
  CHKFTBL& operator=(const CHKFTBL& other) = default;
  ~CHKFTBL();

  // Clears the done flags and runs every pass in order; 1 when no error line
  // exists afterwards, else 0. Maps and texts keep what earlier runs put there.
  int check_all();

  String errorMessages() const { return _errorMessages; }
  String warningMessages() const { return _warningMessages; }
  String debugInformation() const { return _debugInformation; }
  const FTBLData& ftblData() const { return _ftbldata; }

  // Each runs its pass (1, 2, 3, 4) when that pass is not done, then returns
  // its map as it stands: filled only when the pass completed.
  const std::map<String, int>& metabolites();
  const std::map<String, int>& inputMetabolites();
  const std::map<String, int>& outputMetabolites();
  const std::map<String, int>& fluxes();

 private:
  friend class CHKFTBLTestAccess;

  // The done flags of the passes, in pass order: 0 not done, 1 done.
  struct _allreadyChecked {
    unsigned char metabolites = 0;
    unsigned char inputMetabolites = 0;
    unsigned char outputMetabolites = 0;
    unsigned char fluxes = 0;
    unsigned char inputFluxes = 0;
    unsigned char outputFluxes = 0;
    unsigned char netEqualities = 0;
    unsigned char xchEqualities = 0;
    unsigned char netInequalities = 0;
    unsigned char xchInequalities = 0;
    unsigned char netFluxes = 0;
    unsigned char xchFluxes = 0;
    unsigned char fluxMeasurement = 0;
    unsigned char labelInput = 0;
    unsigned char labelMeasurement = 0;
    unsigned char peakMeasurement = 0;
    unsigned char massSpectrometry = 0;
  };

  // ---- The passes (see the table above) -------------------------------------
  void check_metabolites();
  void check_inputMetabolites();
  void check_outputMetabolites();
  void check_fluxes();
  void check_inputFluxes();
  void check_outputFluxes();
  void check_netEqualities();
  void check_xchEqualities();
  void check_netInequalities();
  void check_xchInequalities();
  void check_netFluxes();
  void check_xchFluxes();
  void check_fluxMeasurement();
  void check_labelInput();
  void check_labelMeasurement();
  void check_peakMeasurement();
  void check_massSpectrometry();

  // ---- The pass frame and the message lines ----------------------------------
  // Steps 2 and 3 of the frame, after the prerequisites: true when the pass
  // is to walk its entries (not done yet, no error line so far).
  bool passMayRun(unsigned char done) const;
  // Appends the line "<code>:<label><tag><text>\n" to the error text, the
  // text being the code's template with its "%%%" replaced by the values.
  void addError(const char* code, const String& label, const char* tag,
                std::initializer_list<String> values = {});
  // The template with each "%%%" replaced, in order, by the next value. The
  // number of places is counted once, before the first replacement, and must
  // equal the number of values.
  String composeText(const char* templ, std::initializer_list<String> values = {}) const;
  // "  [<name>, <number>]\n" for every entry of the map, in ascending order.
  static String debugList(const std::map<String, int>& map);

  // Passes 7 to 10: the terms of one formula; passes 11 and 12: the rows of
  // one FLUXES sub-block.
  void checkFormulaTerms(const FTBLFormula& formula, const String& label);
  void checkFluxRows(const FTBLIndependentFluxTable& table);

  // ---- Map lookups and pattern tests: 1 (true) or 0 ---------------------------
  int isFluxInMap(String name);
  int isMetaboliteInMap(String name);
  int isInputMetaboliteInMap(String name);
  // Whether the map holds that number of atoms for a name it holds.
  int isNoOfAtomsCorrect(String name, int noOfAtoms);
  // The whole text matches "[a-zA-Z][a-zA-Z_0-9]*".
  int metaboliteMatch(String text);
  int fluxMatch(String text);
  // The whole text matches "#[a-zA-Z0-9]+".
  int atomMatch(String text);
  // No character occurs twice in the text ("#" included, case sensitive).
  int atomCheck(String text);
  // The whole text matches "#[01]+".
  int isotopomerMatch(String text);
  // The whole text matches "#[01xX]+".
  int cumomerMatch(String text);
  // The whole text is a fragment: items separated by ",", each one digit or
  // two digits joined by "~", no blanks.
  int fractionMatch(String text);

  // The atom positions a fragment text names, and the largest of them (see
  // chkftbl/msfraction.h).
  std::vector<long> msAtomsInFraction(String fraction) const;
  long msGreatestAtomNoInFraction(String fraction) const;

  // ---- The tables, filled once at construction --------------------------------
  void build_errorMap();
  void build_warningMap();
  // The twelve peak patterns "x0000", "xx000", ... of the singlet, doublet
  // and triplet combinations, each mapped to 1. Nothing calls it: pass 16
  // writes the pattern of every peak measurement into the debug text and
  // judges no combination.
  void build_peakMap();

  _allreadyChecked allreadyChecked;
  FTBLData _ftbldata;
  std::map<String, int> _metabolites;        // name -> number of atoms (pass 1)
  std::map<String, int> _inputMetabolites;   // never a product (pass 2)
  std::map<String, int> _outputMetabolites;  // never an educt (pass 3)
  std::map<String, int> _fluxes;             // flux -> 1-based reaction position (pass 4)
  std::map<String, int> _peakMap;            // peak patterns (left empty)
  std::map<String, String> _errorMap;        // "CON_xxxx" -> message template
  std::map<String, String> _warningMap;      // the warning table (read by no pass)
  String _errorMessages;
  String _warningMessages;
  String _debugInformation;
};
