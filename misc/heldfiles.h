#pragma once
// HeldFiles: the files the process holds open for writing, so that a file
// about to be written can be told to be one of them, whatever name reached
// it: a link to /proc/self/fd/N or /dev/fd/N (whose descriptor N is not open
// yet when the names of a run are judged, misc/outputnames.h, and is another
// of the run's files when the file is created), a hard link, another mount
// of its folder. A file is known by the device and inode number of the open
// file (fstat), taken when it is compared.
//
// Every file created through createOutputFile (misc/outputfile.h) is held
// from its creation to its closeOutputFile; a program adds its standard
// output and standard error (misc/standardoutputcheck.h). The inputs are read
// whole and closed before the run creates its first file, and are judged by
// name before that. Only regular files are compared: a device, a pipe or a
// terminal takes what every writer sends (as the judge of names lets them be
// named more than once).
//
// A file that is one of them is refused by createOutputFile before anything
// in it changes; the refusal is kept by the name that reached it, for the
// line that says so (reportCannotWrite).
#include <sys/stat.h>

#include <string>

class HeldFiles {
 public:
  // A held file: its descriptor and the name it was created by, or, for a
  // standard stream, what it is ("standard output").
  struct Held {
    int fd;
    std::string name;
    bool standardStream;
  };

  // Holds the open descriptor fd under name.
  static void hold(int fd, const std::string& name, bool standardStream = false);
  // Forgets fd (before it is closed); a descriptor not held is left alone.
  static void release(int fd);
  // The held file that a regular file of status st is (same device and inode
  // number), other than the descriptor fd that st was taken of; null when
  // none is, or st is not a regular file.
  static const Held* heldAs(const struct stat& st, int fd);

  // Keeps the refusal of name, which reached the held file held.
  static void noteRefusal(const std::string& name, const Held& held);
  // The held file that the refused name reached, or null when name was not
  // refused.
  static const Held* refusalOf(const std::string& name);
};
