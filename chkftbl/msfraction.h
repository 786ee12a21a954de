#pragma once
// The atom positions that a mass-spectrometry fragment text names. A fragment
// text is a comma-separated list of single positions ("3") and ranges ("1~3").
// Shared by the measurement checks and the FLX writer, so that both see the
// same atoms.
#include <vector>

#include "string_gpp/String_gpp.h"

// The positions in the order the text names them: a single item is read by
// atol (0 when it has no leading number), a range a~b with both ends in 1..9
// adds a, a+1, ..., b (nothing when a > b), any other item with a "~" adds
// nothing. Repeats and positions outside the metabolite stay in the list.
std::vector<long> msAtomsInFraction(const String& fraction);

// The largest position of msAtomsInFraction(fraction), starting from 0 (an
// empty list gives 0).
long msGreatestAtomNoInFraction(const String& fraction);

// The distinct positions from 1 to noOfAtoms among msAtomsInFraction(fraction),
// ascending: the atoms of a metabolite with noOfAtoms atoms that the fragment
// holds, as the measurement of the fragment enumerates them. Its size is the
// largest WEIGHT (number of labelled atoms) that the fragment can show.
std::vector<long> msPositionsInFraction(const String& fraction, long noOfAtoms);
