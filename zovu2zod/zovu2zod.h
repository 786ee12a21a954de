#pragma once
// ZOVU2ZOD: writes the FLX text of an FTBL model that passed the checks.
//
// The FLX reader drops all white space, so blanks and line ends carry no
// meaning for the parser; the layout is fixed all the same (the .flx file
// keeps it): level n of indentation is n times three blanks, sections and
// sub-sections are a key line ("KEY:="), a "{" line, the body and a "};"
// line, and the whole text is one brace pair that ends in "};" without a
// line end.
//
// Numbers are written as an output stream writes them by default (six
// significant digits, exponent form for large and small magnitudes), except
// in the CONSTRAINTS and INEQUALITIES bodies: there values and formula
// factors are written in plain decimal (six significant digits, no exponent),
// because the FLX reader would take the "e" of an exponent for a flux name.
//
// The class is stateless: every member builds and returns a new text. The
// POOLS body is the only place that prints anything (conversion messages on
// standard output); a model that passed the checks produces none of them.
#include <map>
#include <vector>

#include "ftbldata/ftbldata.h"
#include "string_gpp/String_gpp.h"

class ZOVU2ZODTestAccess;

class ZOVU2ZOD {
 public:
  ZOVU2ZOD();
  ~ZOVU2ZOD();

  // The whole FLX text of the model; metabolites maps each metabolite of the
  // network to its number of atoms (the checker's map).
  String convertToFLXData(FTBLData data, std::map<String, int> metabolites) const;

  // Section and sub-section bodies.
  String convertToFLXProject(FTBLProject project) const;
  String convertToFLXEquations(FTBLNetwork network) const;
  String convertToFLXNetFluxesConstraints(FTBLIndependentNetFluxes fluxes,
                                          FTBLNetEqualities equalities) const;
  String convertToFLXNetFluxesInequalities(FTBLNetInequalities inequalities) const;
  String convertToFLXNetFluxesFree(FTBLIndependentNetFluxes fluxes) const;
  String convertToFLXNetFluxesFluxMeaserments(FTBLFluxMeasurements measurements) const;
  String convertToFLXXchFluxesConstraints(FTBLIndependentXchFluxes fluxes,
                                          FTBLXchEqualities equalities) const;
  String convertToFLXXchFluxesInequalities(FTBLXchInequalities inequalities) const;
  String convertToFLXXchFluxesFree(FTBLIndependentXchFluxes fluxes) const;
  String convertToFLXPools(FTBLLabelInput labelInput, FTBLLabelMeasurements labelMeasurements,
                           FTBLPeakMeasurements peakMeasurements,
                           FTBLMassSpectrometry massSpectrometry,
                           std::map<String, int> metabolites) const;
  String convertToFLXOptions(FTBLOptions options) const;

  // A double as a default output stream writes it (C locale): 10, 0.5,
  // 1e-05, 2.5e+06; with more than six significant digits where six would
  // not read back as the same value (1.2345678, 13.13150324).
  String toString(double value) const;
  // An int in plain decimal.
  String toString(int value) const;
  // n times three blanks.
  String tabulator(int n) const;
  // s followed by blanks up to length n (s itself when it is that long).
  String addBlanks(const String& s, int n) const;
  // s padded with blanks to the length of t.
  String alignString(const String& s, String t) const;

  // The atom positions a fragment text names (see chkftbl/msfraction.h).
  std::vector<long> msAtomsInFraction(String fraction) const;
  // The cumomer sum of all patterns of an n-atom metabolite with exactly
  // weight labelled atoms among the fragment's positions and any state
  // elsewhere: terms "$" + one of 0, 1, x per position, joined by "+", in
  // ascending order of the fragment's bit mask (lowest position = highest
  // bit); empty when no pattern has that many labelled atoms.
  String msFormula(long n, String fraction, long weight) const;

 private:
  friend class ZOVU2ZODTestAccess;

  // A double in plain decimal, with the significant digits of toString and
  // no exponent: 1e-05 gives 0.00001, 2.5e+06 gives 2500000, 1234567 gives
  // 1234567. Used where the FLX reader cannot read an exponent.
  String toDecimalString(double value) const;
  // The text of a flux formula: "-" for a factor -1, the factor and " * "
  // for any factor other than 1 and -1, "+" in front of a later term that
  // is not negative.
  String formulaText(const FTBLFormula& formula) const;
  // Level-n key line, "{" line, body and "};" line.
  String section(int level, const char* key, const String& body) const;
  // The CONSTRAINTS lines of the constrained fluxes of a FLUXES sub-block
  // and of one equality.
  String constrainedFluxLines(const FTBLIndependentFluxTable& fluxes) const;
  String equalityLine(const FTBLEquality& equality) const;
  String inequalityLine(const FTBLInequality& inequality) const;
  // The FREE lines of a FLUXES sub-block; suffix "__NET" or "__XCH".
  String freeFluxLines(const FTBLIndependentFluxTable& fluxes, const char* suffix) const;

  // An FTBL pattern in FLX form: "#" and 0, 1, x, X becomes "$" and the same
  // characters; "#" and one digit 1 to 9 stays; anything else gives "" and
  // converted false.
  String cumomerOf(const String& pattern, bool& converted) const;
  // The POOLS item of an input metabolite, and the three kinds of
  // measurement groups of a measured metabolite with n atoms.
  String inputItem(const FTBLLabelInputMetabolite& metabolite) const;
  String labelGroups(const FTBLLabelMeasurementMetabolite& metabolite) const;
  String peakGroups(const FTBLPeakMeasurementMetabolite& metabolite, int n) const;
  String fragmentGroups(const FTBLMassSpectrometryMetabolite& metabolite, int n) const;
  // The pattern of peak kind i (0 S, 1 D-, 2 D+, 3 DD, 4 T) at position p of
  // an n-atom metabolite.
  String peakPattern(int kind, int p, int n) const;
};
