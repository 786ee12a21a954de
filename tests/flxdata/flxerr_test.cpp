/*
 * Unit tests for FLXError: a fresh object reports no error and has empty text, each
 * prependErrorText call puts its text in front of all earlier text so that context is added from
 * the innermost level outward, and copies made by construction or by assignment change apart from
 * their source.
 */
#include "flxdata/flxerr.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/flxdata/flxtestutil.h"

namespace {

using flxtest::text;

TEST(FLXError, StartsWithoutError) {
  FLXError err;
  EXPECT_NE(!err, 0);
  EXPECT_EQ(text(err), "");
}

TEST(FLXError, ContextIsPutInFrontFromTheInsideOut) {
  FLXError err;
  err.prependErrorText(": ';' missing");
  // One prepend is enough to turn the object into an error.
  EXPECT_EQ(!err, 0);
  err.prependErrorText("3");
  err.prependErrorText(": EQUATION #");
  err.prependErrorText("EQUATIONS");
  EXPECT_EQ(text(err), "EQUATIONS: EQUATION #3: ';' missing");
}

TEST(FLXError, TwoMessagesOnOneLevelPutTheNewestFirst) {
  FLXError err;
  err.prependErrorText(": first");
  err.prependErrorText(": second");
  EXPECT_EQ(text(err), ": second: first");
}

TEST(FLXError, CopiesAreIndependent) {
  FLXError err;
  err.prependErrorText(": a");
  FLXError copy(err);
  copy.prependErrorText("X");
  FLXError assigned;
  assigned = err;
  EXPECT_EQ(text(err), ": a");
  EXPECT_EQ(text(copy), "X: a");
  EXPECT_EQ(text(assigned), ": a");
}

}  // namespace
