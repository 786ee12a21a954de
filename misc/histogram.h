#pragma once
// Summary statistics and a text histogram of a sample.
#include <iostream>
#include <ostream>
#include <vector>

// Writes to os the mean, the sample standard deviation, the smallest and the
// largest value, then a table of nbins bins of a "nice" width (0.01, 0.02,
// 0.05, 0.1, ...) with one bar per bin. Bin i covers (o + m*i, o + m*(i+1)],
// the edges as printed; a sample above the last edge is counted in the last
// bin. Requires at least one sample and nbins > 0.
void buildHistogram(std::vector<double>& samples, int nbins, std::ostream& os);

// The bar of one histogram line: n / unit times "*", then ">" when a remainder
// is left. Requires unit > 0.
void starbar(int n, int unit, std::ostream& os = std::cout);
