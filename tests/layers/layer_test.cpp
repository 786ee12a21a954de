// The layer order of the code base (CONVENTIONS.md), enforced on every
// #include "folder/file" of the libraries and programs (tests and benchmarks
// are not read). The floors, lowest last:
//
//   programs     sqpfit  esfit  linstat  labelsim  tabtrans  tabscan
//   front end    frontend
//   objective    CumSimFun
//   numerics     cumnumeric
//   model        fdbdata
//   FLX row      flxdata  |  FTBL side: strutil  ftbldata  chkftbl  zovu2zod
//   optimisers   coool  Evolution  sqpsolver
//   foundations  misc  string_gpp  stlAddOn  random  lapackpp  lapack_addon  logger  qnyutil
//                argtable
//
// The table below says on which floor each folder stands; the order within a
// floor is the build order, FLUX_FOLDERS of the root CMakeLists.txt, read
// from there (and checked to go floor by floor, so the two cannot disagree).
//
// A folder includes its own files and folders of a lower floor; within a
// floor only folders listed before it, with these exceptions: the two sides
// of the FLX row never include each other (the FTBL side never includes the
// FLX classes, the model or the numerics); no program includes another
// program's folder; tabtrans and tabscan reach neither the FLX classes, the
// model, the numerics, the objective nor the optimisers, also not through the
// headers they include. So the optimisers never reach the model, the
// numerics or the objective. Every quoted include names a known folder from
// the repository root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/misc/testutil.h"

namespace {

namespace fs = std::filesystem;

enum Floor { FOUNDATIONS, OPTIMISERS, FLX_ROW, MODEL, NUMERICS, OBJECTIVE, FRONT_END, PROGRAMS };

struct Folder {
  const char* name;
  Floor floor;
  const char* side;  // on the FLX row: "FLX" or "FTBL"
};

const Folder kFolders[] = {
    {"misc", FOUNDATIONS, ""},     {"string_gpp", FOUNDATIONS, ""},
    {"stlAddOn", FOUNDATIONS, ""}, {"random", FOUNDATIONS, ""},
    {"lapackpp", FOUNDATIONS, ""}, {"lapack_addon", FOUNDATIONS, ""},
    {"logger", FOUNDATIONS, ""},   {"qnyutil", FOUNDATIONS, ""},
    {"argtable", FOUNDATIONS, ""}, {"coool", OPTIMISERS, ""},
    {"Evolution", OPTIMISERS, ""}, {"sqpsolver", OPTIMISERS, ""},
    {"flxdata", FLX_ROW, "FLX"},   {"strutil", FLX_ROW, "FTBL"},
    {"ftbldata", FLX_ROW, "FTBL"}, {"chkftbl", FLX_ROW, "FTBL"},
    {"zovu2zod", FLX_ROW, "FTBL"}, {"fdbdata", MODEL, ""},
    {"cumnumeric", NUMERICS, ""},  {"CumSimFun", OBJECTIVE, ""},
    {"frontend", FRONT_END, ""},   {"sqpfit", PROGRAMS, ""},
    {"esfit", PROGRAMS, ""},       {"linstat", PROGRAMS, ""},
    {"labelsim", PROGRAMS, ""},    {"tabtrans", PROGRAMS, ""},
    {"tabscan", PROGRAMS, ""},
};
// What tabtrans and tabscan never reach.
const std::set<std::string> kOutOfReachOfTheFTBLTools = {
    "flxdata", "fdbdata", "cumnumeric", "CumSimFun", "coool", "Evolution", "sqpsolver"};
// Top-level folders that hold no library or program (besides the build
// folders, build*).
const std::set<std::string> kNotLayered = {"tests", "bench", "scripts", "examples"};

const Folder* folder(const std::string& name) {
  for (const Folder& f : kFolders) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

// The words of set(FLUX_FOLDERS ...) in a CMakeLists.txt text, comments left
// out; empty when there is no such list.
std::vector<std::string> folderList(const std::string& cmake) {
  std::vector<std::string> words;
  const std::size_t start = cmake.find("set(FLUX_FOLDERS");
  if (start == std::string::npos) return words;
  const std::size_t end = cmake.find(')', start);
  std::istringstream lines(cmake.substr(start + 16, end - start - 16));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::string word;
    while (in >> word) words.push_back(word);
  }
  return words;
}

// The build order of the tree.
const std::vector<std::string>& buildOrder() {
  static const std::vector<std::string> order =
      folderList(fluxtest::readFile(FLUX_SOURCE_DIR "/CMakeLists.txt"));
  return order;
}

// Position of a folder in the build order; -1 when it is not built.
int rank(const std::string& name) {
  const std::vector<std::string>& order = buildOrder();
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Why a build order disagrees with the table, one line each: a folder not in
// the table, one of the table not built, one listed before a folder of a
// lower floor.
std::vector<std::string> orderBreaches(const std::vector<std::string>& order) {
  std::vector<std::string> lines;
  for (const Folder& f : kFolders) {
    bool listed = false;
    for (const std::string& name : order) listed = listed || name == f.name;
    if (!listed) lines.push_back(std::string(f.name) + ": in the layer table, not built");
  }
  const Folder* highest = nullptr;
  for (const std::string& name : order) {
    const Folder* f = folder(name);
    if (f == nullptr) {
      lines.push_back(name + ": built, not in the layer table");
      continue;
    }
    if (highest != nullptr && f->floor < highest->floor) {
      lines.push_back(name + ": built after " + highest->name + " of a higher floor");
    }
    if (highest == nullptr || f->floor > highest->floor) highest = f;
  }
  return lines;
}

std::string folderOf(const std::string& path) { return path.substr(0, path.find('/')); }

// Why an include from folder `from` of folder `to` breaks the order; "" when
// it keeps it.
std::string breach(const std::string& from, const std::string& to) {
  const Folder* a = folder(from);
  const Folder* b = folder(to);
  if (a == nullptr || b == nullptr) return "unknown folder (add it to the layer table)";
  if (from == to) return "";
  if (std::string(a->side) == "FTBL" && (b->floor > FLX_ROW || std::string(b->side) == "FLX")) {
    return "the FTBL side never includes the FLX classes, the model or the numerics";
  }
  if (b->floor > a->floor) return "points upward";
  if (b->floor < a->floor) return "";
  if (a->floor == PROGRAMS) return "no program includes another program's folder";
  if (std::string(a->side) != b->side) return "the FLX and FTBL sides never include each other";
  if (rank(to) >= rank(from)) return "points upward within its floor";
  return "";
}

// The quoted includes of a file, in order: the name between the quotes of
// every line that is #include "name" (blanks allowed around the "#").
std::vector<std::string> includesOf(const fs::path& file) {
  std::vector<std::string> found;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::size_t p = line.find_first_not_of(" \t");
    if (p == std::string::npos || line[p] != '#') continue;
    p = line.find_first_not_of(" \t", p + 1);
    if (p == std::string::npos || line.compare(p, 7, "include") != 0) continue;
    p = line.find_first_not_of(" \t", p + 7);
    if (p == std::string::npos || line[p] != '"') continue;
    const std::size_t end = line.find('"', p + 1);
    if (end != std::string::npos) found.push_back(line.substr(p + 1, end - p - 1));
  }
  return found;
}

bool isSource(const fs::path& p) {
  const std::string e = p.extension().string();
  return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc" || e == ".c";
}

// Every breach of the rules in the tree below root, one line each.
std::vector<std::string> layerBreaches(const fs::path& root) {
  std::vector<std::string> lines;
  std::map<std::string, std::vector<std::string>> includes;  // file -> its includes
  for (const fs::directory_entry& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name[0] == '.' || name.rfind("build", 0) == 0 ||
        kNotLayered.count(name)) {
      continue;
    }
    if (folder(name) == nullptr) {
      if (fs::exists(top.path() / "CMakeLists.txt")) {
        lines.push_back(name + "/: unknown folder (add it to the layer table)");
      }
      continue;
    }
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(top.path())) {
      if (!e.is_regular_file() || !isSource(e.path())) continue;
      const std::string file = fs::relative(e.path(), root).generic_string();
      includes[file] = includesOf(e.path());
    }
  }

  for (const auto& [file, incs] : includes) {
    for (const std::string& inc : incs) {
      if (inc.find('/') == std::string::npos) {
        lines.push_back(file + ": \"" + inc + "\" is not included from the repository root");
        continue;
      }
      const std::string why = breach(folderOf(file), folderOf(inc));
      if (!why.empty()) lines.push_back(file + ": \"" + inc + "\" " + why);
    }
  }

  // tabtrans and tabscan: every header they reach.
  for (const auto& [file, incs] : includes) {
    const std::string from = folderOf(file);
    if (from != "tabtrans" && from != "tabscan") continue;
    std::vector<std::string> todo = incs;
    std::set<std::string> seen;
    while (!todo.empty()) {
      const std::string h = todo.back();
      todo.pop_back();
      if (!seen.insert(h).second) continue;
      if (kOutOfReachOfTheFTBLTools.count(folderOf(h))) {
        lines.push_back(file + ": reaches \"" + h + "\" (" + from +
                        " never includes the model or the numerics)");
      }
      const auto it = includes.find(h);
      if (it != includes.end()) todo.insert(todo.end(), it->second.begin(), it->second.end());
    }
  }

  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// ---- The tree as it stands -------------------------------------------------

TEST(Layers, EveryIncludeOfTheTreeKeepsTheOrder) {
  const std::vector<std::string> lines = layerBreaches(FLUX_SOURCE_DIR);
  EXPECT_TRUE(lines.empty()) << joined(lines);
}

// ---- The build order and the table -----------------------------------------

TEST(Layers, TheBuildOrderGoesFloorByFloorOverTheFoldersOfTheTable) {
  ASSERT_FALSE(buildOrder().empty()) << "no set(FLUX_FOLDERS ...) in CMakeLists.txt";
  const std::vector<std::string> lines = orderBreaches(buildOrder());
  EXPECT_TRUE(lines.empty()) << joined(lines);
}

TEST(Layers, ABuildOrderThatDisagreesWithTheTableIsNamed) {
  std::vector<std::string> order = buildOrder();
  std::vector<std::string> wrong;
  for (const std::string& name : order) {
    if (name == "fdbdata") continue;  // not built
    if (name == "coool") {
      wrong.push_back("flxdata");  // before the optimisers
      wrong.push_back("coool");
      continue;
    }
    if (name != "flxdata") wrong.push_back(name);
  }
  wrong.push_back("newlib");
  EXPECT_EQ(joined(orderBreaches(wrong)),
            "fdbdata: in the layer table, not built\n"
            "coool: built after flxdata of a higher floor\n"
            "Evolution: built after flxdata of a higher floor\n"
            "sqpsolver: built after flxdata of a higher floor\n"
            "newlib: built, not in the layer table\n");
  EXPECT_EQ(folderList("project(x)\nset(FLUX_FOLDERS\n  # floor one\n  a b # after\n  c)\n"),
            (std::vector<std::string>{"a", "b", "c"}));
}

// ---- The rules, for pairs of folders ------------------------------------------

TEST(Layers, RulesForPairsOfFolders) {
  const struct {
    const char* from;
    const char* to;
    bool allowed;
  } cases[] = {
      // foundations, in their order
      {"string_gpp", "misc", true},
      {"misc", "string_gpp", false},
      {"qnyutil", "lapackpp", true},
      {"lapackpp", "qnyutil", false},
      {"argtable", "string_gpp", true},
      {"string_gpp", "argtable", false},
      // the optimisers: over the foundations, never the model, the numerics
      // or the objective
      {"Evolution", "coool", true},
      {"coool", "Evolution", false},
      {"sqpsolver", "lapackpp", true},
      {"coool", "misc", true},
      {"argtable", "sqpsolver", false},
      {"coool", "cumnumeric", false},
      {"Evolution", "CumSimFun", false},
      {"sqpsolver", "fdbdata", false},
      {"coool", "flxdata", false},
      // the FLX row and its two sides
      {"flxdata", "string_gpp", true},
      {"ftbldata", "strutil", true},
      {"chkftbl", "ftbldata", true},
      {"zovu2zod", "chkftbl", true},
      {"ftbldata", "chkftbl", false},
      {"zovu2zod", "flxdata", false},
      {"flxdata", "ftbldata", false},
      {"chkftbl", "fdbdata", false},
      {"ftbldata", "cumnumeric", false},
      {"argtable", "flxdata", false},
      // model, numerics, objective
      {"fdbdata", "flxdata", true},
      {"fdbdata", "qnyutil", true},
      {"flxdata", "fdbdata", false},
      {"cumnumeric", "fdbdata", true},
      {"fdbdata", "cumnumeric", false},
      {"CumSimFun", "coool", true},
      {"CumSimFun", "cumnumeric", true},
      {"cumnumeric", "CumSimFun", false},
      // the front end
      {"frontend", "CumSimFun", true},
      {"frontend", "zovu2zod", true},
      {"CumSimFun", "frontend", false},
      {"frontend", "sqpfit", false},
      // the programs: the floors below, never another program
      {"sqpfit", "frontend", true},
      {"esfit", "frontend", true},
      {"tabtrans", "frontend", true},
      {"sqpfit", "CumSimFun", true},
      {"sqpfit", "argtable", true},
      {"esfit", "Evolution", true},
      {"tabscan", "ftbldata", true},
      {"sqpfit", "esfit", false},
      {"esfit", "sqpfit", false},
      {"linstat", "labelsim", false},
      {"tabscan", "tabtrans", false},
      {"tabtrans", "tabscan", false},
      {"Evolution", "esfit", false},
      {"fdbdata", "newfolder", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(breach(c.from, c.to).empty(), c.allowed) << c.from << " -> " << c.to;
  }
}

// A small tree with one breach of each kind.
using LayerTree = fluxtest::TempDirTest;

void writeSource(const std::string& path, const std::vector<std::string>& includes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path);
  for (const std::string& inc : includes) out << "#include \"" << inc << "\"\n";
}

TEST_F(LayerTree, EachKindOfBreachIsNamed) {
  writeSource("flxdata/flxa.h", {"string_gpp/String_gpp.h", "fdbdata/fdbdata.h"});
  writeSource("fdbdata/fdbdata.h", {"flxread.h"});
  std::ofstream("fdbdata/spaced.cpp") << "  #  include \"cumnumeric/solver.h\"\n"
                                      << "// #include \"CumSimFun/objective.h\"\n";
  writeSource("frontend/frontend.h", {"fdbdata/fdbdata.h"});
  writeSource("tabtrans/main.cpp", {"frontend/frontend.h", "ftbldata/ftbldata.h"});
  writeSource("coool/optima.h", {"misc/check.h", "cumnumeric/numtheta.h"});
  writeSource("esfit/esfit.cpp", {"frontend/frontend.h", "sqpfit/fitproblem.h"});
  writeSource("newlib/CMakeLists.txt", {});
  EXPECT_EQ(joined(layerBreaches(_dir)),
            "newlib/: unknown folder (add it to the layer table)\n"
            "coool/optima.h: \"cumnumeric/numtheta.h\" points upward\n"
            "esfit/esfit.cpp: \"sqpfit/fitproblem.h\" no program includes another program's "
            "folder\n"
            "fdbdata/fdbdata.h: \"flxread.h\" is not included from the repository root\n"
            "fdbdata/spaced.cpp: \"cumnumeric/solver.h\" points upward\n"
            "flxdata/flxa.h: \"fdbdata/fdbdata.h\" points upward\n"
            "tabtrans/main.cpp: reaches \"fdbdata/fdbdata.h\" (tabtrans never includes the "
            "model or the numerics)\n");
}

}  // namespace
