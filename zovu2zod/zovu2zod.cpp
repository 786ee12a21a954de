/*
 * Turns a checked FTBL block model into one FLX text. convertToFLXData asks each block of the
 * model for its part and wraps every part with section, nesting them at fixed levels of
 * indentation. Numbers pass through toString, or through toDecimalString where the body cannot
 * hold an exponent. Patterns pass through cumomerOf, peakPattern or msFormula before they reach
 * the POOLS body. The members keep no state between calls, so they can be called in any order;
 * only the POOLS helpers print, one message per pattern they cannot write.
 */
#include "zovu2zod/zovu2zod.h"

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>

#include "chkftbl/msfraction.h"
#include "misc/check.h"
#include "string_gpp/Regex_gpp.h"

namespace {

// "#" followed by 0, 1, x or X: a cumomer (or isotopomer) pattern.
const Regex& cumomerPattern() {
  // Built on first use and then shared by every call, so the expression is compiled only once.
  static const Regex rx("#[01xX]+");
  return rx;
}

// "#" and one digit 1 to 9: the FLX form of a labelled-atom count.
const Regex& digitPattern() {
  static const Regex rx("#[1-9]");
  return rx;
}

// A peak value or deviation cell holds a value when it is neither empty
// nor "-".
bool isGiven(const String& cell) { return cell.length() != 0 && cell != "-"; }

// Prints one conversion message on its own line and flushes, so that it
// stands in order with the rest of the trace.
void message(const String& text) { std::cout << text << std::endl; }

// The number of significant digits a value is written with: six, as the
// stream's default format writes it, or as many more as it takes to read the
// same double back. A constraint value 13.13150324 or an input fraction
// 0.663545726626 must reach the model as the user wrote it, not rounded.
int significantDigits(double value) {
  // Infinity and NaN never read back equal through strtod (NaN never equals itself), so they keep
  // the default six digits instead of running the loop.
  if (!std::isfinite(value)) return 6;
  // Tries 6 up to 16 digits and stops at the first that reads back exactly; 17 digits always read
  // back a double, which is why it is the fallback. The classic locale keeps "." as the decimal
  // point that strtod expects.
  for (int p = 6; p < 17; ++p) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os.precision(p);
    os << value;
    if (std::strtod(os.str().c_str(), nullptr) == value) return p;
  }
  return 17;
}

}  // namespace

ZOVU2ZOD::ZOVU2ZOD() {}

ZOVU2ZOD::~ZOVU2ZOD() {}

// ---- Numbers and layout ------------------------------------------------------

String ZOVU2ZOD::toString(double value) const {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  // The precision comes from significantDigits, so 0.5 stays "0.5", while 1.2345678 keeps all
  // eight digits instead of the default "1.23457".
  os.precision(significantDigits(value));
  os << value;
  return String(os.str().c_str());
}

String ZOVU2ZOD::toString(int value) const {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os << value;
  return String(os.str().c_str());
}

String ZOVU2ZOD::toDecimalString(double value) const {
  // Non-finite values have no digits to rearrange, so they take the stream form.
  if (!std::isfinite(value)) return toString(value);
  // The significant digits of toString and the decimal exponent, rounded
  // exactly as the stream rounds them.
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os.setf(std::ios::scientific, std::ios::floatfield);
  // Scientific form with p-1 digits after the point gives p significant digits, the same count and
  // the same rounding that toString uses. The precision is at least 5, so the point always sits at
  // index 1.
  os.precision(significantDigits(value) - 1);
  os << value;
  std::string s = os.str();  // [-]d.ddddde[+-]xx
  std::string sign;
  if (s[0] == '-') {
    sign = "-";
    s.erase(0, 1);
  }
  const std::string::size_type e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  // Drops the point: "1.31315e+01" gives the digits "131315" and the exponent 1.
  std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Only a zero trims down to "0"; -0.0 comes out as "-0", which formulaText relies on as the
  // separator of a term with factor -0.
  if (digits == "0") return String((sign + "0").c_str());
  std::string plain;
  // Example 1e-05: digits "1" and exponent -5 give "0." plus four zeros plus "1", which is
  // 0.00001.
  if (exponent < 0) {
    plain = "0." + std::string(-exponent - 1, '0') + digits;
  } else if (digits.size() <= static_cast<std::string::size_type>(exponent) + 1) {
    plain = digits + std::string(exponent + 1 - digits.size(), '0');
  } else {
    // Example 13.1315: digits "131315" and exponent 1 split after two digits into "13.1315".
    plain = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
  }
  return String((sign + plain).c_str());
}

String ZOVU2ZOD::tabulator(int n) const {
  String tabs;
  // A zero or negative n gives an empty string.
  for (int i = 0; i < n; ++i) tabs += "   ";
  return tabs;
}

String ZOVU2ZOD::addBlanks(const String& s, int n) const {
  String padded = s;
  // A string already at least n long comes back unchanged.
  for (int i = s.length(); i < n; ++i) padded += ' ';
  return padded;
}

String ZOVU2ZOD::alignString(const String& s, String t) const { return addBlanks(s, t.length()); }

String ZOVU2ZOD::section(int level, const char* key, const String& body) const {
  // Example: level 1 and key PROJECT give "   PROJECT:=", "   {", the body, then "   };", each on
  // its own line. The body must already carry its own deeper indentation and its line ends.
  return tabulator(level) + key + ":=\n" + tabulator(level) + "{\n" + body + tabulator(level) +
         "};\n";
}

// ---- Frame -------------------------------------------------------------------

String ZOVU2ZOD::convertToFLXData(FTBLData data, std::map<String, int> metabolites) const {
  const FTBLIndependentFluxes& fluxes = data.independentFluxes();
  const FTBLEqualities& equalities = data.equalities();
  const FTBLInequalities& inequalities = data.inequalities();

  // Only the NET side has a FLUXMEASUREMENT sub-section; the XCH side stops after FREE.
  const String netBody =
      section(2, "CONSTRAINTS",
              convertToFLXNetFluxesConstraints(fluxes.independentNetFluxes(),
                                               equalities.netEqualities())) +
      section(2, "INEQUALITIES",
              convertToFLXNetFluxesInequalities(inequalities.netInequalities())) +
      section(2, "FREE", convertToFLXNetFluxesFree(fluxes.independentNetFluxes())) +
      section(2, "FLUXMEASUREMENT", convertToFLXNetFluxesFluxMeaserments(data.fluxMeasurements()));
  const String xchBody =
      section(2, "CONSTRAINTS",
              convertToFLXXchFluxesConstraints(fluxes.independentXchFluxes(),
                                               equalities.xchEqualities())) +
      section(2, "INEQUALITIES",
              convertToFLXXchFluxesInequalities(inequalities.xchInequalities())) +
      section(2, "FREE", convertToFLXXchFluxesFree(fluxes.independentXchFluxes()));

  // The top-level sections always come in the order PROJECT, EQUATIONS, NETFLUXES, XCHFLUXES,
  // POOLS, OPTIONS. Each of them is written even when its body is empty.
  String text = "{\n";
  text += section(1, "PROJECT", convertToFLXProject(data.project()));
  text += section(1, "EQUATIONS", convertToFLXEquations(data.network()));
  text += section(1, "NETFLUXES", netBody);
  text += section(1, "XCHFLUXES", xchBody);
  text += section(1, "POOLS",
                  convertToFLXPools(data.labelInput(), data.labelMeasurements(),
                                    data.peakMeasurements(), data.massSpectrometry(), metabolites));
  text += section(1, "OPTIONS", convertToFLXOptions(data.options()));
  text += "};";
  return text;
}

String ZOVU2ZOD::convertToFLXProject(FTBLProject project) const {
  const String t = tabulator(2);
  // The project cells are copied as they stand, with no quoting, each into its own "KEY = value;"
  // line.
  return t + "NAME = " + project.name() + ";\n" + t + "VERSION = " + project.version() + ";\n" + t +
         "FORMAT = " + project.format() + ";\n" + t + "DATE = " + project.date() + ";\n" + t +
         "COMMENT = " + project.comment() + ";\n";
}

// Two lines per reaction: the metabolites, then their atom strings below
// them, each name and its atom string padded to the longer of the two.
String ZOVU2ZOD::convertToFLXEquations(FTBLNetwork network) const {
  String body;
  for (int i = 0; i < network.noOfEquations(); ++i) {
    const FTBLEquation& eq = network.equation(i);
    String names = tabulator(2) + eq.fluxName() + " := ";
    // The four blanks match " := ", so the atom strings start right under the first metabolite.
    String atoms = tabulator(2) + addBlanks("", eq.fluxName().length() + 4);
    // A reaction that failed its own checks holds no metabolites; it is
    // written with empty names.
    for (int k = 0; k < eq.noOfEducts() && k < 2; ++k) {
      if (k > 0) {
        names += " + ";
        atoms += " + ";
      }
      // Each name is padded to the length of its atom string, and the other way round, so that "+"
      // and ">" line up in both lines.
      names += alignString(eq.educt(k), eq.eductAtom(k));
      atoms += alignString(eq.eductAtom(k), eq.educt(k));
    }
    names += " > ";
    atoms += " > ";
    for (int k = 0; k < eq.noOfProducts() && k < 2; ++k) {
      if (k > 0) {
        names += " + ";
        atoms += " + ";
      }
      names += alignString(eq.product(k), eq.productAtom(k));
      atoms += alignString(eq.productAtom(k), eq.product(k));
    }
    // The name line ends in "," and the atom line in ";", so each reaction is two lines.
    body += names + ",\n" + atoms + ";\n";
  }
  return body;
}

// ---- Flux sections -------------------------------------------------------------

String ZOVU2ZOD::formulaText(const FTBLFormula& formula) const {
  String text;
  for (int k = 0; k < formula.noOfEntries(); ++k) {
    const double f = formula.factor(k);
    // A later term needs its sign: "+" for a positive factor, and also for
    // a factor of 0, which would otherwise run into the name before it.
    if (k > 0 && (f > 0 || (f == 0 && !std::signbit(f)))) text += "+";
    // Example: the factors 1, -1 and 2.5 on a, b and c give "a-b+2.5 * c".
    if (f == -1) {
      text += "-";
    } else if (f != 1) {
      // Uses plain decimal because formulas appear only in CONSTRAINTS and INEQUALITIES.
      text += toDecimalString(f) + " ";
    }
    if (std::fabs(f) != 1) text += "* ";
    text += formula.parameter(k);
  }
  return text;
}

String ZOVU2ZOD::constrainedFluxLines(const FTBLIndependentFluxTable& fluxes) const {
  String lines;
  for (int i = 0; i < fluxes.noOfIndependentFluxes(); ++i) {
    const FTBLIndependentFlux& flux = fluxes.independentFlux(i);
    // Flag C or c marks a constrained flux. Its value goes out in plain decimal as an equation of
    // the CONSTRAINTS body.
    if (flux.fluxFlag() == "C" || flux.fluxFlag() == "c")
      lines += tabulator(3) + flux.fluxName() + " = " + toDecimalString(flux.value()) + ";\n";
  }
  return lines;
}

String ZOVU2ZOD::equalityLine(const FTBLEquality& equality) const {
  return tabulator(3) + formulaText(equality.formula()) + " = " +
         toDecimalString(equality.value()) + ";\n";
}

String ZOVU2ZOD::inequalityLine(const FTBLInequality& inequality) const {
  String line = tabulator(3) + formulaText(inequality.formula());
  // Any comparison other than GE or LE adds no operator, and the value then follows the formula
  // directly.
  if (inequality.comparison() == FTBL::GE) {
    line += " >= ";
  } else if (inequality.comparison() == FTBL::LE) {
    line += " <= ";
  }
  return line + toDecimalString(inequality.value()) + ";\n";
}

String ZOVU2ZOD::freeFluxLines(const FTBLIndependentFluxTable& fluxes, const char* suffix) const {
  String lines;
  for (int i = 0; i < fluxes.noOfIndependentFluxes(); ++i) {
    const FTBLIndependentFlux& flux = fluxes.independentFlux(i);
    // Only fluxes flagged F or f are free; every other flag adds no line here.
    if (flux.fluxFlag() != "F" && flux.fluxFlag() != "f") continue;
    // Example: the free flux v1 with value 0.5 gives "v1__NET := v1 = 0.5", followed by the range
    // if there is one and the ED weight in brackets. These values use toString because the FREE
    // body may hold an exponent.
    String line = tabulator(3) + flux.fluxName() + suffix + " := " + flux.fluxName() + " = " +
                  toString(flux.value());
    // A stepFlag of 1 or 2 adds "[low : step : up]"; flag 2 also puts "#" in front of the step.
    if (flux.stepFlag() > 0) {
      line += "[" + toString(flux.lowerBound()) + " : ";
      if (flux.stepFlag() == 2) line += "#";
      line += toString(flux.step()) + " : " + toString(flux.upperBound()) + "]";
    }
    lines += line + " (" + toString(flux.weightInED()) + ");\n";
  }
  return lines;
}

String ZOVU2ZOD::convertToFLXNetFluxesConstraints(FTBLIndependentNetFluxes fluxes,
                                                  FTBLNetEqualities equalities) const {
  // The constrained fluxes come first, then the equalities in block order.
  String body = constrainedFluxLines(fluxes);
  for (int i = 0; i < equalities.noOfNetEqualities(); ++i)
    body += equalityLine(equalities.netEquality(i));
  return body;
}

String ZOVU2ZOD::convertToFLXXchFluxesConstraints(FTBLIndependentXchFluxes fluxes,
                                                  FTBLXchEqualities equalities) const {
  String body = constrainedFluxLines(fluxes);
  for (int i = 0; i < equalities.noOfXchEqualities(); ++i)
    body += equalityLine(equalities.xchEquality(i));
  return body;
}

String ZOVU2ZOD::convertToFLXNetFluxesInequalities(FTBLNetInequalities inequalities) const {
  String body;
  for (int i = 0; i < inequalities.noOfNetInequalities(); ++i)
    body += inequalityLine(inequalities.netInequality(i));
  return body;
}

String ZOVU2ZOD::convertToFLXXchFluxesInequalities(FTBLXchInequalities inequalities) const {
  String body;
  for (int i = 0; i < inequalities.noOfXchInequalities(); ++i)
    body += inequalityLine(inequalities.xchInequality(i));
  return body;
}

String ZOVU2ZOD::convertToFLXNetFluxesFree(FTBLIndependentNetFluxes fluxes) const {
  return freeFluxLines(fluxes, "__NET");
}

String ZOVU2ZOD::convertToFLXXchFluxesFree(FTBLIndependentXchFluxes fluxes) const {
  return freeFluxLines(fluxes, "__XCH");
}

String ZOVU2ZOD::convertToFLXNetFluxesFluxMeaserments(FTBLFluxMeasurements measurements) const {
  String body;
  for (int i = 0; i < measurements.noOfFluxMeasurements(); ++i) {
    const FTBLFluxMeasurement& m = measurements.fluxMeasurement(i);
    // Written as "value+-deviation" without blanks, e.g. "v2 = 10+-0.5;".
    body += tabulator(3) + m.fluxName() + " = " + toString(m.value()) + "+-" +
            toString(m.deviation()) + ";\n";
  }
  return body;
}

String ZOVU2ZOD::convertToFLXOptions(FTBLOptions options) const {
  String body;
  for (int i = 0; i < options.noOfOptions(); ++i) {
    // Option rows without a name add nothing.
    if (options.name(i).length() == 0) continue;
    body += tabulator(2) + options.name(i) + " = " + options.value(i) + ";\n";
  }
  return body;
}

// ---- POOLS ---------------------------------------------------------------------

String ZOVU2ZOD::cumomerOf(const String& pattern, bool& converted) const {
  // Set at the start, so the caller always receives a defined flag.
  converted = true;
  if (pattern.matches(cumomerPattern())) {
    // Example: "#01x" becomes "$01x"; the "#" is replaced and the rest is kept as it is.
    String cumomer = "$";
    cumomer += String(pattern.chars() + 1);
    return cumomer;
  }
  if (pattern.matches(digitPattern())) return pattern;
  // Any other text, for example a "$" pattern, gives an empty pattern.
  converted = false;
  return String();
}

String ZOVU2ZOD::inputItem(const FTBLLabelInputMetabolite& metabolite) const {
  const String& name = metabolite.metaName();
  String isotopomers, cumomers;
  const FTBLLabelInputGroups& groups = metabolite.labelInputGroups();
  // Only the first label input group is read; a metabolite without groups still gets empty
  // ISOTOPOMERS and CUMOMERS sub-sections.
  if (groups.noOfGroups() > 0) {
    const FTBLLabelInputGroup& group = groups.labelInputGroup(0);
    for (int j = 0; j < group.noOfLabels(); ++j) {
      const FTBLLabel& label = group.label(j);
      const String value = toString(label.value());
      // The ISOTOPOMERS line keeps the FTBL pattern with its "#"; the CUMOMERS line below uses the
      // converted pattern.
      isotopomers += tabulator(5) + label.isotopomer() + " = " + value + ";\n";
      bool converted = false;
      const String cumomer = cumomerOf(label.isotopomer(), converted);
      if (!converted)
        message(String("ERROR: ") + "LABEL_INPUT:" + name + ":" + label.isotopomer() +
                ": Cannot convert cumomer!");
      // A pattern that fails conversion still adds its line, with an empty pattern before " = ".
      cumomers += tabulator(6) + cumomer + " = " + value + ";\n";
    }
  }
  const String body = section(4, "ISOTOPOMERS", isotopomers) +
                      section(4, "CUMOMERS", section(5, "InputGroup", cumomers));
  return tabulator(2) + name + ":=\n" + tabulator(2) + "{\n" + section(3, "SIMULATION", body) +
         tabulator(2) + "};\n";
}

String ZOVU2ZOD::labelGroups(const FTBLLabelMeasurementMetabolite& metabolite) const {
  String text;
  const FTBLCumomerGroups& groups = metabolite.cumomerGroups();
  for (int g = 0; g < groups.noOfGroups(); ++g) {
    const FTBLCumomerGroup& group = groups.cumomerGroup(g);
    String lines;
    for (int r = 0; r < group.noOfCumomerMeasurements(); ++r) {
      const FTBLCumomerMeasurement& row = group.cumomerMeasurement(r);
      const FTBLFormula& formula = row.formula();
      String line = tabulator(6);
      for (int k = 0; k < formula.noOfEntries(); ++k) {
        const double f = formula.factor(k);
        // Only a positive later factor gets "+". Any factor other than 1 is written by toString,
        // followed by a blank and no "*" before the pattern.
        if (f > 0 && k > 0) line += "+";
        if (f != 1) line += toString(f) + " ";
        bool converted = false;
        line += cumomerOf(formula.parameter(k), converted);
        if (!converted)
          message("ERROR: LABEL_MEASUREMENTS: " + metabolite.metaName() + ":" + group.groupName() +
                  ":" + formula.parameter(k) + ": Cannot convert cumomer!");
      }
      // Each cumomer row becomes one line "sum = value+-deviation" inside the sub-section named
      // after its group.
      lines += line + " = " + toString(row.value()) + "+-" + toString(row.deviation()) + ";\n";
    }
    text += tabulator(5) + group.groupName() + ":=\n" + tabulator(5) + "{\n" + lines +
            tabulator(5) + "};\n";
  }
  return text;
}

String ZOVU2ZOD::peakPattern(int kind, int p, int n) const {
  // Neighbour states of the kinds S, D-, D+, DD, T: left, right.
  static const char left[] = {'0', '1', '0', '1', '1'};
  static const char right[] = {'0', '0', '1', '1', '1'};
  String pattern = "$";
  for (int f = 1; f <= n; ++f) {
    char c = 'x';
    // Example: n=4, p=2 and kind 3 (DD) give "$111x"; kind 1 (D-) gives "$110x"; kind 0 (S) gives
    // "$010x". At p=1 there is no left neighbour to set, and at p=n no right one.
    if (f + 1 == p) c = left[kind];
    if (f == p) c = '1';
    if (f - 1 == p) c = right[kind];
    pattern += c;
  }
  return pattern;
}

String ZOVU2ZOD::peakGroups(const FTBLPeakMeasurementMetabolite& metabolite, int n) const {
  String text;
  const FTBLPeakGroups& groups = metabolite.peakGroups();
  for (int g = 0; g < groups.noOfGroups(); ++g) {
    const FTBLPeakGroup& group = groups.peakGroup(g);
    const int p = group.peakNo();
    String lines;
    for (int r = 0; r < group.noOfPeakMeasurements(); ++r) {
      const FTBLPeakMeasurement& row = group.peakMeasurement(r);
      // A row that failed its own checks kept no cells.
      if (row.blockName().length() == 0) continue;
      // With a triplet value (or "-") in the row the two doublets are read
      // together: each doublet line carries the sum of both patterns.
      const bool triplet = row.value(4).length() != 0;
      for (int i = 0; i < 5; ++i) {
        const String& value = row.value(i);
        // Empty and "-" cells add no line.
        if (!isGiven(value)) continue;
        const bool needsLeft = i == 1 || i == 3 || i == 4;
        const bool needsRight = i == 2 || i == 3 || i == 4;
        // A kind that needs the left neighbour at position 1, or the right one at the last
        // position, is reported; the line is still written.
        if ((needsLeft && p == 1) || (needsRight && p >= n))
          message("ERROR: PEAK_MEASUREMENTS: " + metabolite.metaName() + ": PEAK_NO " +
                  toString(p) + ": peak measurement not permitted!");
        // Example with a triplet, n=4 and p=2: both D- and D+ lines get "$110x + $011x".
        const String pattern = triplet && (i == 1 || i == 2)
                                   ? peakPattern(1, p, n) + " + " + peakPattern(2, p, n)
                                   : peakPattern(i, p, n);
        lines +=
            tabulator(6) + pattern + " = " + value + "+-" + row.deviation(i < 4 ? i : 3) + ";\n";
      }
    }
    // Each peak group becomes a sub-section named after its peak number, e.g. "Peak_2".
    text += tabulator(5) + "Peak_" + toString(p) + ":=\n" + tabulator(5) + "{\n" + lines +
            tabulator(5) + "};\n";
  }
  return text;
}

String ZOVU2ZOD::fragmentGroups(const FTBLMassSpectrometryMetabolite& metabolite, int n) const {
  String text;
  const FTBLMassSpectrometryFractions& fragments = metabolite.massSpectrometryFractions();
  for (int j = 0; j < fragments.noOfFractions(); ++j) {
    const FTBLMassSpectrometryFraction& fragment = fragments.massSpectrometryFraction(j);
    const String& r = fragment.fraction();
    String lines;
    for (int i = 0; i < fragment.noOfMassSpectrometryMeasurements(); ++i) {
      const FTBLMassSpectrometryMeasurement& row = fragment.massSpectrometryMeasurement(i);
      // Each row becomes one line: the pattern sum of its weight within the fragment, then value
      // and deviation.
      lines += tabulator(6) + msFormula(n, r, row.weight()) + " = " + toString(row.value()) + "+-" +
               toString(row.deviation()) + ";\n";
    }
    text += tabulator(5) + "Fraction_" + r + ":=\n" + tabulator(5) + "{\n" + lines + tabulator(5) +
            "};\n";
  }
  return text;
}

std::vector<long> ZOVU2ZOD::msAtomsInFraction(String fraction) const {
  return ::msAtomsInFraction(fraction);
}

String ZOVU2ZOD::msFormula(long n, String fraction, long weight) const {
  const std::vector<long> atoms = ::msAtomsInFraction(fraction);
  // The fragment's positions within 1..n, ascending, each once.
  std::vector<long> inside;
  // Scanning 1..n keeps the positions ascending, drops duplicates through the break, and drops any
  // position outside 1..n.
  for (long pos = 1; pos <= n; ++pos)
    for (long a : atoms)
      if (a == pos) {
        inside.push_back(pos);
        break;
      }
  const int k = static_cast<int>(inside.size());
  // Fragment positions are single digits, so a fragment holds at most nine.
  FLUX_CHECK(k < 32);
  // Positions outside the fragment stay 'x' for every mask, because only fragment positions are
  // overwritten.
  std::string pattern(n > 0 ? n : 0, 'x');
  String sum;
  for (unsigned long mask = 0; mask < (1UL << k); ++mask) {
    long ones = 0;
    for (int b = 0; b < k; ++b) ones += (mask >> b) & 1UL;
    if (ones != weight) continue;
    // The first fragment position takes the highest bit. Example: n=3, fragment {1,2}, weight 1:
    // mask 1 gives "01x" and mask 2 gives "10x", joined to "$01x+$10x".
    for (int b = 0; b < k; ++b) pattern[inside[b] - 1] = ((mask >> (k - 1 - b)) & 1UL) ? '1' : '0';
    // A weight above k, or below 0, matches no mask and leaves the sum empty. An empty fragment
    // with weight 0 gives a single term.
    if (sum.length() != 0) sum += "+";
    sum += "$";
    sum += pattern.c_str();
  }
  return sum;
}

String ZOVU2ZOD::convertToFLXPools(FTBLLabelInput labelInput,
                                   FTBLLabelMeasurements labelMeasurements,
                                   FTBLPeakMeasurements peakMeasurements,
                                   FTBLMassSpectrometry massSpectrometry,
                                   std::map<String, int> metabolites) const {
  String body;
  // Input metabolites come first, in LABEL_INPUT order, before any measured one.
  for (int i = 0; i < labelInput.noOfMetabolites(); ++i)
    body += inputItem(labelInput.metabolite(i));

  // The measured metabolites in name order; every entry of a name in each
  // block contributes, in block order.
  for (const auto& entry : metabolites) {
    const String& name = entry.first;
    const int n = entry.second;
    // A name without entries in any of the three measurement blocks gets no item.
    if (labelMeasurements.index(name) == -1 && peakMeasurements.index(name) == -1 &&
        massSpectrometry.index(name) == -1)
      continue;
    String groups;
    // The groups of one name are collected in a fixed order: label groups, then peak groups, then
    // fragment groups, all in one CUMOMERS sub-section.
    for (int i = 0; i < labelMeasurements.noOfMetabolites(); ++i)
      if (labelMeasurements.metabolite(i).metaName() == name)
        groups += labelGroups(labelMeasurements.metabolite(i));
    for (int i = 0; i < peakMeasurements.noOfMetabolites(); ++i)
      if (peakMeasurements.metabolite(i).metaName() == name)
        groups += peakGroups(peakMeasurements.metabolite(i), n);
    for (int i = 0; i < massSpectrometry.noOfMetabolites(); ++i)
      if (massSpectrometry.metabolite(i).metaName() == name)
        groups += fragmentGroups(massSpectrometry.metabolite(i), n);
    body += tabulator(2) + name + ":=\n" + tabulator(2) + "{\n" +
            section(3, "METAMEASUREMENT", section(4, "CUMOMERS", groups)) + tabulator(2) + "};\n";
  }
  return body;
}
