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

struct EsfitOptions {
  FrontEndOptions fe;
  int noOfParents = 0;
  int noOfChilds = 0;
  int noOfGenerations = 0;
  double variation = 0.0;
  int dontAdaptVR = 0;
  int logall = 0;
};

struct LinstatOptions {
  FrontEndOptions fe;
  String RefFlxFileName;
  int stopFlag = 0;
};

ArgTable esfitTable(EsfitOptions& o);
ArgTable linstatTable(LinstatOptions& o);
