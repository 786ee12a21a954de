#pragma once
// The parsed FLX model: one object per section. The text (white space already
// removed) is "{", the six sections PROJECT, EQUATIONS, NETFLUXES, XCHFLUXES,
// POOLS and OPTIONS in any order, each as key ":=" "{" contents "}" ";", and
// "};". Only the first fault is reported; the sections after it stay empty.
#include <ostream>

#include "flxdata/flxbrck.h"
#include "flxdata/flxeqs.h"
#include "flxdata/flxerr.h"
#include "flxdata/flxnflx.h"
#include "flxdata/flxopt.h"
#include "flxdata/flxpools.h"
#include "flxdata/flxproj.h"
#include "flxdata/flxxflx.h"
#include "string_gpp/String_gpp.h"

class FLXData : private FLXBracket {
 public:
  FLXData();
  FLXData(String text, FLXError& err);

  const FLXProject& project() const { return _project; }
  const FLXEquations& equations() const { return _equations; }
  const FLXNetFluxes& netFluxes() const { return _netFluxes; }
  const FLXXchFluxes& xchFluxes() const { return _xchFluxes; }
  const FLXPools& pools() const { return _pools; }
  const FLXOptions& options() const { return _options; }

  std::ostream& printOut(std::ostream& os) const;

  // The MATLAB option (MATLAB_FOR_FLUX_EQ_CONSTR_MATR) of a whole FLX text
  // without white space, its OPTIONS section found and read as the
  // constructor finds and reads it, printing nothing: 0 when the section or
  // the option is missing or faulty. The programs tell by it, before the
  // model is built, whether the build writes the MATLAB files of the option.
  static long matlabOptionOf(const String& text);

 private:
  FLXProject _project;
  FLXEquations _equations;
  FLXNetFluxes _netFluxes;
  FLXXchFluxes _xchFluxes;
  FLXPools _pools;
  FLXOptions _options;
};
