/*
 * Gives tests a way into CHKFTBL's private parts through static forwarders. A constant table pairs
 * each check pass's name with a member pointer to its byte in the `_allreadyChecked` record and a
 * member pointer to its `check_` method. `donePasses` reads those bytes through the table, and
 * `run` finds a pass by name and calls it on the given checker. The other forwarders expose the
 * message composer, the error, warning and peak maps, the matchers and the fraction helpers. Apart
 * from the pass table, the class holds no state; every method takes the checker as an argument.
 */
#pragma once
// Test access to the inside of CHKFTBL: the done flags, single passes, the
// message composer and the tables.
#include <map>
#include <string>
#include <vector>

#include "chkftbl/chkftbl.h"
#include "misc/check.h"
#include "string_gpp/String_gpp.h"

class CHKFTBLTestAccess {
 public:
  // Pointer to one unsigned-char member of the done record; `c.allreadyChecked.*flag` reads that
  // pass's byte in checker c.
  typedef unsigned char CHKFTBL::_allreadyChecked::*Flag;
  // Pointer to a CHKFTBL member function with no arguments, called as `(c.*pass)()`.
  typedef void (CHKFTBL::*Pass)();

  struct PassEntry {
    const char* name;
    Flag flag;
    Pass pass;
  };

  // The passes in their order, each with its done flag.
  static const std::vector<PassEntry>& passes() {
    // Built on the first call as a function-local static and returned by reference, so every test
    // sees the same seventeen entries in this order, which is the order `donePasses` reports in.
    static const std::vector<PassEntry> table = {
        {"metabolites", &CHKFTBL::_allreadyChecked::metabolites, &CHKFTBL::check_metabolites},
        {"inputMetabolites", &CHKFTBL::_allreadyChecked::inputMetabolites,
         &CHKFTBL::check_inputMetabolites},
        {"outputMetabolites", &CHKFTBL::_allreadyChecked::outputMetabolites,
         &CHKFTBL::check_outputMetabolites},
        {"fluxes", &CHKFTBL::_allreadyChecked::fluxes, &CHKFTBL::check_fluxes},
        {"inputFluxes", &CHKFTBL::_allreadyChecked::inputFluxes, &CHKFTBL::check_inputFluxes},
        {"outputFluxes", &CHKFTBL::_allreadyChecked::outputFluxes, &CHKFTBL::check_outputFluxes},
        {"netEqualities", &CHKFTBL::_allreadyChecked::netEqualities, &CHKFTBL::check_netEqualities},
        {"xchEqualities", &CHKFTBL::_allreadyChecked::xchEqualities, &CHKFTBL::check_xchEqualities},
        {"netInequalities", &CHKFTBL::_allreadyChecked::netInequalities,
         &CHKFTBL::check_netInequalities},
        {"xchInequalities", &CHKFTBL::_allreadyChecked::xchInequalities,
         &CHKFTBL::check_xchInequalities},
        {"netFluxes", &CHKFTBL::_allreadyChecked::netFluxes, &CHKFTBL::check_netFluxes},
        {"xchFluxes", &CHKFTBL::_allreadyChecked::xchFluxes, &CHKFTBL::check_xchFluxes},
        {"fluxMeasurement", &CHKFTBL::_allreadyChecked::fluxMeasurement,
         &CHKFTBL::check_fluxMeasurement},
        {"labelInput", &CHKFTBL::_allreadyChecked::labelInput, &CHKFTBL::check_labelInput},
        {"labelMeasurement", &CHKFTBL::_allreadyChecked::labelMeasurement,
         &CHKFTBL::check_labelMeasurement},
        {"peakMeasurement", &CHKFTBL::_allreadyChecked::peakMeasurement,
         &CHKFTBL::check_peakMeasurement},
        {"massSpectrometry", &CHKFTBL::_allreadyChecked::massSpectrometry,
         &CHKFTBL::check_massSpectrometry},
    };
    return table;
  }

  // Size in bytes of the done record, so a test can set it beside `passes().size()`; each listed
  // flag is one unsigned char.
  static std::size_t flagRecordSize() { return sizeof(CHKFTBL::_allreadyChecked); }

  // Names of the passes whose flag is 1, in pass order.
  static std::vector<std::string> donePasses(const CHKFTBL& c) {
    std::vector<std::string> names;
    // Any nonzero byte counts as done, not only 1, and a flag that is absent from the table is
    // never reported.
    for (const PassEntry& p : passes())
      if (c.allreadyChecked.*(p.flag)) names.push_back(p.name);
    return names;
  }

  // Runs one pass through its frame.
  static void run(CHKFTBL& c, const std::string& name) { (c.*(entry(name).pass))(); }

  // Hands the template and the values unchanged to the checker's private composer.
  static String composeText(const CHKFTBL& c, const char* templ,
                            std::initializer_list<String> values) {
    return c.composeText(templ, values);
  }
  // These return references into the checker, so they stay valid only while c lives, and they show
  // what later passes add.
  static const std::map<String, String>& errorMap(const CHKFTBL& c) { return c._errorMap; }
  static const std::map<String, String>& warningMap(const CHKFTBL& c) { return c._warningMap; }
  static const std::map<String, int>& peakMap(const CHKFTBL& c) { return c._peakMap; }
  // The matchers take a non-const checker, while the two fraction helpers below take a const one.
  static int atomCheck(CHKFTBL& c, const char* text) { return c.atomCheck(text); }
  static int atomMatch(CHKFTBL& c, const char* text) { return c.atomMatch(text); }
  static int metaboliteMatch(CHKFTBL& c, const char* text) { return c.metaboliteMatch(text); }
  static int isotopomerMatch(CHKFTBL& c, const char* text) { return c.isotopomerMatch(text); }
  static int cumomerMatch(CHKFTBL& c, const char* text) { return c.cumomerMatch(text); }
  static int fractionMatch(CHKFTBL& c, const char* text) { return c.fractionMatch(text); }
  static std::vector<long> msAtomsInFraction(const CHKFTBL& c, const char* text) {
    return c.msAtomsInFraction(text);
  }
  static long msGreatestAtomNoInFraction(const CHKFTBL& c, const char* text) {
    return c.msGreatestAtomNoInFraction(text);
  }
  // Builds the peak map directly without running a pass, so `peakMap` can be read afterwards.
  static void buildPeakMap(CHKFTBL& c) { c.build_peakMap(); }

 private:
  // Linear search of the table by name. An unknown name trips `FLUX_CHECK`; if that returns, the
  // first pass (metabolites) is used so that every path yields an entry.
  static const PassEntry& entry(const std::string& name) {
    for (const PassEntry& p : passes())
      if (name == p.name) return p;
    // Negating a string literal gives false, so this check always fails, and its expression text
    // names the cause.
    FLUX_CHECK(!"no such pass");
    return passes().front();
  }
};
