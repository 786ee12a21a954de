/*
 * labelsim adds no options, so its table is the front end's.
 */
#include "labelsim/labelsimoptions.h"

ArgTable labelsimTable(FrontEndOptions& o) { return frontEndTable(o); }
