#include "misc/namedfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

#include "misc/check.h"

namespace {

// The most links a name may pass through, as the system allows (Linux:
// MAXSYMLINKS); a name that needs more holds a loop.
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

// The folder name in the folder at, opened for walking through it (not for
// reading it), a link not followed: the descriptor, or -1 with errno.
int openFolder(int at, const char* name) {
  return ::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Puts the descriptor next in the place of folder, which is closed. False,
// with errno, when next is not a descriptor (a failed open).
bool moveTo(int& folder, int next) {
  if (next < 0) return false;
  ::close(folder);
  folder = next;
  return true;
}

// The target of the link name in the folder at; false with errno when it
// cannot be read.
bool readLink(int at, const std::string& name, std::string& target) {
  std::string buffer(256, '\0');
  for (;;) {
    const ssize_t n = ::readlinkat(at, name.c_str(), &buffer[0], buffer.size());
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) < buffer.size()) {
      target.assign(buffer, 0, static_cast<std::size_t>(n));
      return true;
    }
    buffer.resize(buffer.size() * 2);  // perhaps cut short: read again
  }
}

// Whether a failed look-up of one component in a folder (errno reason) says
// that no file of that name is there: it does not exist, or the name is too
// long for one.
bool namesNoFile(int reason) {
  return reason == ENOENT || reason == ENOTDIR || reason == ENAMETOOLONG;
}

}  // namespace

NamedFile::NamedFile(const std::string& name) : _name(name) {
  int folder = openFolder(AT_FDCWD, !name.empty() && name[0] == '/' ? "/" : ".");
  if (folder < 0) {
    _reason = errno;
  } else {
    _reason = walk(folder);
    ::close(folder);
  }
  if (_reason == EACCES) {
    // A folder on the way may not be searched: the system's walk of the name
    // stops there too, and no file is created, written or read through it.
    _reason = 0;
    _reach = Reach::kNoFile;
  } else if (_reason != 0) {
    _reach = Reach::kUnjudged;
  }
}

int NamedFile::walk(int& folder) {
  std::deque<std::string> todo;  // the components still to walk
  pushComponentsInFront(_name, todo);
  std::vector<std::string> rest;  // taken as written, past a component that is no folder
  int links = 0;
  while (!todo.empty()) {
    const std::string c = todo.front();
    todo.pop_front();
    if (c == ".") continue;
    if (c == "..") {
      if (!rest.empty())
        rest.pop_back();
      else if (!moveTo(folder, openFolder(folder, "..")))
        return errno;
      continue;
    }
    if (!rest.empty()) {
      rest.push_back(c);
      continue;
    }
    struct stat st;
    if (::fstatat(folder, c.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (!namesNoFile(errno)) return errno;
      rest.push_back(c);
    } else if (S_ISLNK(st.st_mode)) {
      if (++links > kMaxLinks) {
        _reach = Reach::kNoFile;
        return 0;
      }
      std::string target;
      if (!readLink(folder, c, target)) return errno;
      if (target.empty()) {
        rest.push_back(c);  // leads nowhere
      } else {
        // The target replaces the link: from the root, or from the link's folder.
        if (target[0] == '/' && !moveTo(folder, openFolder(AT_FDCWD, "/"))) return errno;
        pushComponentsInFront(target, todo);
      }
    } else if (S_ISDIR(st.st_mode)) {
      if (!moveTo(folder, openFolder(folder, c.c_str()))) return errno;
    } else {
      rest.push_back(c);  // a file: the name ends here, or nothing is past it
    }
  }
  return reachedIn(folder, rest);
}

int NamedFile::reachedIn(int folder, const std::vector<std::string>& rest) {
  struct stat st;
  if (rest.size() == 1) {
    if (::fstatat(folder, rest[0].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      _reach = Reach::kFile;
      _device = st.st_dev;
      _inode = st.st_ino;
      _mode = st.st_mode;
      return 0;
    }
    if (!namesNoFile(errno)) return errno;
  }
  if (::fstat(folder, &st) != 0) return errno;
  _device = st.st_dev;
  _inode = st.st_ino;
  if (rest.empty()) {  // the folder itself
    _reach = Reach::kFile;
    _mode = st.st_mode;
    return 0;
  }
  _reach = Reach::kNewName;
  for (const std::string& c : rest) _rest += (_rest.empty() ? "" : "/") + c;
  return 0;
}

bool NamedFile::isSpecial() const { return _reach == Reach::kFile && !S_ISREG(_mode); }

bool NamedFile::sameFileAs(const NamedFile& other) const {
  FLUX_CHECK(judged() && other.judged());
  if (_name == other._name) return true;
  if (_reach == Reach::kNoFile || _reach != other._reach) return false;
  return _device == other._device && _inode == other._inode && _rest == other._rest;
}
