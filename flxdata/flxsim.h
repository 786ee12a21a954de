#pragma once
// The SIMULATION sub-block of a POOLS item: what the simulation is given for
// the metabolite (a pool size, label entries, isotopomer fractions, cumomer
// groups), each entry optional.
#include <ostream>

#include "flxdata/flxerr.h"
#include "flxdata/flxpoolsub.h"
#include "string_gpp/String_gpp.h"

class FLXSimulation : public FLXPoolSubBlock {
 public:
  FLXSimulation();
  FLXSimulation(String text, FLXError& err);

  void printOut(std::ostream& os) const;
};
