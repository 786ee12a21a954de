/*
 * Parses the XCHFLUXES section into its three sub-blocks with flxParseSubBlock, stopping at the
 * first one that fails, and writes them back inside the section frame.
 */
#include "flxdata/flxxflx.h"

#include "flxdata/flxparse.h"

namespace {
const char* const kSection = "XCHFLUXES";
}  // namespace

FLXXchFluxes::FLXXchFluxes() : _constraints(), _inequalities(), _free() {}

FLXXchFluxes::FLXXchFluxes(const String& text, FLXError& err)
    : _constraints(), _inequalities(), _free() {
  // All three sub-blocks are required. A missing key reports "XCHFLUXES: 'CONSTRAINTS' missing"
  // (and so on), and the later members stay default-constructed. Each key is sought from the start
  // of text, so their order does not matter.
  if (!flxParseSubBlock(text, kSection, "CONSTRAINTS", _constraints, err)) return;
  if (!flxParseSubBlock(text, kSection, "INEQUALITIES", _inequalities, err)) return;
  flxParseSubBlock(text, kSection, "FREE", _free, err);
}

const FLXConstraints& FLXXchFluxes::constraints() const { return _constraints; }
const FLXInequalities& FLXXchFluxes::inequalities() const { return _inequalities; }
const FLXFree& FLXXchFluxes::free() const { return _free; }

void FLXXchFluxes::printOut(std::ostream& os) const {
  os << "   XCHFLUXES:=\n   {\n";
  _constraints.printOut(os);
  _inequalities.printOut(os);
  _free.printOut(os);
  os << "   };\n";
}
