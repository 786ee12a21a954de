// The example network examples/example.ftbl: it passes the syntax layer
// without a line, and its reactions keep their carbon atoms (every atom
// letter on the educt side stands once on the product side, and a metabolite
// has one number of carbon atoms wherever it occurs).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "ftbldata/ftbldata.h"
#include "ftbldata/ftblreader.h"
#include "string_gpp/String_gpp.h"
#include "tests/misc/testutil.h"

namespace {

using fluxtest::str;

FTBLData exampleModel() {
  FTBLReader reader(String(FLUX_EXAMPLES_DIR "/example.ftbl"));
  return FTBLData(reader.read());
}

TEST(ExampleNetwork, PassesTheSyntaxCheckWithoutALine) {
  const FTBLData d = exampleModel();
  EXPECT_EQ(str(d.errorMessages()), "");
  EXPECT_EQ(str(d.warningMessages()), "");
  EXPECT_EQ(d.network().noOfEquations(), 45);
  EXPECT_EQ(d.independentFluxes().independentNetFluxes().noOfIndependentFluxes(), 45);
  EXPECT_EQ(d.labelInput().noOfMetabolites(), 1);
  EXPECT_EQ(d.fluxMeasurements().noOfFluxMeasurements(), 3);
  EXPECT_EQ(d.labelMeasurements().noOfMetabolites(), 2);
  EXPECT_EQ(d.peakMeasurements().noOfMetabolites(), 2);
  EXPECT_EQ(d.massSpectrometry().noOfMetabolites(), 5);
}

TEST(ExampleNetwork, ReactionsKeepTheirCarbonAtoms) {
  const FTBLData d = exampleModel();
  ASSERT_EQ(str(d.errorMessages()), "");
  std::map<std::string, size_t> atoms;  // metabolite -> number of carbon atoms
  for (int i = 0; i < d.network().noOfEquations(); ++i) {
    const FTBLEquation& r = d.network().equation(i);
    std::string eductSide, productSide;
    for (int k = 0; k < r.noOfEducts(); ++k) {
      const std::string a = str(r.eductAtom(k)).substr(1);
      eductSide += a;
      EXPECT_EQ(atoms.emplace(str(r.educt(k)), a.size()).first->second, a.size())
          << str(r.fluxName()) << " " << str(r.educt(k));
    }
    for (int k = 0; k < r.noOfProducts(); ++k) {
      const std::string a = str(r.productAtom(k)).substr(1);
      productSide += a;
      EXPECT_EQ(atoms.emplace(str(r.product(k)), a.size()).first->second, a.size())
          << str(r.fluxName()) << " " << str(r.product(k));
    }
    std::sort(eductSide.begin(), eductSide.end());
    std::sort(productSide.begin(), productSide.end());
    EXPECT_EQ(eductSide, productSide) << str(r.fluxName());
    EXPECT_EQ(std::adjacent_find(eductSide.begin(), eductSide.end()), eductSide.end())
        << str(r.fluxName()) << ": an atom letter stands twice on one side";
  }
  EXPECT_EQ(atoms.at("Glc_ext"), 6u);
  EXPECT_EQ(atoms.at("S7P"), 7u);
  EXPECT_EQ(atoms.at("CO2"), 1u);
}

}  // namespace
