#pragma once
// The measurements a fit cannot weight. The fits and the statistics weight
// every measurement by the inverse of its variance (the square of its
// deviation): a measurement whose deviation is 0 or missing, negative, or so
// small that the inverse of its variance is not a finite number leaves the
// weighted residual and the Fisher matrix without meaning (the solves of the
// covariance then fail or give NaN). The programs that weight measurements
// refuse such a model before they build the objective or the statistics.
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "string_gpp/String_gpp.h"

// One line per measurement that cannot be weighted, each beginning with
// prefix, in the order of names (deviations holds one value per name):
//   a negative deviation d:
//     "<prefix>the measurement '<name>' has the deviation <d>; every
//      measurement needs a deviation above 0.\n"
//   a deviation 0 or none (variance v = 0), or a variance that is not a
//   number:
//     "<prefix>the measurement '<name>' has the variance <v>; every
//      measurement needs a deviation above 0.\n"
//   a deviation d whose variance has no finite inverse:
//     "<prefix>the measurement '<name>' has the deviation <d>, too small to
//      weight it: the inverse of its variance is not a finite number.\n"
// Numbers in the stream's default format. Empty when every measurement can
// be weighted.
std::string unweightableMeasurements(const char* prefix, const std::vector<String>& names,
                                     const std::vector<double>& deviations);

// The same for the measurements of the model that the fits weight: its
// cumomer measurements, then (unless cumomersOnly) its flux measurements.
std::string unweightableMeasurements(const char* prefix, const MMFdbData& model,
                                     bool cumomersOnly = false);
