#include "labelsim/labelsimoptions.h"

ArgTable labelsimTable(FrontEndOptions& o) {
  return ArgTable{frontEndRow(0, o), frontEndRow(1, o), frontEndRow(2, o),
                  frontEndRow(3, o), frontEndRow(4, o), frontEndRow(5, o)};
}
