#pragma once
// The measurements a fit cannot weight. The fits and the statistics weight
// every measurement by the inverse of its variance (the square of its
// deviation, so that a deviation of -0.3 weighs as 0.3): a measurement whose
// deviation is 0, missing or not a number, or so small that the inverse of
// its variance is not a finite number (its square may even round to 0)
// leaves the weighted residual and the Fisher matrix without meaning (the
// solves of the covariance then fail or give NaN); one so large that its
// variance is not a finite number (from about 1.34e154, the square root of
// the largest double, on) would weigh 0 and draw infinite Monte-Carlo noise.
// The programs that weight measurements refuse such a model before they
// build the objective or the statistics.
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "string_gpp/String_gpp.h"

// One line per measurement that cannot be weighted, each beginning with
// prefix, in the order of names (deviations holds one value per name):
//   a deviation 0 or none (variance v = 0), or one that is not a number
//   (variance v not a number):
//     "<prefix>the measurement '<name>' has the variance <v>; every
//      measurement needs a deviation above 0.\n"
//   another deviation d whose variance has no finite inverse (1e-160, also
//   1e-200, whose square is 0):
//     "<prefix>the measurement '<name>' has the deviation <d>, too small to
//      weight it: the inverse of its variance is not a finite number.\n"
//   another deviation d whose variance is not a finite number (1e155, 1e200,
//   an infinity):
//     "<prefix>the measurement '<name>' has the deviation <d>, too large to
//      weight it: its variance is not a finite number.\n"
// Numbers in the stream's default format. Empty when every measurement can
// be weighted.
std::string unweightableMeasurements(const char* prefix, const std::vector<String>& names,
                                     const std::vector<double>& deviations);

// The same for the measurements of the model that the fits weight: its
// cumomer measurements, then (unless cumomersOnly) its flux measurements.
std::string unweightableMeasurements(const char* prefix, const MMFdbData& model,
                                     bool cumomersOnly = false);
