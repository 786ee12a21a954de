// The layer order of the code base (CONVENTIONS.md), enforced on every
// #include "folder/file" of the libraries and programs (tests and benchmarks
// are not read):
//
//   programs     sqpfit  Evolution  esfit  linstat  labelsim  tabtrans  tabscan
//   front end    frontend
//   objective    CumSimFun
//   numerics     cumnumeric  coool
//   model        fdbdata
//   FLX row      flxdata  |  FTBL side: strutil  ftbldata  chkftbl  zovu2zod
//   foundations  misc  string_gpp  stlAddOn  random  lapackpp  lapack_addon  logger  qnyutil
//                argtable  sqpsolver
//
// A folder includes its own files and folders of a lower floor. Within a
// floor it includes only folders listed before it (the build order, lowest
// first), with these exceptions: the two sides of the FLX row never include
// each other (the FTBL side never includes the FLX classes, the model or the
// numerics); on the programs floor only esfit includes another folder, Evolution; tabtrans and
// tabscan reach neither the model nor the numerics, also not through the
// headers they include. Every quoted include names a known folder from the
// repository root. Folders not built yet are in the table already.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/misc/testutil.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  const char* name;
  int floor;  // 0 foundations, 1 FLX row, 2 model, 3 numerics, 4 objective, 5 front end,
              // 6 programs
  int rank;   // order within the floor (within its side on the FLX row)
  const char* side;
};

const Folder kFolders[] = {
    {"misc", 0, 0, ""},         {"string_gpp", 0, 1, ""},  {"stlAddOn", 0, 2, ""},
    {"random", 0, 3, ""},       {"lapackpp", 0, 4, ""},    {"lapack_addon", 0, 5, ""},
    {"logger", 0, 6, ""},       {"qnyutil", 0, 7, ""},     {"argtable", 0, 8, ""},
    {"sqpsolver", 0, 9, ""},    {"flxdata", 1, 0, "FLX"},  {"strutil", 1, 0, "FTBL"},
    {"ftbldata", 1, 1, "FTBL"}, {"chkftbl", 1, 2, "FTBL"}, {"zovu2zod", 1, 3, "FTBL"},
    {"fdbdata", 2, 0, ""},      {"cumnumeric", 3, 0, ""},  {"coool", 3, 1, ""},
    {"CumSimFun", 4, 0, ""},    {"frontend", 5, 0, ""},    {"sqpfit", 6, 0, ""},
    {"Evolution", 6, 0, ""},    {"esfit", 6, 0, ""},       {"linstat", 6, 0, ""},
    {"labelsim", 6, 0, ""},     {"tabtrans", 6, 0, ""},    {"tabscan", 6, 0, ""},
};
// What tabtrans and tabscan never reach.
const std::set<std::string> kModelAndNumerics = {"flxdata", "fdbdata", "cumnumeric", "coool",
                                                 "CumSimFun"};
// Top-level folders that hold no library or program (besides the build
// folders, build*).
const std::set<std::string> kNotLayered = {"tests", "bench", "scripts", "examples"};

const Folder* folder(const std::string& name) {
  for (const Folder& f : kFolders) {
    if (name == f.name) return &f;
  }
  return nullptr;
}

std::string folderOf(const std::string& path) { return path.substr(0, path.find('/')); }

// Why an include from folder `from` of folder `to` breaks the order; "" when
// it keeps it.
std::string breach(const std::string& from, const std::string& to) {
  const Folder* a = folder(from);
  const Folder* b = folder(to);
  if (a == nullptr || b == nullptr) return "unknown folder (add it to the layer table)";
  if (from == to) return "";
  if (std::string(a->side) == "FTBL" && (b->floor > 1 || std::string(b->side) == "FLX")) {
    return "the FTBL side never includes the FLX classes, the model or the numerics";
  }
  if (b->floor > a->floor) return "points upward";
  if (b->floor < a->floor) return "";
  if (a->floor == 6) {
    if (from == "esfit" && to == "Evolution") return "";
    return "on the programs floor only Evolution (by esfit) is included";
  }
  if (std::string(a->side) != b->side) return "the FLX and FTBL sides never include each other";
  if (b->rank >= a->rank) return "points upward within its floor";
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
      if (kModelAndNumerics.count(folderOf(h))) {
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

// ---- The rules, for the folders that exist and those still to come ----------

TEST(Layers, RulesForPairsOfFolders) {
  const struct {
    const char* from;
    const char* to;
    bool allowed;
  } cases[] = {
      {"fdbdata", "flxdata", true},      {"fdbdata", "qnyutil", true},
      {"flxdata", "fdbdata", false},     {"string_gpp", "misc", true},
      {"misc", "string_gpp", false},     {"qnyutil", "lapackpp", true},
      {"lapackpp", "qnyutil", false},    {"argtable", "string_gpp", true},
      {"argtable", "flxdata", false},    {"string_gpp", "argtable", false},
      {"ftbldata", "strutil", true},     {"chkftbl", "ftbldata", true},
      {"zovu2zod", "chkftbl", true},     {"ftbldata", "chkftbl", false},
      {"zovu2zod", "flxdata", false},    {"chkftbl", "fdbdata", false},
      {"ftbldata", "cumnumeric", false}, {"flxdata", "ftbldata", false},
      {"cumnumeric", "fdbdata", true},   {"coool", "cumnumeric", true},
      {"cumnumeric", "coool", false},    {"fdbdata", "cumnumeric", false},
      {"CumSimFun", "coool", true},      {"cumnumeric", "CumSimFun", false},
      {"sqpfit", "CumSimFun", true},     {"sqpfit", "argtable", true},
      {"sqpfit", "zovu2zod", true},      {"esfit", "frontend", true},
      {"esfit", "Evolution", true},      {"linstat", "frontend", true},
      {"labelsim", "frontend", true},    {"tabtrans", "frontend", true},
      {"tabscan", "argtable", true},     {"tabscan", "ftbldata", true},
      {"linstat", "Evolution", false},   {"sqpfit", "esfit", false},
      {"Evolution", "sqpfit", false},    {"tabscan", "tabtrans", false},
      {"esfit", "sqpfit", false},        {"CumSimFun", "sqpfit", false},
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
  writeSource("newlib/CMakeLists.txt", {});
  EXPECT_EQ(joined(layerBreaches(_dir)),
            "newlib/: unknown folder (add it to the layer table)\n"
            "fdbdata/fdbdata.h: \"flxread.h\" is not included from the repository root\n"
            "fdbdata/spaced.cpp: \"cumnumeric/solver.h\" points upward\n"
            "flxdata/flxa.h: \"fdbdata/fdbdata.h\" points upward\n"
            "tabtrans/main.cpp: reaches \"fdbdata/fdbdata.h\" (tabtrans never includes the "
            "model or the numerics)\n");
}

}  // namespace
