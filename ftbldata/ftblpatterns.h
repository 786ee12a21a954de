#pragma once
// The patterns of the names in an FTBL file, written once for the block
// model and the checker: the name of a metabolite or a flux, and the atom
// string of a metabolite in a reaction. The texts stand in the messages
// about cells that do not match them.
#include "string_gpp/Regex_gpp.h"

// A letter, then letters, digits and "_".
inline constexpr const char* kFtblNameRegex = "[a-zA-Z][a-zA-Z_0-9]*";
// "#", then one or more letters and digits.
inline constexpr const char* kFtblAtomRegex = "#[a-zA-Z0-9]+";

// The compiled patterns (made once); String::matches tests a whole text.
const Regex& ftblNamePattern();
const Regex& ftblAtomPattern();
