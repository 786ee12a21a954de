#pragma once
// StandardOutputCheck: the standard output of a program, checked. The
// answers of the programs (a fit's fluxes and status line, linstat's
// deviations, the reports) are on standard output, which is often sent to a
// file: a write that fails there (a full device) is said once on standard
// error,
//   "<program>: cannot write standard output: <reason>\n"
// ("write failed" in place of the reason when the system gave none), and
// the program ends with exit status 3 (kExitCannotWrite, misc/exitstatus.h)
// where it would have ended with 0; any other status stays. In a program:
//
//   int main(int argc, char** argv) {
//     StandardOutputCheck::install(kProgram);
//     return StandardOutputCheck::finish(run(argc, argv));
//   }
//
// install() puts std::cout on a buffer of its own on descriptor 1. Its text
// reaches the descriptor when the buffer is full, at std::cout's flushes
// (std::flush, std::endl, a write to std::cerr, which is tied to std::cout)
// and, when standard output is a terminal, at every line end: where the C
// library's buffer of standard output put it. The first write that fails is
// remembered with its reason, and the text from then on is dropped.
// finish() writes out the rest and checks; a run that ends elsewhere
// (std::exit with its own status, always another than 0) is checked when the
// process ends, after every other report registered to run then: the line is
// said, the status stays.
//
// A pipe that nobody reads any more raises SIGPIPE at the write, whose
// default ends the process at once and silently, as it ends every tool in a
// pipeline (`sqpfit m.ftbl | head`); the disposition is left as the process
// got it, so a process started with SIGPIPE ignored gets EPIPE instead,
// which is said as above ("Broken pipe") with status 3.
//
// A standard output or standard error that is closed when the program
// starts gets /dev/null in its place, so that no file the run creates takes
// its descriptor number (and the trace with it); a write to a closed
// standard output fails with EBADF ("Bad file descriptor"). Both are held
// (misc/heldfiles.h) as "standard output" and "standard error": a result
// whose name reaches the regular file that one of them writes to is refused.

class StandardOutputCheck {
 public:
  // Once, first thing in main; program names the program in the line.
  static void install(const char* program);
  // Writes out what std::cout holds; after a failed write, the line (once)
  // on standard error. The exit status: kExitCannotWrite for status
  // kExitCompleted when a write failed, otherwise status.
  static int finish(int status);

 private:
  class Buffer;
  // The buffer under std::cout, made once and never destroyed: std::cout
  // writes through it up to the end of the process.
  static Buffer* _buffer;
  // The check of finish() and of the end of the process: false when a write
  // failed (said once).
  static bool check();
  static void checkAtExit();
};
