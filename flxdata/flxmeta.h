/*
 * Holds a POOLS item as its name plus two optional sub-blocks, each paired with an int flag. A
 * sub-block whose flag is 0 stays default-built, so the flags tell a missing sub-block from an
 * empty one.
 */
#pragma once
// One item of the POOLS section: name ":=" "{" [SIMULATION sub-block]
// [METAMEASUREMENT sub-block] "}" ";".
#include <ostream>

#include "flxdata/flxbrck.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxmms.h"
#include "flxdata/flxsim.h"
#include "string_gpp/String_gpp.h"

class FLXMetabolite : private FLXBracket {
 public:
  FLXMetabolite();
  FLXMetabolite(String text, FLXError& err);

  const String& name() const { return _name; }
  const FLXSimulation& simulation() const { return _simulation; }
  const FLXMetaMeas& metaMeas() const { return _metaMeas; }
  int hasSimulation() const { return _hasSimulation; }
  int hasMetaMeas() const { return _hasMetaMeas; }

  void printOut(std::ostream& os) const;

 private:
  String _name;
  FLXSimulation _simulation;
  FLXMetaMeas _metaMeas;
  int _hasSimulation = 0;
  int _hasMetaMeas = 0;
};
