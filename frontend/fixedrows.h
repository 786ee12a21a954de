#pragma once
// Flux inequalities that no free flux can mend. The fits hand the flux
// inequalities to their optimiser rewritten over the free fluxes; a row of
// the model over constrained fluxes only is not among them, since no free
// flux changes it. When such a row fails, every point fails the objective's
// own test of the inequalities and is answered with a penalty: there is
// nothing to fit. Both fits look for it at a start point moved onto the
// rows over the free fluxes and refuse the model in the same words.
#include <iosfwd>
#include <vector>

class NumericTheta;

// The objective's own test of the flux inequalities at the free fluxes
// x[1..n] (x[0] not read), on theta: true when every model inequality
// holds. When one fails, the violation and every inequality's slack go to
// out.
bool objectiveAcceptsStart(NumericTheta& theta, const std::vector<double>& x, std::ostream& out);

// The line of the refusal when objectiveAcceptsStart fails at a point that
// satisfies every row over the free fluxes:
//   "<program>: the flux inequalities fail at the start point although its
//    free fluxes satisfy every row that depends on them (the inequalities
//    and their slacks are on standard output); there is nothing to fit.\n"
void reportFixedRowsFail(std::ostream& err, const char* program);
