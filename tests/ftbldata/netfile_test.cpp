// NETWORK and FLUXES of a whole FTBL file, read through FTBLReader and cut
// into blocks as the block model does.
#include <gtest/gtest.h>

#include <string>

#include "ftbldata/ftblindepfluxes.h"
#include "ftbldata/ftblnetwork.h"
#include "ftbldata/ftblreader.h"
#include "tests/ftbldata/netblock_testutil.h"

using nettest::blockOf;
using nettest::s;

namespace {

// Reads one FTBL file, cuts out its NETWORK and FLUXES blocks and builds both classes into the
// same error and warning Strings, so a fault in either block makes one of the two empty-string
// checks fail.
TEST(FTBLNetworkAndFluxes, ReadAFile) {
  FTBLReader reader(FLUX_TEST_DATA_DIR "/ftbldata/net_glycolysis.ftbl");
  const std::string text = s(reader.read());
  String errors, warnings;

  // When a keyword is missing, blockOf records a test failure and returns an empty Block, so the
  // constructors below still run.
  const nettest::Block netBlock = blockOf(text, "NETWORK");
  const FTBLNetwork network(netBlock.m, "NETWORK", netBlock.index, errors, warnings);
  const nettest::Block fluxBlock = blockOf(text, "FLUXES");
  const FTBLIndependentFluxes fluxes(fluxBlock.m, "FLUXES", fluxBlock.index, errors, warnings);
  EXPECT_EQ(s(errors), "");
  EXPECT_EQ(s(warnings), "");

  // Lines of the cleaned text: comments and blank lines are gone.
  EXPECT_EQ(network.blockIndex(), 4);
  EXPECT_EQ(network.blockLength(), 8);
  ASSERT_EQ(network.noOfEquations(), 3);
  const FTBLEquation& ald = network.equation(1);
  EXPECT_EQ(s(ald.fluxName()), "ald");
  EXPECT_EQ(s(ald.educt(0)), "G6P");
  ASSERT_EQ(ald.noOfProducts(), 2);
  EXPECT_EQ(s(ald.product(0)), "DHAP");
  EXPECT_EQ(s(ald.productAtom(0)), "#cba");
  EXPECT_EQ(s(ald.product(1)), "GAP");
  EXPECT_EQ(s(ald.productAtom(1)), "#def");
  EXPECT_EQ(s(network.equation(2).productAtom(0)), "#abc");

  EXPECT_EQ(fluxes.blockIndex(), 12);
  EXPECT_EQ(fluxes.blockLength(), 12);  // with the empty row after the last line end
  const FTBLIndependentNetFluxes& net = fluxes.independentNetFluxes();
  EXPECT_EQ(net.blockIndex(), 13);
  EXPECT_EQ(net.blockLength(), 5);
  ASSERT_EQ(net.noOfIndependentFluxes(), 3);
  const FTBLIndependentFlux& aldNet = net.independentFlux(1);
  // independentFlux(1) is labelled NAME#2 because labels count from 1.
  EXPECT_EQ(s(aldNet.blockName()), "FLUXES>NET:NAME#2");
  EXPECT_EQ(s(aldNet.fluxFlag()), "F");
  EXPECT_DOUBLE_EQ(aldNet.value(), 0.8);
  EXPECT_DOUBLE_EQ(aldNet.weightInED(), 0.5);
  EXPECT_EQ(aldNet.stepFlag(), 2);
  EXPECT_DOUBLE_EQ(aldNet.step(), 20);
  EXPECT_DOUBLE_EQ(aldNet.upperBound(), 2);

  const FTBLIndependentXchFluxes& xch = fluxes.independentXchFluxes();
  // XCH follows NET: 13 + 5 = 18, and 18 + 6 = 24 = 12 + 12, the end of FLUXES.
  EXPECT_EQ(xch.blockIndex(), 18);
  EXPECT_EQ(xch.blockLength(), 6);
  ASSERT_EQ(xch.noOfIndependentFluxes(), 3);
  const FTBLIndependentFlux& tpiXch = xch.independentFlux(2);
  EXPECT_EQ(s(tpiXch.blockName()), "FLUXES>XCH:NAME#3");
  EXPECT_EQ(s(tpiXch.fluxFlag()), "f");
  EXPECT_DOUBLE_EQ(tpiXch.weightInED(), 1.0);
  EXPECT_EQ(tpiXch.stepFlag(), 1);
  EXPECT_DOUBLE_EQ(tpiXch.step(), 0.05);
}

}  // namespace
