/*
 * Writes sqpfit's Monte-Carlo result file through calls that must come in order. open writes the
 * header and stores the free flux names, runLine appends and writes out one line per run,
 * histograms appends one histogram per stored flux, and close reports any failed write. The flux
 * names given to open fix the width that every later run line and result row is checked against.
 */
#include "sqpfit/montecarlofile.h"

#include <ostream>

#include "misc/check.h"
#include "misc/histogram.h"
#include "misc/outputfile.h"
#include "string_gpp/stdstring.h"

namespace {

constexpr int kHistogramClasses = 20;

}  // namespace

std::string MonteCarloFile::fileName(const String& modelFile, bool bootstrap) {
  return wholeText(modelFile) + (bootstrap ? ".bs_sto" : ".mc_sto");
}

MonteCarloFile::MonteCarloFile(const char* program, std::ostream& err)
    : _program(program), _err(err) {}

bool MonteCarloFile::open(const std::string& name, int noOfMeasurements, int runs,
                          const std::vector<String>& freeFluxNames, bool bootstrap) {
  _name = name;
  _freeFluxNames = freeFluxNames;
  // When opening fails, the name and flux names are already stored, but nothing has been written.
  if (!openOutputStream(_err, _program, _file, _name)) return false;
  _file << "NoMeas\tnoMonteCarlo\tnoFreeFlux\tMC Method\n"
        << noOfMeasurements << "\t" << runs << "\t" << freeFluxNames.size()
        << (bootstrap ? "\tbootstrap_mc" : "\tnormal") << "\n"
        << "Dist"
        << "\tMC_Chi2";
  for (const String& name : freeFluxNames) _file << "\t" << name;
  _file << "\n";
  // The header is written out at once, just as each run line is.
  _file.writeOut();
  return true;
}

void MonteCarloFile::runLine(long double dist, double chi2, const std::vector<double>& x) {
  // x holds an unused x[0] before the n fluxes, so its size is n + 1 and the loop starts at 1.
  FLUX_CHECK(x.size() == _freeFluxNames.size() + 1);
  _file << dist << "  " << chi2 << "  ";
  for (std::size_t j = 1; j < x.size(); ++j) _file << x[j] << "  ";
  _file << "\n";
  _file.writeOut();
}

void MonteCarloFile::histograms(const std::vector<std::vector<double>>& results) {
  FLUX_CHECK(!results.empty());
  _file << "\nHistogram:\n";
  // A single buffer is reused for every flux, and it gathers column k of the results across all
  // runs.
  std::vector<double> values(results.size());
  for (std::size_t k = 0; k < _freeFluxNames.size(); ++k) {
    _file << "\n\t" << _freeFluxNames[k] << "\n";
    for (std::size_t r = 0; r < results.size(); ++r) {
      FLUX_CHECK(results[r].size() == _freeFluxNames.size());
      values[r] = results[r][k];
    }
    buildHistogram(values, kHistogramClasses, _file);
  }
}

bool MonteCarloFile::close() { return closeOutputStream(_err, _program, _file, _name); }
