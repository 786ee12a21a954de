#pragma once
// An isotopomer balance of a small network, solved without the model's
// transition tensors and stage matrices, as an independent check of the
// cumomer simulation.
//
// The reactions are given as texts ("A + B > C", atoms "#ab + #c > #bca") and
// the directed fluxes as numbers. Every inner metabolite's isotopomer
// distribution is the flux-weighted mix of what its forming reactions deliver:
// a reaction direction forms the receiving metabolite's isotopomers from every
// combination of the giving metabolites' isotopomers (independent, so the
// probability of a combination is the product of theirs), each receiving atom
// carrying the label of the giving atom with its letter. The distributions are
// iterated to their fixed point. Masks read atom 0 as the most significant
// bit; input and output reactions move only forward.
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace numtest {

struct IsoReaction {
  std::string name;  // the flux name
  // "A + B > C" and "#ab + #c > #bca".
  std::string metabolites;
  std::string atoms;
};

class IsoBalance {
 public:
  // inner: the inner metabolites with their atom counts; inputs: the input
  // metabolites' isotopomer distributions; fb: the directed flux of
  // "<name>" forward and "<name>~" backward.
  IsoBalance(const std::vector<IsoReaction>& reactions, const std::map<std::string, int>& inner,
             const std::map<std::string, std::vector<double>>& inputs,
             const std::map<std::string, double>& fb)
      : _inner(inner), _inputs(inputs) {
    for (const IsoReaction& r : reactions) {
      const std::vector<Side> sides = parse(r);
      const bool input = _inputs.count(sides[0][0].first) > 0;
      const bool output = !_inner.count(sides[1][0].first);
      _steps.push_back({sides[0], sides[1], fb.at(r.name)});
      if (!input && !output) _steps.push_back({sides[1], sides[0], fb.at(r.name + "~")});
    }
    for (const auto& m : _inner) {
      std::vector<double> d(std::size_t(1) << m.second, 0.0);
      d[0] = 1.0;
      _dist[m.first] = d;
    }
  }

  // Iterates until no fraction moves by more than tol; the number of sweeps.
  int solve(double tol = 1e-16, int maxSweeps = 100000) {
    for (int sweep = 1; sweep <= maxSweeps; ++sweep) {
      double change = 0.0;
      for (auto& m : _dist) {
        std::vector<double> in(m.second.size(), 0.0);
        for (const Step& st : _steps) deliver(st, m.first, in);
        double total = 0.0;
        for (double v : in) total += v;
        if (total <= 0.0) continue;
        for (std::size_t i = 0; i < in.size(); ++i) {
          const double v = in[i] / total;
          change = std::max(change, std::fabs(v - m.second[i]));
          m.second[i] = v;
        }
      }
      if (change <= tol) return sweep;
    }
    return -1;
  }

  const std::vector<double>& isotopomers(const std::string& meta) const { return _dist.at(meta); }

  // Cumomer fraction of mask c: the sum over the isotopomers s with s & c = c.
  std::vector<double> cumomers(const std::string& meta) const {
    const std::vector<double>& iso = _dist.at(meta);
    std::vector<double> cum(iso.size(), 0.0);
    for (std::size_t c = 0; c < iso.size(); ++c)
      for (std::size_t s = 0; s < iso.size(); ++s)
        if ((s & c) == c) cum[c] += iso[s];
    return cum;
  }

 private:
  typedef std::vector<std::pair<std::string, std::string>> Side;  // (name, atom letters)
  struct Step {
    Side giving;
    Side receiving;
    double flux;
  };

  static std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts(1);
    for (char ch : s) {
      if (ch == sep)
        parts.emplace_back();
      else if (ch != ' ')
        parts.back().push_back(ch);
    }
    return parts;
  }

  static std::vector<Side> parse(const IsoReaction& r) {
    const std::vector<std::string> metaSides = split(r.metabolites, '>');
    const std::vector<std::string> atomSides = split(r.atoms, '>');
    std::vector<Side> sides(2);
    for (int k = 0; k < 2; ++k) {
      const std::vector<std::string> metas = split(metaSides[static_cast<std::size_t>(k)], '+');
      const std::vector<std::string> atoms = split(atomSides[static_cast<std::size_t>(k)], '+');
      for (std::size_t i = 0; i < metas.size(); ++i)
        sides[static_cast<std::size_t>(k)].push_back({metas[i], atoms[i].substr(1)});
    }
    return sides;
  }

  const std::vector<double>& distOf(const std::string& meta) const {
    auto in = _inputs.find(meta);
    return in != _inputs.end() ? in->second : _dist.at(meta);
  }

  // Adds to in what step st delivers to the metabolite meta.
  void deliver(const Step& st, const std::string& meta, std::vector<double>& in) const {
    for (const auto& r : st.receiving) {
      if (r.first != meta) continue;
      // All combinations of giving isotopomers, by a mixed-radix counter.
      std::vector<std::size_t> s(st.giving.size(), 0);
      while (true) {
        double w = st.flux;
        for (std::size_t g = 0; g < s.size(); ++g) w *= distOf(st.giving[g].first)[s[g]];
        if (w != 0.0) {
          const std::size_t k = r.second.size();
          std::size_t mask = 0;
          for (std::size_t p = 0; p < k; ++p) {
            const std::size_t bit = labelOf(st.giving, s, r.second[p]);
            mask |= bit << (k - 1 - p);
          }
          in[mask] += w;
        }
        std::size_t g = 0;
        while (g < s.size() && ++s[g] == distOf(st.giving[g].first).size()) s[g++] = 0;
        if (g == s.size()) break;
      }
    }
  }

  // The label of the giving atom with letter a under the isotopomers s.
  static std::size_t labelOf(const Side& giving, const std::vector<std::size_t>& s, char a) {
    for (std::size_t g = 0; g < giving.size(); ++g) {
      const std::string& letters = giving[g].second;
      const std::size_t p = letters.find(a);
      if (p != std::string::npos) return (s[g] >> (letters.size() - 1 - p)) & 1;
    }
    return 0;
  }

  std::map<std::string, int> _inner;
  std::map<std::string, std::vector<double>> _inputs;
  std::vector<Step> _steps;
  std::map<std::string, std::vector<double>> _dist;
};

}  // namespace numtest
