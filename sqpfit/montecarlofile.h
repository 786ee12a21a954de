#pragma once
// MonteCarloFile: the result file of sqpfit's Monte-Carlo or bootstrap runs,
// the model file name with ".mc_sto" (normal runs) or ".bs_sto" (-bootstrap)
// appended, written with mode 0664 (an existing file is emptied). Numbers in
// the stream's default format (six significant digits):
//
//   NoMeas\tnoMonteCarlo\tnoFreeFlux\tMC Method\n
//   <M>\t<runs>\t<n>\tnormal\n                     (or \tbootstrap_mc)
//   Dist\tMC_Chi2\t<free flux 1>\t...\t<free flux n>\n
//   <Dist>  <MC_Chi2>  <x1>  ...  <xn>  \n         one line per run, on disk
//                                                  as soon as it is written
//   \nHistogram:\n
//   \n\t<free flux k>\n<buildHistogram of flux k over the runs, 20 classes>
//                                                  per free flux
//
// A file that cannot be created is said on the error stream before the first
// run,
//   "<program>: cannot write file '<name>': <reason>\n",
// and sqpfit ends with exit status 3; so does a write that fails (a full
// disk), said when the file is closed.
#include <iosfwd>
#include <string>
#include <vector>

#include "misc/outputfilestream.h"
#include "string_gpp/String_gpp.h"

class MonteCarloFile {
 public:
  // The file name for the model file name.
  static std::string fileName(const String& modelFile, bool bootstrap);

  // program: the name in the lines on err; both must outlive the object.
  MonteCarloFile(const char* program, std::ostream& err);
  MonteCarloFile(const MonteCarloFile&) = delete;
  MonteCarloFile& operator=(const MonteCarloFile&) = delete;

  // Creates the file and writes the three header lines; false (with the line
  // on err) when it cannot be created.
  bool open(const std::string& name, int noOfMeasurements, int runs,
            const std::vector<String>& freeFluxNames, bool bootstrap);
  // One run line, written out to the file: x holds the fitted free fluxes at
  // x[1..n]. Dist may lie above the largest double (sqpfit/montecarlo.h); it
  // is written as the stream writes a number, like the others.
  void runLine(long double dist, double chi2, const std::vector<double>& x);
  // "\nHistogram:\n" and the histogram of every free flux over the runs,
  // results[r][k] the k-th free flux of run r (at least one run).
  void histograms(const std::vector<std::vector<double>>& results);
  // Closes the file; false (with the line on err) when a write failed.
  bool close();

 private:
  const char* _program;
  std::ostream& _err;
  std::string _name;
  std::vector<String> _freeFluxNames;
  OutputFileStream _file;
};
