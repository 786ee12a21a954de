/*
 * Builds the start population from one set of bounds and one constraint function shared by every
 * model. Model 0 takes the start vector directly. Each further model is a fresh copy of model 0,
 * moved by one random update.
 */
#include "esfit/startpopulation.h"

#include <cmath>
#include <ostream>

#include "misc/check.h"
#include "random/rand.h"

std::vector<Model<double>> startPopulation(const Vector<double>& maxp, const Vector<double>& minp,
                                           Model<double>::ConstraintFunction f,
                                           const LaVectorDouble& startVector, int noOfParents,
                                           double variation, std::ostream& out) {
  const int n = maxp.size();
  // A population of at least one model, one start value per free flux, a
  // radius that has a square root.
  FLUX_CHECK(noOfParents >= 1 && startVector.size() == n && variation >= 0);
  std::vector<Model<double>> marr(static_cast<std::size_t>(noOfParents),
                                  Model<double>(maxp, minp, f));
  for (int j = 0; j < n; ++j) marr[0][j] = startVector(j);

  // This is the standard deviation of each deviate. For example, variation 0.1 gives sqrt(1.0) =
  // 1, and variation 0 gives no spread.
  const double spread = std::sqrt(10.0 * variation);
  Vector<double> randVect(n);
  for (int i = 1; i < noOfParents; ++i) {
    for (int j = 0; j < n; ++j) randVect[j] = box_muller_randn() * spread;
    const std::size_t k = static_cast<std::size_t>(i);
    // Copying model 0 first makes each move start from the start vector rather than from the model
    // made before it.
    marr[k] = marr[0];
    out << "\nupdate: " << i << "\n";
    marr[k] = marr[k].update(1.0, 1.0, randVect);
  }
  return marr;
}
