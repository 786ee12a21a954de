#include "linstat/linstatfiles.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/misc/testutil.h"

namespace {

using fluxtest::readFile;

using LinstatFilesTest = fluxtest::TempDirTest;

// The statistics log holds every write at its end, as the other logs do: a
// run that is stopped or killed leaves it complete up to its last write.
TEST_F(LinstatFilesTest, TheLogHoldsEveryWriteAtItsEnd) {
  LinstatFiles files("linstat");
  files.open();
  EXPECT_EQ(readFile(LinstatFiles::kLogName), "");
  files.log() << "Relevant information given by estimated statistics.\n";
  EXPECT_EQ(readFile(LinstatFiles::kLogName),
            ": Relevant information given by estimated statistics.\n");
  files.log() << "noOfFreeFluxes: " << 3;
  EXPECT_EQ(readFile(LinstatFiles::kLogName),
            ": Relevant information given by estimated statistics.\n"
            "  noOfFreeFluxes: 3");
}

}  // namespace
