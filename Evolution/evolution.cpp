#include "Evolution/evolution.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <ostream>

#include "coool/densmatrix.h"
#include "misc/check.h"

namespace {

// The number pi as the strategy's angles take it.
const double kPi = 3.1415926535;

// Generations between two adaptations of the radius.
const int kCheckFreq = 10;

// The row at which a value v enters the ranking table valueList (ascending
// values). A parent (afterEqual false) goes before the rows of equal value, a
// child (afterEqual true) after them. A NaN value has no rank among numbers:
// it goes to the end, below every number.
int insertionRow(const DensMatrix<double>& valueList, double v, bool afterEqual) {
  const int rows = valueList.numOfRows();
  if (std::isnan(v)) return rows;
  auto ahead = [&](int k) {
    const double w = valueList[k][0];
    return afterEqual ? w <= v : w < v;
  };
  int k = 0;
  while (ahead(k) && k < rows - 1) ++k;
  if (ahead(k)) ++k;
  return k;
}

// Inserts the model number m with its value v as row k of both tables.
void insertRow(DensMatrix<int>& bestList, DensMatrix<double>& valueList, int k, int m, double v) {
  bestList.addVal(k, Vector<int>(1, &m));
  valueList.addVal(k, Vector<double>(1, &v));
}

}  // namespace

Evolution::Evolution(ObjectiveFunction* f, const Model<double>* models, int iter, int mu,
                     int lambda, double variation, long scaleFlg, std::ostream& trace)
    : _trace(&trace) {
  const unsigned t = static_cast<unsigned>(std::time(nullptr));
  *_trace << "srand seed: " << t << "\n";
  srandom(t);
  construct(f, models, iter, mu, lambda, variation, scaleFlg);
}

Evolution::Evolution(ObjectiveFunction* f, const Model<double>* models, int iter, int mu,
                     int lambda, double variation, int seed, long scaleFlg, std::ostream& trace)
    : _trace(&trace) {
  *_trace << "srand seed (by calling function): " << seed << "\n";
  srandom(static_cast<unsigned>(seed));
  construct(f, models, iter, mu, lambda, variation, scaleFlg);
}

void Evolution::construct(ObjectiveFunction* f, const Model<double>* models, int iter, int nParents,
                          int nChilds, double variation, long scaleFlg) {
  // A population needs a parent, an objective and its start models.
  FLUX_CHECK(f != nullptr && models != nullptr && nParents >= 1 && nChilds >= 0);
  bufEmpty = 1;
  buf = 0.0;
  alpha = variation;
  alphaFactor = scaleFlg == 1 ? 0.85 : 1.0;
  iterMax = iter;
  mu = nParents;
  lambda = nChilds;
  fp = f;
  nd = models[0].modSize();
  parents.assign(static_cast<std::size_t>(mu), Model<double>(nd));
  parents_sort_buffer.assign(static_cast<std::size_t>(mu), Model<double>(nd));
  for (int i = 0; i < mu; ++i) parents[static_cast<std::size_t>(i)] = models[i];
  descendants.assign(static_cast<std::size_t>(mu) * static_cast<std::size_t>(lambda),
                     Model<double>(nd));
  values.assign(static_cast<std::size_t>(mu), std::numeric_limits<double>::quiet_NaN());
  rndVar.resetSize(nd);
}

Evolution::~Evolution() = default;

Model<double> Evolution::optimizer(Model<double>&) { return Model<double>(0); }

Model<long> Evolution::optimizer(Model<long>&) { return Model<long>(0); }

double Evolution::rand01() { return static_cast<double>(random()) / 2147483647.0; }

Vector<double> Evolution::createRndVar(double s) {
  for (int i = 0; i < rndVar.size(); ++i) {
    if (bufEmpty != 0) {
      // ln 0 has no value: a zero draw for the radius is drawn again.
      double u1 = rand01();
      while (u1 == 0.0) u1 = rand01();
      const double r = std::sqrt(-2.0 * std::log(u1));
      const double phi = (kPi + kPi) * rand01();
      rndVar[i] = (s * r) * std::cos(phi);
      buf = (s * r) * std::sin(phi);
      bufEmpty = 0;
    } else {
      rndVar[i] = buf;
      bufEmpty = 1;
    }
  }
  return rndVar;
}

void Evolution::createDescendants() {
  for (int i = 0; i < mu; ++i) {
    for (int j = 0; j < lambda; ++j) {
      descendants[static_cast<std::size_t>(i * lambda + j)] =
          parents[static_cast<std::size_t>(i)].update(1.0, 1.0, createRndVar(alpha));
    }
  }
}

Model<double> Evolution::optimizer(double) {
  // Model numbers (parents 0 .. mu-1, child c as mu + c) and their values,
  // row by row in ascending order of value.
  DensMatrix<int> bestList(1, 1);
  DensMatrix<double> valueList(1, 1);
  int countImprov = 0;
  int g = 0;
  do {
    ++g;
    if (g == 1) {
      for (int p = 0; p < mu; ++p) {
        const double v = fp->performance(parents[static_cast<std::size_t>(p)]);
        if (p == 0) {
          bestList[0][0] = 0;
          valueList[0][0] = v;
        } else {
          insertRow(bestList, valueList, insertionRow(valueList, v, false), p, v);
        }
      }
    }

    createDescendants();
    for (int c = 0; c < mu * lambda; ++c) {
      const double v = fp->performance(descendants[static_cast<std::size_t>(c)]);
      const int k = insertionRow(valueList, v, true);
      insertRow(bestList, valueList, k, mu + c, v);
      *_trace << "inserted in " << k << " with value " << v << "\n";
    }

    // The best mu go on. A success is a child ahead of every surviving parent.
    int allBestWereChildsUntilNow = 1;
    for (int i = 0; i < mu; ++i) {
      const int m = bestList[i][0];
      if (m < mu) {
        parents_sort_buffer[static_cast<std::size_t>(i)] = parents[static_cast<std::size_t>(m)];
        allBestWereChildsUntilNow = 0;
      } else {
        parents_sort_buffer[static_cast<std::size_t>(i)] =
            descendants[static_cast<std::size_t>(m - mu)];
        if (allBestWereChildsUntilNow != 0) ++countImprov;
      }
      bestList[i][0] = i;
    }
    for (int i = 0; i < mu; ++i) {
      parents[static_cast<std::size_t>(i)] = parents_sort_buffer[static_cast<std::size_t>(i)];
    }
    for (int r = valueList.numOfRows() - 1; r >= mu; --r) {
      bestList.delVal(r);
      valueList.delVal(r);
    }

    // More than a tenth of the children of the last generations succeeded:
    // a wider radius, else a narrower one (countImprov > 0.1·mu·lambda·10,
    // compared in whole numbers).
    if (g % kCheckFreq == 0) {
      if (10LL * countImprov > static_cast<long long>(mu) * lambda * kCheckFreq) {
        alpha = alpha / alphaFactor;
        *_trace << "\nScaled up " << countImprov << " " << alpha << "\n";
      } else {
        alpha = alpha * alphaFactor;
        *_trace << "\nScaled down " << countImprov << " " << alpha << "\n";
      }
      countImprov = 0;
    }
  } while (g < iterMax);

  for (int i = 0; i < mu; ++i) values[static_cast<std::size_t>(i)] = valueList[i][0];
  return parents[0];
}
