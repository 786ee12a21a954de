/*
 * Tests the four item lists, each of which cuts its text into items after every ';'. It covers
 * counts and items on valid text, empty lists from empty text or the default constructor, the
 * numbered error text of the first failing item, and assertion stops for an index outside a list.
 */
#include <gtest/gtest.h>

#include <string>

#include "flxdata/flxcstrs.h"
#include "flxdata/flxfms.h"
#include "flxdata/flxfree.h"
#include "flxdata/flxiqs.h"
#include "tests/flxdata/flxtestutil.h"

namespace {

using flxtest::text;

TEST(FLXLists, ItemsAreCutAfterEverySemicolon) {
  FLXError err;
  // The trailing 'x' has no ';' after it, so it becomes no item and causes no error.
  const FLXConstraints constraints("fa-fb=0;c2:=fc=1;x", err);
  EXPECT_EQ(text(err), "");
  ASSERT_EQ(constraints.noOfConstraints(), 2);
  EXPECT_EQ(std::string(constraints.constraint(0).constraintName().chars()), "fa-fb=0");
  EXPECT_EQ(std::string(constraints.constraint(1).constraintName().chars()), "c2");

  // err is shared by all four lists, so the final check covers every one of them.
  const FLXInequalities inequalities("fa<=1;fb>=2;", err);
  ASSERT_EQ(inequalities.noOfInequalities(), 2);
  EXPECT_EQ(inequalities.inequality(1).flag(), FLXInequality::GE);

  const FLXFree free("fa=1;f:=fb=2[0:1:3];", err);
  ASSERT_EQ(free.noOfFree(), 2);
  EXPECT_EQ(std::string(free.freeFlux(1).freeFluxName().chars()), "f");

  const FLXFluxMeas meas("m1:=fa=1+-0.5;", err);
  ASSERT_EQ(meas.noOfMeasurements(), 1);
  EXPECT_DOUBLE_EQ(meas.measurement(0).deviation(), 0.5);
  EXPECT_EQ(text(err), "");
}

TEST(FLXLists, EmptySubBlocksHaveNoItems) {
  FLXError err;
  EXPECT_EQ(FLXConstraints("", err).noOfConstraints(), 0);
  EXPECT_EQ(FLXInequalities("", err).noOfInequalities(), 0);
  EXPECT_EQ(FLXFree("", err).noOfFree(), 0);
  EXPECT_EQ(FLXFluxMeas("", err).noOfMeasurements(), 0);
  EXPECT_EQ(FLXConstraints().noOfConstraints(), 0);
  EXPECT_EQ(text(err), "");
}

TEST(FLXLists, FailingItemIsNumberedAndTheItemsBeforeItStay) {
  FLXError err;
  // The fifth item 'e' fails, so the error names CONSTRAINT #5, counting from 1. The four items
  // before it stay, and 'f=6' after it is never read.
  const FLXConstraints constraints("a=1;b=2;c=3;d=4;e;f=6;", err);
  EXPECT_EQ(text(err), ": CONSTRAINT #5: '=' missing");
  EXPECT_EQ(constraints.noOfConstraints(), 4);

  FLXError err2;
  const FLXInequalities inequalities("fa<=1;fb=2;", err2);
  EXPECT_EQ(text(err2), ": INEQUALITY #2: '<=' or '>=' missing");
  EXPECT_EQ(inequalities.noOfInequalities(), 1);

  FLXError err3;
  const FLXFluxMeas meas("fa;", err3);
  EXPECT_EQ(text(err3), ": MEASUREMENT #1: '=' missing");
  EXPECT_EQ(meas.noOfMeasurements(), 0);

  // Free-flux items never fail.
  FLXError err4;
  // Both 'fa' and the empty text between the two ';' become free-flux items.
  EXPECT_EQ(FLXFree("fa;;", err4).noOfFree(), 2);
  EXPECT_EQ(text(err4), "");
}

TEST(FLXListsDeathTest, IndexOutsideTheListStops) {
  FLXError err;
  const FLXConstraints constraints("fa=1;", err);
  const FLXInequalities inequalities("fa<=1;", err);
  const FLXFree free("fa=1;", err);
  const FLXFluxMeas meas("fa=1;", err);
  EXPECT_DEATH(constraints.constraint(1), "Assertion `i >= 0 && i < noOfConstraints\\(\\)' failed");
  EXPECT_DEATH(inequalities.inequality(-1),
               "Assertion `i >= 0 && i < noOfInequalities\\(\\)' failed");
  EXPECT_DEATH(free.freeFlux(1), "Assertion `i >= 0 && i < noOfFree\\(\\)' failed");
  EXPECT_DEATH(meas.measurement(1), "Assertion `i >= 0 && i < noOfMeasurements\\(\\)' failed");
}

}  // namespace
