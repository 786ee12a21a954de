#pragma once
// The four options of the OPTIONS section that the model reads, each 0 or 1;
// every other option in the block is ignored.
#include <ostream>

#include "flxdata/flxerr.h"
#include "string_gpp/String_gpp.h"

class FLXOptions {
 public:
  // Whether the block's ALPHA_SET_TO_ONE is announced by a line on standard
  // output when it is read ("DEBUG: FLXOptions::FLXOptions(String, err):
  // _alphaSetToOne: <value>"), as the model's parse does.
  enum Trace { ANNOUNCE_ALPHA, QUIET };

  FLXOptions();
  FLXOptions(String block, FLXError& err, Trace trace = ANNOUNCE_ALPHA);

  void setDefaultOptions();

  long combinedEducts() const { return _combinedEducts; }
  long calcUnmarkedInputIso() const { return _calcUnmarkedInputIso; }
  long matlabForFluxEqConstrMatr() const { return _matlabForFluxEqConstrMatr; }
  long alphaSetToOne() const { return _alphaSetToOne; }

  std::ostream& printOut(std::ostream& os) const;

 private:
  int _combinedEducts = 1;
  int _calcUnmarkedInputIso = 1;
  int _matlabForFluxEqConstrMatr = 0;
  int _alphaSetToOne = 0;
};
