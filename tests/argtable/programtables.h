#pragma once
// The option tables of the model programs and tabtrans, built on the argtable
// parser (tabscan keeps its own in tabscan/).
//
// The shared rows FE0 to FE5 of the model programs are written once
// (frontEndRow) and each program assembles its table from them and from its
// own rows, in the order of its usage text. The storage is one options
// struct per program. These tables move to the programs' front end once the
// programs exist; until then the parser's tests use them.
#include "argtable/argrow.h"
#include "argtable/argtable.h"
#include "string_gpp/String_gpp.h"

// Storage of the shared rows (FE5 is called max_alpha in sqpfit).
struct FrontEndOptions {
  String FTBLFileName;    // FE0, the model file
  int flxFlag = 0;        // FE1 -flx
  String OFLXFileName;    // FE2 -oflx
  String OLOGFileName;    // FE3 -olog
  String ODEBUGFileName;  // FE4 -odebug
  double alpha = 0.0;     // FE5 -a
};

// Shared row FEk, k from 0 to 5, with its storage in o.
ArgRow frontEndRow(int k, FrontEndOptions& o);

struct SqpfitOptions {
  FrontEndOptions fe;
  int montecarlo = 0;
  int bootstrap = 0;
  int logall = 0;
};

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

ArgTable sqpfitTable(SqpfitOptions& o);
ArgTable esfitTable(EsfitOptions& o);
ArgTable linstatTable(LinstatOptions& o);
ArgTable labelsimTable(FrontEndOptions& o);
ArgTable tabtransTable(FrontEndOptions& o);
