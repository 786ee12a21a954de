#include "misc/outputnames.h"

#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "misc/outputfile.h"

namespace {

// The most links a path may pass through, as the system allows (Linux:
// MAXSYMLINKS); a path that needs more holds a loop.
const int kMaxLinks = 40;

// The components of path that are not empty, in front of todo.
void pushComponentsInFront(const std::string& path, std::deque<std::string>& todo) {
  std::deque<std::string> parts;
  std::string::size_type from = 0;
  while (from <= path.size()) {
    const std::string::size_type slash = path.find('/', from);
    const std::string::size_type end = slash == std::string::npos ? path.size() : slash;
    if (end > from) parts.push_back(path.substr(from, end - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  todo.insert(todo.begin(), parts.begin(), parts.end());
}

std::string joined(const std::vector<std::string>& components) {
  std::string path;
  for (const std::string& c : components) path += "/" + c;
  return path.empty() ? "/" : path;
}

// Whether the name leads to an existing file that is not a regular file: a
// device (/dev/null, /dev/full) or a pipe, which several writers may share.
bool isSpecialFile(const std::string& name) {
  struct stat st;
  return ::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

std::string resolvedPath(const std::string& name) {
  std::vector<std::string> done;  // the path reached so far, links resolved
  std::deque<std::string> todo;   // the components still to walk
  pushComponentsInFront(name, todo);
  if (name.empty() || name[0] != '/') {
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) return std::string();
    pushComponentsInFront(cwd.string(), todo);
  }
  int links = 0;
  while (!todo.empty()) {
    const std::string c = todo.front();
    todo.pop_front();
    if (c == ".") continue;
    if (c == "..") {
      if (!done.empty()) done.pop_back();
      continue;
    }
    done.push_back(c);
    const std::string path = joined(done);
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) continue;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) continue;
    if (++links > kMaxLinks) return std::string();
    // The target replaces the link: from the root, or from the link's folder.
    done.pop_back();
    if (target.is_absolute()) done.clear();
    pushComponentsInFront(target.string(), todo);
  }
  return joined(done);
}

bool nameOneFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const std::string pa = resolvedPath(a);
  if (!pa.empty() && pa == resolvedPath(b)) return true;
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool outputNamesAreDistinct(std::ostream& err, const char* program,
                            const std::vector<std::string>& inputs,
                            const std::vector<std::string>& outputs) {
  for (const std::string& output : outputs) {
    for (const std::string& input : inputs) {
      if (nameOneFile(output, input)) {
        reportOutputIsInput(err, program, output, input);
        return false;
      }
    }
  }
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if (isSpecialFile(outputs[i]) || isSpecialFile(outputs[j])) continue;
      if (nameOneFile(outputs[i], outputs[j])) {
        err << program << ": output files '" << outputs[i] << "' and '" << outputs[j]
            << "' are the same file; nothing is written.\n";
        err.flush();
        return false;
      }
    }
  }
  return true;
}
