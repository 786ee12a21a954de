#pragma once
// The texts labelsim writes about a model and its simulated state.
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "lapackpp/lavd.h"

// The stoichiometric table "fluxStochMatr.txt": the line "\t\t\t" and every
// equation name followed by "\t", then per stoichiometric row its name, ":\t"
// and every entry followed by "\t"; each line ends with "\n". The model keeps
// the stoichiometric matrix only under its option
// MATLAB_FOR_FLUX_EQ_CONSTR_MATR; without it the table is the line "\t\t\t".
std::string stoichiometryTable(const MMFdbData& model);

// A heading and, for every index k of the list, the name of column k of the
// net and exchange fluxes ("<flux>_net" or "<flux>_xch"), ": ", k and a line
// end.
std::string fluxList(const MMFdbData& model, const char* heading, const std::vector<long>& indices);

// "\nFluxes\n", the column line "Name\t<first>\t<second>\n" and per flux its
// name, "\t", v(i), "\t", v(N+i) and a line end; v holds 2N values.
std::string fluxTable(const std::vector<String>& names, const char* first, const char* second,
                      const LaVectorDouble& v);
