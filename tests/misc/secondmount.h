#pragma once
// Folders A and B made in a folder, B a second mount of A for the life of
// the object (mounting takes root; where the system refuses, refusal() says
// why and the tests that need it skip).
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace fluxtest {

class SecondMount {
 public:
  explicit SecondMount(const std::filesystem::path& dir) : _b((dir / "B").string()) {
    std::filesystem::create_directory(dir / "A");
    std::filesystem::create_directory(dir / "B");
    const std::string a = (dir / "A").string();
    if (::mount(a.c_str(), _b.c_str(), nullptr, MS_BIND, nullptr) != 0)
      _refusal = std::string("no bind mount here: ") + std::strerror(errno);
  }
  ~SecondMount() {
    if (_refusal.empty() && ::umount(_b.c_str()) != 0) ::umount2(_b.c_str(), MNT_DETACH);
  }
  SecondMount(const SecondMount&) = delete;
  SecondMount& operator=(const SecondMount&) = delete;

  // Empty where B is a second mount of A.
  const std::string& refusal() const { return _refusal; }

 private:
  std::string _b;
  std::string _refusal;
};

}  // namespace fluxtest
