#pragma once
// A seeded generator of metabolic networks written as FLX text, for the tests
// and benchmarks of the model build, the labelling simulation and the
// objective. The same options and seed give the same text on every machine
// (the random draws use the raw MT19937 output only).
//
// The network grows feed-forward from a few substrates. Each inner metabolite,
// taken in the order it was made, passes the flux that reaches it on through
// one to three consuming reactions:
//   rearrangement   A -> B, the same carbons in a new order;
//   cleavage        A -> B + C, the carbons split in two;
//   condensation    A + X -> C, X a co-substrate taken up from outside;
//   merge           A -> P, P a metabolite made earlier and not yet passed on;
//   outflow         A -> Aout.
// Metabolites have 1 to 7 carbons. Intra reactions are reversible by chance
// (a free exchange flux), otherwise their exchange flux is fixed at 0; uptakes
// and outflows have no exchange flux. Some net fluxes are measured, and some
// inner metabolites carry a group of cumomer measurements.
//
// Free net fluxes: the balance of every inner metabolite is left one of its
// consumers (the last one made; a co-substrate's balance its uptake); the
// other consumers and the substrate uptakes are free. Every other metabolite
// in a reaction left to a balance was made later, so, in the order the
// metabolites were made, the balances are triangular in the reactions left to
// them: the balances and the free fluxes fix every net flux, and the model
// build accepts every row. All flux values (free values, measured values) come
// from one positive steady state.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace fluxtest {

struct NetGenOptions {
  int reactions = 100;  // the exact number of reactions (at least 2 per substrate)
  std::uint32_t seed = 1;
  int substrates = 0;                 // 0: one per 200 reactions, at least 1
  double reversibleShare = 0.3;       // intra reactions with a free exchange flux
  double fluxMeasuredShare = 0.1;     // reactions with a flux measurement
  double cumomerMeasuredShare = 0.2;  // inner metabolites with a cumomer group
  // Measurements per cumomer group: 0 for one to three by chance (at most the
  // metabolite's carbons); otherwise that many distinct masks (at most the
  // 2^carbons - 1 masks with a marked carbon). A group of more than one is
  // scaled.
  int cumomersPerGroup = 0;
  // Co-substrates: unlabelled, or 10 % fully labelled (so that no metabolite
  // stays unlabelled; a scaled group of measurements that are all 0 has no
  // scale).
  bool labelledCoSubstrates = false;
};

// The FLX text and what it holds.
struct GeneratedNetwork {
  std::string flx;  // the text of an FLX file
  int reactions = 0;
  int innerMetabolites = 0;
  int inputMetabolites = 0;
  int outputMetabolites = 0;
  long innerIsotopomers = 0;  // the sum of 2^carbons over the inner metabolites
  int freeNetFluxes = 0;
  int freeXchFluxes = 0;
  int condensations = 0;
  int cleavages = 0;
  int fluxMeasurements = 0;
  int cumomerGroups = 0;

  // The text as FLXReader reads the file: every white-space character removed.
  std::string text() const {
    std::string t;
    for (char c : flx) {
      if (!std::isspace(static_cast<unsigned char>(c))) t.push_back(c);
    }
    return t;
  }
};

class NetworkGenerator {
 public:
  explicit NetworkGenerator(const NetGenOptions& options) : _opt(options), _rng(options.seed) {}

  GeneratedNetwork generate() {
    const int noOfSubstrates =
        _opt.substrates > 0 ? _opt.substrates : std::max(1, _opt.reactions / 200);
    for (int s = 0; s < noOfSubstrates; ++s) {
      const int carbons = 3 + below(4);
      const int m = newMeta("S", carbons, true);
      Reaction& r = newReaction(Reaction::kInput);
      r.free = true;
      r.net = round6(10.0 + below(90) / 10.0);
      addInput(r, m, "Sin", labelledInput(carbons));
    }
    for (std::size_t m = 0; m < _metas.size(); ++m) {
      if (_metas[m].open) processMeta(static_cast<int>(m));
    }
    return write();
  }

 private:
  struct Meta {
    std::string name;
    int carbons = 0;
    double inflow = 0.0;
    bool open = false;  // made, not yet passed on
  };
  struct Input {
    std::string name;
    int carbons = 0;
    std::vector<std::string> isotopomers;  // "#101 = 0.5"
  };
  struct Reaction {
    enum Kind { kInput, kOutput, kIntra };
    Kind kind = kIntra;
    std::string name;
    std::vector<std::string> educts, products, eductAtoms, productAtoms;
    double net = 0.0;
    bool free = false;
    bool reversible = false;
    double xch = 0.0;
  };

  // ---- Random draws from the raw generator output.
  double uniform() { return static_cast<double>(_rng()) / 4294967296.0; }
  int below(int n) { return static_cast<int>(uniform() * n); }
  bool chance(double p) { return uniform() < p; }

  static double round6(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return std::stod(buf);
  }
  static std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
  }
  static std::string atoms(const std::string& letters) { return "#" + letters; }
  static std::string letters(int n) { return std::string("abcdefg").substr(0, n); }

  int newMeta(const char* prefix, int carbons, bool open) {
    Meta m;
    m.name = prefix + std::to_string(_metas.size());
    m.carbons = carbons;
    m.open = open;
    _metas.push_back(m);
    if (open) ++_noOfOpen;
    return static_cast<int>(_metas.size()) - 1;
  }
  Reaction& newReaction(Reaction::Kind kind) {
    Reaction r;
    r.kind = kind;
    static const char* const prefix[] = {"u", "o", "v"};
    r.name = prefix[kind] + std::to_string(_reactions.size());
    _reactions.push_back(r);
    return _reactions.back();
  }
  // Uptake r of metabolite m from a new input metabolite.
  void addInput(Reaction& r, int m, const char* prefix, std::vector<std::string> isotopomers) {
    Input in;
    in.name = prefix + std::to_string(_inputs.size());
    in.carbons = _metas[m].carbons;
    in.isotopomers = std::move(isotopomers);
    r.educts = {in.name};
    r.products = {_metas[m].name};
    r.eductAtoms = r.productAtoms = {atoms(letters(in.carbons))};
    _metas[m].inflow += r.net;
    _inputs.push_back(in);
  }
  // A substrate labelled at its first carbon, fully, or not at all.
  std::vector<std::string> labelledInput(int carbons) {
    const std::string first = "#1" + std::string(carbons - 1, '0');
    return {first + " = 0.5", "#" + std::string(carbons, '1') + " = 0.2",
            "#" + std::string(carbons, '0') + " = 0.3"};
  }
  void makeIntra(Reaction& r) {
    r.reversible = chance(_opt.reversibleShare);
    if (r.reversible) r.xch = round6(0.1 + below(8) / 10.0);
  }
  // The letters in a random order, or reversed, or kept.
  std::string permuted(int n) {
    std::string s = letters(n);
    const double p = uniform();
    if (p < 0.2) return std::string(s.rbegin(), s.rend());
    if (p < 0.45) {
      for (int i = n - 1; i > 0; --i) std::swap(s[i], s[below(i + 1)]);
    }
    return s;
  }
  // An open metabolite other than m with the given carbons, or -1.
  int mergeTarget(int m, int carbons) {
    std::vector<int> candidates;
    for (std::size_t p = static_cast<std::size_t>(m) + 1; p < _metas.size(); ++p) {
      if (_metas[p].open && _metas[p].carbons == carbons) {
        candidates.push_back(static_cast<int>(p));
      }
    }
    return candidates.empty() ? -1 : candidates[below(static_cast<int>(candidates.size()))];
  }

  // The consumers of open metabolite m. The sum of reactions made and open
  // metabolites left never exceeds the target, and while it is below it, the
  // last open metabolite always makes a new one, so the network ends with
  // exactly the target number of reactions.
  enum Kind { kOutflow, kMerge, kRearrange, kCleave, kCondense };
  void processMeta(int m) {
    const Meta meta = _metas[m];
    _metas[m].open = false;
    --_noOfOpen;
    // Room: reactions and open metabolites that may still be added.
    int room = _opt.reactions - static_cast<int>(_reactions.size()) - _noOfOpen;
    int noOfConsumers = 1;
    if (room > 2) {
      const double p = uniform();
      noOfConsumers = p < 0.55 ? 1 : (p < 0.9 ? 2 : 3);
    }
    std::vector<Kind> kinds;
    for (int c = 0; c < noOfConsumers; ++c) {
      // The frontier is kept near a tenth of the room that is left.
      const bool grow = _noOfOpen + static_cast<int>(kinds.size()) < 2 + room / 10;
      std::vector<Kind> choices;
      const bool hasOutflow = std::find(kinds.begin(), kinds.end(), kOutflow) != kinds.end();
      if (room >= 1 && !hasOutflow) choices.push_back(kOutflow);
      if (room >= 1 && mergeTarget(m, meta.carbons) >= 0) choices.push_back(kMerge);
      if (room >= 2 && grow) {
        choices.push_back(kRearrange);
        choices.push_back(kRearrange);
        if (meta.carbons >= 2) choices.push_back(kCleave);
        if (meta.carbons <= 6) choices.push_back(kCondense);
      }
      if (room >= 2 && _noOfOpen == 0 && kinds.empty()) choices = {kRearrange};
      if (choices.empty()) break;
      const Kind k = choices[below(static_cast<int>(choices.size()))];
      const int cost = k == kOutflow || k == kMerge ? 1 : (k == kRearrange ? 2 : 3);
      if (cost > room) break;
      kinds.push_back(k);
      room -= cost;
    }
    if (kinds.empty()) kinds.push_back(kOutflow);

    // Shares of the inflow; the last consumer is left to the balance.
    std::vector<double> share(kinds.size());
    double total = 0.0;
    for (double& s : share) total += (s = 1.0 + uniform());
    double left = meta.inflow;
    for (std::size_t c = 0; c < kinds.size(); ++c) {
      const bool last = c + 1 == kinds.size();
      const double v = last ? left : round6(meta.inflow * share[c] / total);
      left -= v;
      addConsumer(m, kinds[c], v, !last);
    }
  }

  void addConsumer(int m, Kind kind, double v, bool free) {
    const Meta meta = _metas[m];
    const std::string own = letters(meta.carbons);
    if (kind == kOutflow) {
      Reaction& r = newReaction(Reaction::kOutput);
      r.net = v;
      r.free = free;
      const std::string out = meta.name + "out";
      r.educts = {meta.name};
      r.products = {out};
      r.eductAtoms = r.productAtoms = {atoms(own)};
      _outputs.push_back(out);
      return;
    }
    if (kind == kMerge || kind == kRearrange) {
      const int p =
          kind == kMerge ? mergeTarget(m, meta.carbons) : newMeta("M", meta.carbons, true);
      Reaction& r = newReaction(Reaction::kIntra);
      r.net = v;
      r.free = free;
      makeIntra(r);
      r.educts = {meta.name};
      r.products = {_metas[p].name};
      r.eductAtoms = {atoms(own)};
      r.productAtoms = {atoms(permuted(meta.carbons))};
      _metas[p].inflow += v;
      return;
    }
    if (kind == kCleave) {
      const int split = 1 + below(meta.carbons - 1);
      const std::string order = permuted(meta.carbons);
      const int b = newMeta("M", split, true);
      const int c = newMeta("M", meta.carbons - split, true);
      Reaction& r = newReaction(Reaction::kIntra);
      r.net = v;
      r.free = free;
      makeIntra(r);
      r.educts = {meta.name};
      r.products = {_metas[b].name, _metas[c].name};
      r.eductAtoms = {atoms(own)};
      r.productAtoms = {atoms(order.substr(0, split)), atoms(order.substr(split))};
      _metas[b].inflow += v;
      _metas[c].inflow += v;
      ++_cleavages;
      return;
    }
    // Condensation with a co-substrate X whose uptake is left to X's balance.
    const int extra = 1 + below(7 - meta.carbons);
    const int x = newMeta("X", extra, false);
    const int c = newMeta("M", meta.carbons + extra, true);
    Reaction& r = newReaction(Reaction::kIntra);
    r.net = v;
    r.free = free;
    makeIntra(r);
    const std::string all = letters(meta.carbons + extra);
    r.educts = {meta.name, _metas[x].name};
    r.products = {_metas[c].name};
    r.eductAtoms = {atoms(all.substr(0, meta.carbons)), atoms(all.substr(meta.carbons))};
    r.productAtoms = {atoms(permuted(meta.carbons + extra))};
    _metas[c].inflow += v;
    Reaction& up = newReaction(Reaction::kInput);
    up.net = v;
    if (_opt.labelledCoSubstrates) {
      addInput(
          up, x, "Xin",
          {"#" + std::string(extra, '0') + " = 0.9", "#" + std::string(extra, '1') + " = 0.1"});
    } else {
      addInput(up, x, "Xin", {"#" + std::string(extra, '0') + " = 1"});
    }
    ++_condensations;
  }

  static std::string side(const std::vector<std::string>& items) {
    std::string s;
    for (std::size_t i = 0; i < items.size(); ++i) s += (i ? " + " : "") + items[i];
    return s;
  }

  GeneratedNetwork write() {
    GeneratedNetwork g;
    std::string eqs, netFree, netMeas, xchCons, xchFree, pools;
    for (const Reaction& r : _reactions) {
      eqs += "    " + r.name + " := " + side(r.educts) + " > " + side(r.products) + " , " +
             side(r.eductAtoms) + " > " + side(r.productAtoms) + " ;\n";
      const std::string bound = num(std::ceil(std::max(10.0, 10.0 * r.net)));
      if (r.free) {
        netFree += "      " + r.name + " = " + num(r.net) + " [0:0.1:" + bound + "] ;\n";
        ++g.freeNetFluxes;
      }
      if (r.kind == Reaction::kIntra) {
        if (r.reversible) {
          xchFree += "      " + r.name + " = " + num(r.xch) + " [0:0.1:0.9] ;\n";
          ++g.freeXchFluxes;
        } else {
          xchCons += "      " + r.name + " = 0 ;\n";
        }
      }
      if (r.kind != Reaction::kInput && chance(_opt.fluxMeasuredShare)) {
        const double measured = round6(r.net * (0.97 + 0.06 * uniform()));
        netMeas += "      m" + r.name + " := " + r.name + " = " + num(measured) + " +- " +
                   num(round6(std::max(0.01, 0.05 * r.net))) + " ;\n";
        ++g.fluxMeasurements;
      }
    }
    for (const Input& in : _inputs) {
      pools += "    " + in.name + " := { SIMULATION := { ISOTOPOMERS := {";
      for (const std::string& iso : in.isotopomers) pools += " " + iso + " ;";
      pools += " }; }; };\n";
    }
    for (const Meta& m : _metas) {
      g.innerIsotopomers += 1L << m.carbons;
      if (m.name[0] != 'M' || !chance(_opt.cumomerMeasuredShare)) continue;
      std::string group;
      const int entries = _opt.cumomersPerGroup > 0
                              ? std::min(_opt.cumomersPerGroup, (1 << m.carbons) - 1)
                              : 1 + below(std::min(m.carbons, 3));
      std::vector<std::string> drawn;
      for (int e = 0; e < entries; ++e) {
        std::string mask;
        do {
          mask.assign(static_cast<std::size_t>(m.carbons), 'x');
          mask[static_cast<std::size_t>(below(m.carbons))] = '1';
          for (char& c : mask) {
            if (chance(0.3)) c = '1';
          }
        } while (_opt.cumomersPerGroup > 0 &&
                 std::find(drawn.begin(), drawn.end(), mask) != drawn.end());
        drawn.push_back(mask);
        group += " c" + std::to_string(e) + " := $" + mask + " = " +
                 num(round6(0.05 + 0.5 * uniform())) + " +- 0.01 ;";
      }
      pools += "    " + m.name + " := { METAMEASUREMENT := { CUMOMERS := { g" + m.name + " := {" +
               group + " }; }; }; };\n";
      ++g.cumomerGroups;
    }
    g.reactions = static_cast<int>(_reactions.size());
    g.innerMetabolites = static_cast<int>(_metas.size());
    g.inputMetabolites = static_cast<int>(_inputs.size());
    g.outputMetabolites = static_cast<int>(_outputs.size());
    g.cleavages = _cleavages;
    g.condensations = _condensations;
    g.flx =
        "{\n  PROJECT :=\n  {\n    NAME = generated;\n    VERSION = 1;\n    FORMAT = flx;\n"
        "    DATE = 2026-12-13;\n    COMMENT = " +
        std::to_string(g.reactions) + " reactions seed " + std::to_string(_opt.seed) +
        ";\n  };\n  EQUATIONS :=\n  {\n" + eqs +
        "  };\n  NETFLUXES :=\n  {\n    CONSTRAINTS := { };\n    INEQUALITIES := { };\n"
        "    FREE :=\n    {\n" +
        netFree + "    };\n    FLUXMEASUREMENT :=\n    {\n" + netMeas +
        "    };\n  };\n  XCHFLUXES :=\n  {\n    CONSTRAINTS :=\n    {\n" + xchCons +
        "    };\n    INEQUALITIES := { };\n    FREE :=\n    {\n" + xchFree +
        "    };\n  };\n  POOLS :=\n  {\n" + pools +
        "  };\n  OPTIONS :=\n  {\n    COMBINED_EDUCTS = 1 ;\n  };\n};\n";
    return g;
  }

  NetGenOptions _opt;
  std::mt19937 _rng;
  std::vector<Meta> _metas;
  std::vector<Input> _inputs;
  std::vector<std::string> _outputs;
  std::vector<Reaction> _reactions;
  int _noOfOpen = 0;
  int _cleavages = 0;
  int _condensations = 0;
};

// The FLX text of a generated network (see NetworkGenerator).
inline GeneratedNetwork generateNetwork(const NetGenOptions& options) {
  return NetworkGenerator(options).generate();
}

}  // namespace fluxtest
