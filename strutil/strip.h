#pragma once
// Blank stripping of one FTBL cell.
#include "string_gpp/String_gpp.h"

// Returns text without its trailing run of blanks and then without its leading
// run of blanks. Only the blank character (' ') is removed; tabs, line ends and
// other white space stay where they are.
String strip(String text);
