#pragma once
// Where the tests and benchmarks find the published E. coli model: in the
// folder that the environment variable FLUX_ECOLI_DIR names, or else in
// ../shared/data/ecoli beside the checkout (FLUX_ECOLI_DEFAULT_DIR, which
// CMake sets from the source folder). The tests that need it skip when it is
// absent and say where they looked.
#include <cstdlib>
#include <string>

#ifndef FLUX_ECOLI_DEFAULT_DIR
#error "FLUX_ECOLI_DEFAULT_DIR is set by CMake (tests/CMakeLists.txt, bench/CMakeLists.txt)"
#endif

namespace fluxtest {

inline std::string ecoliDir() {
  const char* dir = std::getenv("FLUX_ECOLI_DIR");
  return dir != nullptr && *dir != '\0' ? std::string(dir) : std::string(FLUX_ECOLI_DEFAULT_DIR);
}

// A file of the model folder, such as "ecoli.ftbl".
inline std::string ecoliFile(const std::string& name) { return ecoliDir() + "/" + name; }

// The skip text of a test whose model file is absent.
inline std::string ecoliAbsent(const std::string& path) {
  return path +
         " is absent: the E. coli model is read from $FLUX_ECOLI_DIR, or else from "
         "../shared/data/ecoli beside the checkout";
}

}  // namespace fluxtest
