/*
 * Tests FLXNetFluxes and FLXXchFluxes, which parse the sub-blocks of the net and exchange flux
 * sections. It covers their item counts, the fact that sub-block order in the text does not change
 * the result, and the error text built from section, sub-block and item number for each kind of
 * fault. It also checks that parsing stops at the first fault while keeping what was already read.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "flxdata/flxnflx.h"
#include "flxdata/flxxflx.h"
#include "tests/flxdata/flxtestutil.h"

namespace {

using flxtest::printed;
using flxtest::text;

// The four net sub-blocks in the order in which they are printed.
const char* const kNetUsualOrder =
    "CONSTRAINTS:={c1:=fa-fb=0;};"
    "INEQUALITIES:={i1:=fa<=10;i2:=fb>=1;};"
    "FREE:={fa=5;};"
    "FLUXMEASUREMENT:={m1:=fa=4+-0.5;};";

TEST(FLXNetFluxes, ParsesItsFourSubBlocks) {
  FLXError err;
  const FLXNetFluxes net(kNetUsualOrder, err);
  EXPECT_EQ(text(err), "");
  EXPECT_EQ(net.constraints().noOfConstraints(), 1);
  EXPECT_EQ(net.inequalities().noOfInequalities(), 2);
  EXPECT_EQ(net.free().noOfFree(), 1);
  EXPECT_EQ(net.fluxMeas().noOfMeasurements(), 1);
  EXPECT_DOUBLE_EQ(net.fluxMeas().measurement(0).value(), 4);
}

// The sub-blocks are found by their keys, not by their position.
TEST(FLXNetFluxes, SubBlocksMayStandInAnyOrder) {
  FLXError err;
  const FLXNetFluxes usual(kNetUsualOrder, err);
  const FLXNetFluxes other(
      "FREE:={fa=5;};"
      "FLUXMEASUREMENT:={m1:=fa=4+-0.5;};"
      "CONSTRAINTS:={c1:=fa-fb=0;};"
      "INEQUALITIES:={i1:=fa<=10;i2:=fb>=1;};",
      err);
  EXPECT_EQ(text(err), "");
  // Equal printed text shows that both orders give the same model.
  EXPECT_EQ(printed(other), printed(usual));
}

// An exchange section has no FLUXMEASUREMENT sub-block, and an empty sub-block gives zero items.
TEST(FLXXchFluxes, ParsesItsThreeSubBlocks) {
  FLXError err;
  const FLXXchFluxes xch("CONSTRAINTS:={};INEQUALITIES:={fa<=0.9;};FREE:={fa=0.1;fb=0.2;};", err);
  EXPECT_EQ(text(err), "");
  EXPECT_EQ(xch.constraints().noOfConstraints(), 0);
  EXPECT_EQ(xch.inequalities().noOfInequalities(), 1);
  EXPECT_EQ(xch.free().noOfFree(), 2);
}

TEST(FLXFluxSections, ErrorTexts) {
  struct Case {
    bool net;
    const char* text;
    const char* error;
  };
  // In these cases faults come up in the order CONSTRAINTS, INEQUALITIES, FREE, FLUXMEASUREMENT,
  // and only the first is reported; with CONSTRAINTS lacking its ';', the absent FREE and
  // FLUXMEASUREMENT are never named. A key reported as missing was not found at all, while ':='
  // missing means the key was found without ':=' after it. Each fault gains the section name, the
  // sub-block name and, inside a list, the item number in front.
  const Case cases[] = {
      {true, "INEQUALITIES:={};FREE:={};FLUXMEASUREMENT:={};", "NETFLUXES: 'CONSTRAINTS' missing"},
      {true, "CONSTRAINTS:={};FREE:={};FLUXMEASUREMENT:={};", "NETFLUXES: 'INEQUALITIES' missing"},
      {true, "CONSTRAINTS:={};INEQUALITIES:={};FLUXMEASUREMENT:={};", "NETFLUXES: 'FREE' missing"},
      {true, "CONSTRAINTS:={};INEQUALITIES:={};FREE:={};", "NETFLUXES: 'FLUXMEASUREMENT' missing"},
      {true, "CONSTRAINTS={};", "NETFLUXES: CONSTRAINTS: ':=' missing"},
      {true, "CONSTRAINTS:={};INEQUALITIES:=;", "NETFLUXES: INEQUALITIES: '{' missing"},
      {true, "CONSTRAINTS:={};INEQUALITIES:=", "NETFLUXES: INEQUALITIES: '{' missing"},
      {true, "CONSTRAINTS:={};INEQUALITIES:={};FREE:={fa=1;", "NETFLUXES: FREE: '}' missing"},
      {true, "CONSTRAINTS:={}INEQUALITIES:={};", "NETFLUXES: CONSTRAINTS: ';' missing"},
      // A "}" as the very last character has no ";" behind it.
      {true, "CONSTRAINTS:={};INEQUALITIES:={};FREE:={};FLUXMEASUREMENT:={}",
       "NETFLUXES: FLUXMEASUREMENT: ';' missing"},
      // A flux name holding a key ahead of the key's own sub-block is taken as the key.
      {true, "CONSTRAINTS:={FREEx=0;};INEQUALITIES:={};FREE:={};FLUXMEASUREMENT:={};",
       "NETFLUXES: FREE: ':=' missing"},
      {true, "CONSTRAINTS:={fa=1;fb;};INEQUALITIES:={};FREE:={};FLUXMEASUREMENT:={};",
       "NETFLUXES: CONSTRAINTS: CONSTRAINT #2: '=' missing"},
      {true, "CONSTRAINTS:={a=1;b=2;c=3;d=4;e;};INEQUALITIES:={};FREE:={};FLUXMEASUREMENT:={};",
       "NETFLUXES: CONSTRAINTS: CONSTRAINT #5: '=' missing"},
      {true, "CONSTRAINTS:={};INEQUALITIES:={fa=1;};FREE:={};FLUXMEASUREMENT:={};",
       "NETFLUXES: INEQUALITIES: INEQUALITY #1: '<=' or '>=' missing"},
      {true, "CONSTRAINTS:={};INEQUALITIES:={};FREE:={};FLUXMEASUREMENT:={m:=fa=1;fb;};",
       "NETFLUXES: FLUXMEASUREMENT: MEASUREMENT #2: '=' missing"},
      {false, "CONSTRAINTS:={};INEQUALITIES:={};", "XCHFLUXES: 'FREE' missing"},
      {false, "INEQUALITIES:={};FREE:={};", "XCHFLUXES: 'CONSTRAINTS' missing"},
      {false, "CONSTRAINTS:={};FREE:={};", "XCHFLUXES: 'INEQUALITIES' missing"},
      {false, "CONSTRAINTS:={};INEQUALITIES:={};FREE{};", "XCHFLUXES: FREE: ':=' missing"},
      {false, "CONSTRAINTS:={};INEQUALITIES:={};FREE:=()", "XCHFLUXES: FREE: '{' missing"},
      {false, "CONSTRAINTS:={};INEQUALITIES:={};FREE:={", "XCHFLUXES: FREE: '}' missing"},
      {false, "CONSTRAINTS:={};INEQUALITIES:={};FREE:={}", "XCHFLUXES: FREE: ';' missing"},
      {false, "CONSTRAINTS:={fa=1e-05;};INEQUALITIES:={};FREE:={};",
       "XCHFLUXES: CONSTRAINTS: CONSTRAINT #1: '=' missing"},
      {false, "CONSTRAINTS:={};INEQUALITIES:={fa<=1;fa<1;};FREE:={};",
       "XCHFLUXES: INEQUALITIES: INEQUALITY #2: '=' missing"},
      // A number that is not finite, wherever it stands.
      {true, "CONSTRAINTS:={};INEQUALITIES:={};FREE:={fa=1;fb=1e400(1);};FLUXMEASUREMENT:={};",
       "NETFLUXES: FREE: FREEFLUX #2: '1e400' is not a finite number"},
      {true, "CONSTRAINTS:={};INEQUALITIES:={};FREE:={fa=1[0:1:inf];};FLUXMEASUREMENT:={};",
       "NETFLUXES: FREE: FREEFLUX #1: 'inf' is not a finite number"},
      {true, "CONSTRAINTS:={};INEQUALITIES:={};FREE:={fa=1(nan);};FLUXMEASUREMENT:={};",
       "NETFLUXES: FREE: FREEFLUX #1: 'nan' is not a finite number"},
      {true, "CONSTRAINTS:={};INEQUALITIES:={};FREE:={};FLUXMEASUREMENT:={m:=fa=1+-1e999;};",
       "NETFLUXES: FLUXMEASUREMENT: MEASUREMENT #1: '1e999' is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FLXError err;
    // The temporaries are built only for the error text they leave in err.
    if (c.net)
      FLXNetFluxes(c.text, err);
    else
      FLXXchFluxes(c.text, err);
    // Each case builds a fresh FLXError, so no text carries over between cases.
    EXPECT_EQ(text(err), c.error);
  }
  // A number without letters beyond the range of a double (one with letters
  // reads as one more term, after which no "=" follows), as a value or as a
  // factor.
  const std::string huge(400, '9');
  // Separate error objects keep the value case and the factor case apart.
  FLXError value, factor;
  FLXXchFluxes(String(("CONSTRAINTS:={fa=-" + huge + ";};INEQUALITIES:={};FREE:={};").c_str()),
               value);
  // The reported text is the token as it was cut from the item: the value keeps its minus sign,
  // and the factor keeps the '*' that follows it.
  EXPECT_EQ(text(value),
            "XCHFLUXES: CONSTRAINTS: CONSTRAINT #1: '-" + huge + "' is not a finite number");
  FLXXchFluxes(String(("CONSTRAINTS:={};INEQUALITIES:={" + huge + "*fa>=0;};FREE:={};").c_str()),
               factor);
  EXPECT_EQ(text(factor),
            "XCHFLUXES: INEQUALITIES: INEQUALITY #1: '" + huge + "*' is not a finite number");
}

// Only the first constraint survives. The valid INEQUALITIES and FREE sub-blocks after the fault
// are left empty, so a fault also stops the sub-blocks that follow it.
TEST(FLXFluxSections, ParsingStopsAtTheFirstErrorAndKeepsWhatWasParsed) {
  FLXError err;
  const FLXNetFluxes net(
      "CONSTRAINTS:={c1:=fa=1;c2:=fb;};INEQUALITIES:={fa<=1;};FREE:={fa=1;};"
      "FLUXMEASUREMENT:={};",
      err);
  EXPECT_EQ(text(err), "NETFLUXES: CONSTRAINTS: CONSTRAINT #2: '=' missing");
  EXPECT_EQ(net.constraints().noOfConstraints(), 1);
  EXPECT_EQ(net.inequalities().noOfInequalities(), 0);
  EXPECT_EQ(net.free().noOfFree(), 0);
}

}  // namespace
