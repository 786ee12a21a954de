#pragma once
// The option tables of the model programs not yet built, on the argtable
// parser (tabscan, tabtrans and labelsim keep theirs in their folders).
//
// Each program assembles its table from the shared rows FE0 to FE5 of the
// front end (sqpfit/frontendoptions.h) and from its own rows, in the order of
// its usage text. The storage is one options struct per program. These
// tables move to the programs' folders once the programs exist; until then
// the parser's tests use them.
#include "argtable/argrow.h"
#include "argtable/argtable.h"
#include "sqpfit/frontendoptions.h"
#include "string_gpp/String_gpp.h"

struct SqpfitOptions {
  FrontEndOptions fe;
  int montecarlo = 0;
  int bootstrap = 0;
  int logall = 0;
};

ArgTable sqpfitTable(SqpfitOptions& o);
