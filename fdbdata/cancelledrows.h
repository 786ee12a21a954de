#pragma once
// Flux inequalities whose factors all cancel (20 >= v2-v2): the model keeps
// such a row as written, 0 >= b, which holds for every flux when b <= 0 and
// for none when b > 0. The fits hand their optimiser the rows over the free
// fluxes, among which a row without a non-zero factor is not; one that fails
// leaves no point inside the flux inequalities, as rows that contradict each
// other do.
#include "fdbdata/fdbdata.h"

// Whether a row of the model's flux inequalities without any non-zero factor
// fails (0 - b < 0, the objective's test of the inequalities).
bool aCancelledInequalityFails(const MMFdbData& model);
