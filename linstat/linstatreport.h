#pragma once
// The pieces of linstat's analysis and reports that do not need the numerics
// chain: the weighting of the system matrix, its rank, the advice on weakly
// determined parameters, the sections of the MATLAB file and the texts that
// stand on standard output and in the log alike.
//
// The parameters of the linearised system are the n free fluxes followed by
// one scale factor per scaled measurement group (p in all); its rows are the
// cumomer measurements followed by the flux measurements (m in all).
// Numbers are written in the stream's default format, matrices and vectors
// with the matrix printer (every value followed by two blanks, a line end
// after each row).
#include <string>
#include <vector>

#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"
#include "string_gpp/String_gpp.h"

// The variances of all measurements: the diagonal of the cumomer measurement
// covariance, then that of the flux measurement covariance.
LaVectorDouble measurementVariances(const LaGenMatDouble& cumCov, const LaGenMatDouble& fluxCov);

// S with row i divided by the square root of variance i (m x p).
LaGenMatDouble weightedSystemMatrix(const LaGenMatDouble& S, const LaVectorDouble& variances);

// The tolerance of the rank decision for the singular values s (largest
// first): sqrt(s[0] * 1e-15), the square root of the product. 0 without
// singular values.
double rankTolerance(const LaVectorDouble& s);
// The number of singular values strictly above rankTolerance(s); 0 without
// singular values.
int systemRank(const LaVectorDouble& s);

// The advice on the parameters the measurements determine worst, printed and
// logged alike. V holds the right singular vectors as columns (p x p),
// freeFluxNames the n names of the free fluxes. The columns are walked from
// the last (smallest singular value) to the first; in column k the row with
// the largest absolute entry among the rows not picked yet is picked (a later
// row must exceed the best so far; when every remaining entry is 0, row 0 is
// picked, even again). Before the first column k below rank the second
// heading stands. A picked row r below n is named by its free flux, any other
// as measurement group r - n (counted from 0). picked receives the rows in
// the order picked.
std::string identifiabilityAdvice(const LaGenMatDouble& V, int rank,
                                  const std::vector<String>& freeFluxNames,
                                  std::vector<int>& picked);

// The text after the advice when the rank is below p.
std::string rankProblemText();

// The names of the p parameters, as the deviation report gives them: the n
// free fluxes, then "Scaling_Factor_Group k" for every scaled group (k
// counted from 1).
std::vector<String> parameterNames(const std::vector<String>& freeFluxNames, int p);

// "" when every element of M is a finite number. Otherwise one line on the
// first element that is not (columns one after the other), naming its row
// and its column (the value is written "inf", "-inf" or "nan"):
//   "The <matrix> holds <value> at the <rowKind> '<row name>' and the
//   <colKind> '<column name>': it is not finite and cannot be analysed.\n"
// The singular values of such a matrix cannot be computed.
std::string nonFiniteReport(const char* matrix, const LaGenMatDouble& M, const char* rowKind,
                            const std::vector<String>& rowNames, const char* colKind,
                            const std::vector<String>& colNames);

// "" when no deviation is NaN. Otherwise one line naming the parameters and
// the fluxes (net or exchange part) whose deviation is NaN, each list left
// out when it is empty:
//   "<program>: the deviation is not a number for the parameters a, b and
//   for the fluxes f (net), g (xch); the Fisher matrix is singular or nearly
//   so.\n"
// parameterDev holds the deviations of the parameters, netDev and xchDev
// those of the fluxes named by fluxNames.
std::string nanDeviationReport(const char* program, const std::vector<String>& parameterNames,
                               const std::vector<double>& parameterDev,
                               const std::vector<String>& fluxNames,
                               const std::vector<double>& netDev,
                               const std::vector<double>& xchDev);

// Section %X of the MATLAB file: "%X\n", then per row of S its first n
// values with "\t" between them and a line end, then "\n".
std::string systemMatrixSection(const LaGenMatDouble& S, int n);
// A section of vectors: the heading, the vector a and then b (if given) with
// the matrix printer (one value per line), then "\n" (%S, %y, %a).
std::string vectorSection(const char* heading, const LaVectorDouble& a,
                          const LaVectorDouble& b = LaVectorDouble());
// Section %MessNamen: per cumomer measurement the part of its name before the
// first "$", "#" and a counter (1 for a part that differs from the line
// before, one more for each repeat; the line before the first counts as the
// empty part) and a line end; per flux measurement the part of its name
// before the first "="; then "\n". A name without "$" or "=" has the empty
// part.
std::string measurementNamesSection(const std::vector<String>& cumMeasNames,
                                    const std::vector<String>& fluxMeasNames);

// The MATLAB form of a free-flux name: the part before its first "_", "_{",
// the part after the first "_" of the part after the first "_", "}":
// r1__NET gives r1_{NET}, out_a__XCH gives out_{_XCH}.
String matlabFluxName(const String& name);
