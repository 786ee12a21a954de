/*
 * Parses the four sub-blocks in a fixed order: CONSTRAINTS, INEQUALITIES, FREE, FLUXMEASUREMENT.
 * Each goes through flxParseSubBlock with the section name as context. The first call that returns
 * false ends the parse, and the sub-blocks after it stay default-built. printOut writes the
 * sub-blocks in this same order, whatever order the input used.
 */
#include "flxdata/flxnflx.h"

#include "flxdata/flxparse.h"

namespace {
// Section name passed to every flxParseSubBlock call as error context.
const char* const kSection = "NETFLUXES";
}  // namespace

FLXNetFluxes::FLXNetFluxes() : _constraints(), _inequalities(), _free(), _fluxMeas() {}

FLXNetFluxes::FLXNetFluxes(const String& text, FLXError& err)
    : _constraints(), _inequalities(), _free(), _fluxMeas() {
  if (!flxParseSubBlock(text, kSection, "CONSTRAINTS", _constraints, err)) return;
  if (!flxParseSubBlock(text, kSection, "INEQUALITIES", _inequalities, err)) return;
  if (!flxParseSubBlock(text, kSection, "FREE", _free, err)) return;
  flxParseSubBlock(text, kSection, "FLUXMEASUREMENT", _fluxMeas, err);
}

const FLXConstraints& FLXNetFluxes::constraints() const { return _constraints; }
const FLXInequalities& FLXNetFluxes::inequalities() const { return _inequalities; }
const FLXFree& FLXNetFluxes::free() const { return _free; }
const FLXFluxMeas& FLXNetFluxes::fluxMeas() const { return _fluxMeas; }

void FLXNetFluxes::printOut(std::ostream& os) const {
  os << "   NETFLUXES:=\n   {\n";
  _constraints.printOut(os);
  _inequalities.printOut(os);
  _free.printOut(os);
  _fluxMeas.printOut(os);
  os << "   };\n";
}
