#pragma once
// The file a name reaches when a tool creates it for writing (open with
// O_CREAT, an existing file emptied), told by the file system's identity of
// files, so that two names that reach one file are known as such whatever
// route each takes: links, "..", another mount of a folder.
//
// The name is walked one component at a time from the working folder (from
// the root for a name that starts with '/'), the folder reached so far held
// open, as the system walks it; no absolute path is built, so a working
// folder of any depth is walked. A link is replaced by its target, also a
// link whose target does not exist yet (creating the link's name creates its
// target): from the root for an absolute target, else from the link's
// folder. ".." leads to the folder above the folder reached, so that
// "dir/link/../x" leads where the link's target has its parent.
//
// What the name reaches:
// - an existing file (a folder too): its device and inode number;
// - a file that is not there yet: the device and inode number of the folder
//   it would be created in, and its last component;
// - past a component that does not exist, is no folder or is too long for a
//   name, the rest of the name as written from the last folder reached
//   ("missing/../x" reaches what "x" reaches): no write gets through such a
//   name, and names are compared as written there;
// - no file, after more than 40 links on the way (a loop of links, which no
//   write gets through either), or at a folder on the way that may not be
//   searched (EACCES: the system's walk stops there too, and no file is
//   created, written or read through the name);
// - or the name cannot be judged: the walk failed for another reason (no
//   descriptor left), told by an errno value.
#include <sys/types.h>

#include <string>
#include <vector>

class NamedFile {
 public:
  // Walks name as described above.
  explicit NamedFile(const std::string& name);

  const std::string& name() const { return _name; }
  // Whether the name could be judged; when not, reason() is the errno value
  // that says why.
  bool judged() const { return _reach != Reach::kUnjudged; }
  int reason() const { return _reason; }
  // Whether the name reaches an existing file that is not a regular file: a
  // folder, a device such as /dev/null, a pipe.
  bool isSpecial() const;
  // Whether writing the two names reaches one file: the names are equal, or
  // both reach one existing file, or one name in one folder. Both names must
  // have been judged.
  bool sameFileAs(const NamedFile& other) const;

 private:
  enum class Reach { kFile, kNewName, kNoFile, kUnjudged };

  // The walk from the open folder descriptor folder, which is left on the
  // folder last reached; 0, or the errno value of a failed step.
  int walk(int& folder);
  // The end of the walk in folder: rest, the components taken as written
  // there, are the file reached or the name of one to be created.
  int reachedIn(int folder, const std::vector<std::string>& rest);

  std::string _name;
  Reach _reach = Reach::kUnjudged;
  int _reason = 0;
  dev_t _device = 0;  // of the file, or of the folder of a new name
  ino_t _inode = 0;
  mode_t _mode = 0;   // of an existing file
  std::string _rest;  // a new name, from its folder
};
