#include "misc/heldfiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Made on first use and never destroyed: files are created and closed also
// while the process ends (the reports at its end, a writer whose owner is
// destroyed late).
std::vector<HeldFiles::Held>& heldList() {
  static std::vector<HeldFiles::Held>* held = new std::vector<HeldFiles::Held>;
  return *held;
}

std::map<std::string, HeldFiles::Held>& refusals() {
  static std::map<std::string, HeldFiles::Held>* refused =
      new std::map<std::string, HeldFiles::Held>;
  return *refused;
}

}  // namespace

void HeldFiles::hold(int fd, const std::string& name, bool standardStream) {
  release(fd);
  heldList().push_back(Held{fd, name, standardStream});
}

void HeldFiles::release(int fd) {
  std::vector<Held>& held = heldList();
  held.erase(std::remove_if(held.begin(), held.end(), [fd](const Held& h) { return h.fd == fd; }),
             held.end());
}

const HeldFiles::Held* HeldFiles::heldAs(const struct stat& st, int fd) {
  if (!S_ISREG(st.st_mode)) return nullptr;
  for (const Held& h : heldList()) {
    if (h.fd == fd) continue;
    struct stat other;
    if (::fstat(h.fd, &other) != 0 || !S_ISREG(other.st_mode)) continue;
    if (other.st_dev == st.st_dev && other.st_ino == st.st_ino) return &h;
  }
  return nullptr;
}

void HeldFiles::noteRefusal(const std::string& name, const Held& held) { refusals()[name] = held; }

const HeldFiles::Held* HeldFiles::refusalOf(const std::string& name) {
  const std::map<std::string, Held>::const_iterator it = refusals().find(name);
  return it == refusals().end() ? nullptr : &it->second;
}
