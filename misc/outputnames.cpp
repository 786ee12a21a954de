/*
 * Checks, before anything is written, that inputs and outputs reach distinct files. Each name is
 * walked into a NamedFile, and all must be judged. Then every output is compared with every input,
 * and every pair of outputs. The first conflict writes one line to err and gives false.
 */
#include "misc/outputnames.h"

#include <cstring>
#include <ostream>

#include "misc/namedfile.h"
#include "misc/outputfile.h"

namespace {

// The names followed (NamedFile).
std::vector<NamedFile> followed(const std::vector<std::string>& names) {
  std::vector<NamedFile> files;
  for (const std::string& name : names) files.emplace_back(name);
  return files;
}

// False, with the line for the first of files that cannot be judged on err
// (what, "output" or "input", names their kind); true when all can be.
bool allJudged(std::ostream& err, const char* program, const char* what,
               const std::vector<NamedFile>& files) {
  for (const NamedFile& f : files) {
    if (f.judged()) continue;
    err << program << ": " << what << " file '" << f.name()
        << "' cannot be judged: " << std::strerror(f.reason()) << "; nothing is written.\n";
    err.flush();
    return false;
  }
  return true;
}

}  // namespace

bool outputNamesAreDistinct(std::ostream& err, const char* program,
                            const std::vector<std::string>& inputs,
                            const std::vector<std::string>& outputs) {
  const std::vector<NamedFile> out = followed(outputs);
  const std::vector<NamedFile> in = followed(inputs);
  // Judged first because sameFileAs requires both names judged.
  if (!allJudged(err, program, "output", out) || !allJudged(err, program, "input", in))
    return false;
  for (const NamedFile& output : out) {
    for (const NamedFile& input : in) {
      if (output.sameFileAs(input)) {
        reportOutputIsInput(err, program, output.name(), input.name());
        return false;
      }
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    // Starting at i+1 compares each pair once: three outputs give (0,1), (0,2), (1,2).
    for (std::size_t j = i + 1; j < out.size(); ++j) {
      // Skipped only between outputs: an output reaching an input is refused even for a device.
      if (out[i].isSpecial() || out[j].isSpecial()) continue;
      if (out[i].sameFileAs(out[j])) {
        err << program << ": output files '" << out[i].name() << "' and '" << out[j].name()
            << "' are the same file; nothing is written.\n";
        err.flush();
        return false;
      }
    }
  }
  return true;
}
