// The frame of the network model: construction, flags, the fix point, the
// project and options steps, the version text and the set conversions.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fdbdata/fdbdata.h"
#include "flxdata/flxdata.h"
#include "flxdata/flxerr.h"
#include "tests/fdbdata/fdbdata_test_access.h"
#include "tests/misc/testutil.h"

namespace {

using Access = MMFdbDataTestAccess;

using fluxtest::str;

// A full parse writes feqm_whole.m into the working directory: every test
// of the suite runs in a fresh temporary one.
using MMFdbDataFrame = fluxtest::TempDirTest;

// Joins the test data root from FLUX_TEST_DATA_DIR with its fdbdata subdirectory. ParseFromAFile
// reads no_reactions.flx from there, and the missing-file test builds a name that has no file
// behind it.
std::string dataPath(const std::string& name) {
  return std::string(FLUX_TEST_DATA_DIR) + "/fdbdata/" + name;
}

// An FLX text without white space: no reactions, every section present.
std::string flxText(const std::string& projectName, const std::string& options) {
  // The project name goes into NAME, and the options text goes verbatim into OPTIONS, so each
  // option needs its own trailing ';'. With an empty options string the OPTIONS section is empty
  // and every option keeps its default. The five project keys come back from projectData() as
  // "KEY: value\n" lines in this order.
  return "{PROJECT:={NAME=" + projectName +
         ";VERSION=3;FORMAT=flx;DATE=2005-03-24;COMMENT=noreactions;};"
         "EQUATIONS:={};"
         "NETFLUXES:={CONSTRAINTS:={};INEQUALITIES:={};FREE:={};FLUXMEASUREMENT:={};};"
         "XCHFLUXES:={CONSTRAINTS:={};INEQUALITIES:={};FREE:={};};"
         "POOLS:={};"
         "OPTIONS:={" +
         options + "};};";
}

// Captures printOut into a string so that two models can be compared as text. The tests use it to
// show that a blocked parse leaves a model equal to a fresh one, and that copies equal their
// source.
std::string dumpOf(const MMFdbData& m) {
  std::ostringstream os;
  m.printOut(os);
  return os.str();
}

// The flags in declaration order, as the record lists them.
const std::vector<std::string> kFlagNames = {"metaPoolSizeVect",
                                             "metaNoOfAtomsVect",
                                             "metaNameVect",
                                             "metaInputPoolSizeVect",
                                             "metaInputNoOfAtomsVect",
                                             "metaInputNameVect",
                                             "metaOutputPoolSizeVect",
                                             "metaOutputNoOfAtomsVect",
                                             "metaOutputNameVect",
                                             "atomFractVect",
                                             "atomInputFractVect",
                                             "atomOutputFractVect",
                                             "isoFractVect",
                                             "isoInputFractVect",
                                             "isoOutputFractVect",
                                             "fluxNetVect",
                                             "fluxXchVect",
                                             "fluxNameVect",
                                             "fluxForwVect",
                                             "fluxBackwVect",
                                             "inputFluxes",
                                             "outputFluxes",
                                             "intraFluxes",
                                             "fluxEdWeightVect",
                                             "fluxNetLowVect",
                                             "fluxNetHighVect",
                                             "fluxNetStepVect",
                                             "fluxXchLowVect",
                                             "fluxXchHighVect",
                                             "fluxXchStepVect",
                                             "fluxEqualConstrMatr",
                                             "fluxEqualConstrVect",
                                             "fluxEqualConstrNameVect",
                                             "redundant_Stochiometries",
                                             "fluxFreeDim",
                                             "fluxStochiometrieMatr",
                                             "projectData",
                                             "inputMetaNameVect",
                                             "outputMetaNameVect",
                                             "noOfStochiometries",
                                             "indicesOfNetFreeFluxesAsSet",
                                             "indicesOfNetConstraintFluxesAsSet",
                                             "indicesOfXchFreeFluxesAsSet",
                                             "indicesOfXchConstraintFluxesAsSet",
                                             "fluxInequalConstrMatr",
                                             "fluxInequalConstrVect",
                                             "fluxInequalConstrNameVect",
                                             "atomTrans3DMatr",
                                             "atomInputTrans3DMatr",
                                             "atomOutputTrans3DMatr",
                                             "isoTrans3DMatr",
                                             "isoInputTrans3DMatr",
                                             "isoOutputTrans3DMatr",
                                             "isoTrans4DMatr",
                                             "poolMeasMatr",
                                             "atomMeasMatr",
                                             "isoMeasMatr",
                                             "fluxMeasMatr",
                                             "poolMeasVect",
                                             "atomMeasVect",
                                             "isoMeasVect",
                                             "fluxMeasVect",
                                             "poolMeasNameVect",
                                             "atomMeasNameVect",
                                             "isoMeasNameVect",
                                             "fluxMeasNameVect",
                                             "poolMeasCovMatr",
                                             "atomMeasCovMatr",
                                             "isoMeasCovMatr",
                                             "fluxMeasCovMatr",
                                             "cumFractVect",
                                             "cumInputFractVect",
                                             "cumOutputFractVect",
                                             "cumMeasNameVect",
                                             "cumMeasGroupNameVect",
                                             "cumMeasGroupSizeVect",
                                             "cumMeasVect",
                                             "cumMeasMatrScale",
                                             "cumMeasMatrNonScale",
                                             "cumMeasCovMatr",
                                             "cumToIsoBasesVect",
                                             "isoToCumBasesVect",
                                             "options"};

}  // namespace

// Three counts must agree: the class constant, the byte size of the flag record and this local
// list. A record of 83 bytes for 83 flags means each flag takes one byte with no padding between
// them. The loop then matches the names index by index and streams i, so a failure names the
// position.
TEST_F(MMFdbDataFrame, FlagRecordHas83OneByteFlagsInDeclarationOrder) {
  // This is an ASSERT rather than an EXPECT because flagName checks its index. If the count
  // differed, the loop below would stop on that check instead of reporting a mismatch.
  ASSERT_EQ(Access::noOfFlags(), 83);
  EXPECT_EQ(Access::flagRecordSize(), 83u);
  ASSERT_EQ(kFlagNames.size(), 83u);
  for (int i = 0; i < 83; ++i) EXPECT_EQ(Access::flagName(i), kFlagNames[i]) << i;
}

// The pass lists one step fewer than there are flags, because parse_redundant_Stochiometries
// belongs to no pass (runStep calls it on its own). The step order is not the flag order. For
// example, names are parsed before atom counts and pool sizes, and the flux bounds come before the
// stoichiometry matrix.
TEST_F(MMFdbDataFrame, PassCallsThe82StepsInOrder) {
  const std::vector<std::string> expected = {"parse_metaNameVect",
                                             "parse_metaInputNameVect",
                                             "parse_metaOutputNameVect",
                                             "parse_metaNoOfAtomsVect",
                                             "parse_metaInputNoOfAtomsVect",
                                             "parse_metaOutputNoOfAtomsVect",
                                             "parse_metaPoolSizeVect",
                                             "parse_metaInputPoolSizeVect",
                                             "parse_metaOutputPoolSizeVect",
                                             "parse_atomFractVect",
                                             "parse_atomInputFractVect",
                                             "parse_atomOutputFractVect",
                                             "parse_isoFractVect",
                                             "parse_isoInputFractVect",
                                             "parse_isoOutputFractVect",
                                             "parse_fluxNetVect",
                                             "parse_fluxXchVect",
                                             "parse_fluxNameVect",
                                             "parse_fluxForwVect",
                                             "parse_fluxBackwVect",
                                             "parse_fluxNetLowVect",
                                             "parse_fluxNetHighVect",
                                             "parse_fluxNetStepVect",
                                             "parse_fluxXchLowVect",
                                             "parse_fluxXchHighVect",
                                             "parse_fluxXchStepVect",
                                             "parse_fluxEqualConstrMatr",
                                             "parse_fluxEqualConstrVect",
                                             "parse_fluxEqualConstrNameVect",
                                             "parse_fluxStochiometrieMatr",
                                             "parse_fluxFreeDim",
                                             "parse_projectData",
                                             "parse_inputMetaNameVect",
                                             "parse_outputMetaNameVect",
                                             "parse_noOfStochiometries",
                                             "parse_indicesOfNetFreeFluxesAsSet",
                                             "parse_indicesOfNetConstraintFluxesAsSet",
                                             "parse_indicesOfXchFreeFluxesAsSet",
                                             "parse_indicesOfXchConstraintFluxesAsSet",
                                             "parse_fluxInequalConstrMatr",
                                             "parse_fluxInequalConstrVect",
                                             "parse_fluxInequalConstrNameVect",
                                             "parse_inputFluxes",
                                             "parse_outputFluxes",
                                             "parse_intraFluxes",
                                             "parse_fluxEdWeightVect",
                                             "parse_atomTrans3DMatr",
                                             "parse_atomInputTrans3DMatr",
                                             "parse_atomOutputTrans3DMatr",
                                             "parse_poolMeasMatr",
                                             "parse_poolMeasVect",
                                             "parse_poolMeasNameVect",
                                             "parse_poolMeasCovMatr",
                                             "parse_atomMeasMatr",
                                             "parse_atomMeasVect",
                                             "parse_atomMeasNameVect",
                                             "parse_atomMeasCovMatr",
                                             "parse_isoTrans3DMatr",
                                             "parse_isoInputTrans3DMatr",
                                             "parse_isoOutputTrans3DMatr",
                                             "parse_isoTrans4DMatr",
                                             "parse_isoMeasVect",
                                             "parse_isoMeasMatr",
                                             "parse_isoMeasNameVect",
                                             "parse_isoMeasCovMatr",
                                             "parse_fluxMeasMatr",
                                             "parse_fluxMeasVect",
                                             "parse_fluxMeasNameVect",
                                             "parse_fluxMeasCovMatr",
                                             "parse_cumFractVect",
                                             "parse_cumInputFractVect",
                                             "parse_cumOutputFractVect",
                                             "parse_cumToIsoBasesVect",
                                             "parse_isoToCumBasesVect",
                                             "parse_cumMeasMatrScale",
                                             "parse_cumMeasMatrNonScale",
                                             "parse_cumMeasVect",
                                             "parse_cumMeasNameVect",
                                             "parse_cumMeasGroupNameVect",
                                             "parse_cumMeasGroupSizeVect",
                                             "parse_cumMeasCovMatr",
                                             "parse_options"};
  // Guards the literal list itself, so a dropped or doubled line fails here and not as a confusing
  // vector mismatch.
  ASSERT_EQ(expected.size(), 82u);
  EXPECT_EQ(Access::passOrder(), expected);
}

// Later tests compare against this state. The blocked parse expects exactly these defaults, so a
// change to any constructor default shows up in more than one test.
TEST_F(MMFdbDataFrame, FreshModelIsEmptyWithDefinedCountsAndDefaultOptions) {
  MMFdbData m;
  EXPECT_EQ(Access::noOfParsedFlags(m), 0);
  EXPECT_TRUE(Access::setFlags(m).empty());

  EXPECT_TRUE(m.metaNameVect().empty());
  EXPECT_TRUE(m.metaNoOfAtomsVect().empty());
  EXPECT_TRUE(m.fluxNameVect().empty());
  EXPECT_TRUE(m.fluxEdWeightVect().empty());
  EXPECT_TRUE(m.indicesOfNetFreeFluxesAsSet().empty());
  EXPECT_TRUE(m.cumMeasGroupSizeVect().empty());
  EXPECT_TRUE(m.isoOffset().empty());
  EXPECT_EQ(str(m.projectData()), "");
  EXPECT_EQ(m.metaPoolSizeVect().size(), 0);
  EXPECT_EQ(m.cumMeasVect().size(), 0);
  EXPECT_EQ(m.fluxStochiometrieMatr().size(0), 0);
  EXPECT_EQ(m.fluxStochiometrieMatr().size(1), 0);

  // The public accessor yields a QNY_SparseMatrix, while the test access exposes the stored member
  // as LaGenMatDouble. Either way the matrix has zero rows, zero columns and zero stored elements
  // here.
  const QNY_SparseMatrix eq = m.fluxEqualConstrMatr();
  EXPECT_EQ(eq.rows(), 0);
  EXPECT_EQ(eq.cols(), 0);
  EXPECT_EQ(eq.getNoOfElem(), 0u);
  EXPECT_EQ(m.fluxMeasCovMatr().rows(), 0);
  EXPECT_EQ(m.isoTrans4DMatr().getNoOfElem(), 0u);
  EXPECT_EQ(m.cumMeasMatrScale().planes(), 0);

  // Only combinedEducts and calcUnmarkedInputIso default to 1; the other two options start at 0.
  EXPECT_EQ(m.fluxFreeDim(), 0);
  EXPECT_EQ(m.noOfStochiometries(), 0);
  EXPECT_EQ(m.redundant_Stochiometries(), 0.0);
  // The options text in the next test sets COMBINED_EDUCTS=0, so reading 0 there proves the step
  // overrode this default of 1.
  EXPECT_EQ(m.options_combinedEducts(), 1);
  EXPECT_EQ(m.options_calcUnmarkedInputIso(), 1);
  EXPECT_EQ(m.options_matlabForFluxEqConstrMatr(), 0);
  EXPECT_EQ(m.options_alphaSetToOne(), 0);
}

// A whole parse runs every pass until the fix point. With no reactions, little beyond the frame
// can fill. The parse writes feqm_whole.m, which is why the fixture works in a temporary
// directory.
TEST_F(MMFdbDataFrame, ParseWithOnlyTheFrameStepsFillsProjectAndOptions) {
  FLXError err;
  FLXData flx(String(flxText("frame",
                             "COMBINED_EDUCTS=0;CALC_UNMARKED_INPUT_ISO=1;"
                             "MATLAB_FOR_FLUX_EQ_CONSTR_MATR=1;ALPHA_SET_TO_ONE=1;")
                         .c_str()),
              err);
  // The FLXData constructor reports syntax faults through err, and !err means no error text. The
  // ASSERT stops the test before parse can run on a broken text.
  ASSERT_TRUE(!err) << str(err.errorText());

  MMFdbData m;
  m.parse(flx, err);
  EXPECT_TRUE(!err) << str(err.errorText());
  // The filling steps of the other families may set their flags as well.
  EXPECT_TRUE(Access::flag(m, "projectData"));
  EXPECT_TRUE(Access::flag(m, "options"));
  // The DATE value comes back verbatim from the FLX text, and each line ends in '\n', including
  // the last.
  EXPECT_EQ(str(m.projectData()),
            "NAME: frame\nVERSION: 3\nFORMAT: flx\nDATE: 2005-03-24\n"
            "COMMENT: noreactions\n");
  // Every option is set explicitly, so each accessor reflects the text: 0 overrides the default of
  // 1, and the two 1s override defaults of 0.
  EXPECT_EQ(m.options_combinedEducts(), 0);
  EXPECT_EQ(m.options_calcUnmarkedInputIso(), 1);
  EXPECT_EQ(m.options_matlabForFluxEqConstrMatr(), 1);
  EXPECT_EQ(m.options_alphaSetToOne(), 1);
}

// parseLoop runs one pass and returns how many flags are set afterwards, not how many steps ran. A
// text without reactions still lets at least the project and options steps succeed, hence the
// bound of at least 2. The second pass returns the count after it, whatever that count then is.
TEST_F(MMFdbDataFrame, PassReturnsTheNumberOfSetFlags) {
  FLXError err;
  FLXData flx(String(flxText("p", "").c_str()), err);
  ASSERT_TRUE(!err);

  MMFdbData m;
  const long first = Access::parseLoop(m, flx, err);
  EXPECT_GE(first, 2);
  EXPECT_EQ(first, Access::noOfParsedFlags(m));
  const long second = Access::parseLoop(m, flx, err);
  EXPECT_EQ(second, Access::noOfParsedFlags(m));

  // Every flag counts, whichever step set it.
  MMFdbData full;
  Access::setAllFlags(full, 1);
  // The 83 here exceeds the 82 steps of a pass. So the count covers flags no step of this pass
  // set, including redundant_Stochiometries.
  EXPECT_EQ(Access::parseLoop(full, flx, err), 83);
  // An error text keeps every step from running.
  MMFdbData some;
  Access::setFlag(some, "metaPoolSizeVect", 1);
  Access::setFlag(some, "isoToCumBasesVect", 1);
  FLXError blocked;
  blocked.prependErrorText(String("blocked"));
  // With an error text already present no step adds a flag, so the result is exactly the 2 flags
  // set by hand above.
  EXPECT_EQ(Access::parseLoop(some, flx, blocked), 2);
}

// An error text present on entry is left word for word. No prefix is added, unlike the file-parse
// failure below. No flag is set, the project stays empty, and COMBINED_EDUCTS=0 in the text is
// ignored, so the dump equals a fresh model's.
TEST_F(MMFdbDataFrame, ErrorTextBeforeParseBlocksEveryStep) {
  FLXError err;
  FLXData flx(String(flxText("p", "COMBINED_EDUCTS=0;").c_str()), err);
  ASSERT_TRUE(!err);
  // The text itself is valid. Only this prepended error makes parse refuse, so the test isolates
  // the effect of the error on entry.
  err.prependErrorText(String("an earlier fault"));

  MMFdbData m;
  m.parse(flx, err);
  EXPECT_EQ(str(err.errorText()), "an earlier fault");
  EXPECT_EQ(Access::noOfParsedFlags(m), 0);
  EXPECT_EQ(str(m.projectData()), "");
  EXPECT_EQ(m.options_combinedEducts(), 1);
  EXPECT_EQ(dumpOf(m), dumpOf(MMFdbData()));
}

// A second parse of the same text reproduces the dump exactly. Parsing a different text reruns the
// options step but not the project step, whose flag is already set. The project text keeps "first"
// while the options follow "second". ALPHA_SET_TO_ONE falls back from 1 to its default 0 because
// the second text leaves it out.
TEST_F(MMFdbDataFrame, SecondParseChangesNothingButTheOptions) {
  FLXError err;
  FLXData first(String(flxText("first", "ALPHA_SET_TO_ONE=1;").c_str()), err);
  // Both texts are built on the same err, so the single ASSERT below covers them both.
  FLXData second(String(flxText("second", "COMBINED_EDUCTS=0;").c_str()), err);
  ASSERT_TRUE(!err);

  MMFdbData m;
  m.parse(first, err);
  const std::string dump = dumpOf(m);
  const std::string project = str(m.projectData());

  m.parse(first, err);
  EXPECT_EQ(dumpOf(m), dump);
  EXPECT_EQ(str(m.projectData()), project);
  EXPECT_EQ(m.options_alphaSetToOne(), 1);

  m.parse(second, err);
  EXPECT_TRUE(!err);
  EXPECT_EQ(str(m.projectData()), project);  // the project step does not run again
  // The options are read afresh from the second text, not merged with the first. An option the
  // text leaves out returns to its default.
  EXPECT_EQ(m.options_alphaSetToOne(), 0);
  EXPECT_EQ(m.options_combinedEducts(), 0);
}

// Running parse_options alone sets exactly one flag, so that step needs no other step first. The
// project step then sets its own flag. parse_redundant_Stochiometries, which no pass reaches, must
// at least run on this model without producing an error text.
TEST_F(MMFdbDataFrame, SingleStepsRunThroughTheTestAccess) {
  FLXError err;
  FLXData flx(String(flxText("single", "").c_str()), err);
  ASSERT_TRUE(!err);

  MMFdbData m;
  Access::runStep(m, "parse_options", flx, err);
  EXPECT_EQ(Access::setFlags(m), std::vector<std::string>{"options"});
  Access::runStep(m, "parse_projectData", flx, err);
  EXPECT_EQ(Access::flag(m, "projectData"), 1);
  Access::runStep(m, "parse_redundant_Stochiometries", flx, err);
  EXPECT_TRUE(!err);
}

// The model is parsed and then its name vector is filled by hand. That way the copies carry both
// flag and option state from parsing and a member value that parsing did not give.
TEST_F(MMFdbDataFrame, CopiesAreMemberwiseWithTheFlags) {
  FLXError err;
  FLXData flx(String(flxText("copied", "MATLAB_FOR_FLUX_EQ_CONSTR_MATR=1;").c_str()), err);
  ASSERT_TRUE(!err);
  MMFdbData m;
  m.parse(flx, err);
  Access::metaNameVect(m) = {String("A"), String("B")};

  // Covers both the copy constructor and copy assignment into a default-built model.
  MMFdbData copy(m);
  MMFdbData assigned;
  assigned = m;
  // The same four checks run on both copies: flags, project text, an option set to a non-default
  // value, and the whole dump.
  for (const MMFdbData* c : {&copy, &assigned}) {
    EXPECT_EQ(Access::setFlags(*c), Access::setFlags(m));
    EXPECT_EQ(str(c->projectData()), str(m.projectData()));
    EXPECT_EQ(c->options_matlabForFluxEqConstrMatr(), 1);
    EXPECT_EQ(dumpOf(*c), dumpOf(m));
  }
  // Nothing is shared.
  Access::metaNameVect(copy).push_back(String("C"));
  EXPECT_EQ(m.metaNameVect().size(), 2u);
}

// std::set iterates in ascending order, so {5, 2, 9} comes out as 2, 5, 9, and set2LaVect turns
// each into a double. An empty set gives a vector of size 0. set2Vect keeps the element type, and
// negative values sort first: {7, -1, 3} becomes -1, 3, 7.
TEST_F(MMFdbDataFrame, SetConversionsGiveAscendingOrder) {
  MMFdbData m;
  const LaVectorDouble v = m.set2LaVect(std::set<long>{5, 2, 9});
  ASSERT_EQ(v.size(), 3);
  EXPECT_EQ(v(0), 2.0);
  EXPECT_EQ(v(1), 5.0);
  EXPECT_EQ(v(2), 9.0);
  EXPECT_EQ(m.set2LaVect(std::set<long>()).size(), 0);
  EXPECT_EQ(m.set2Vect<long>(std::set<long>{7, -1, 3}), (std::vector<long>{-1, 3, 7}));
}

TEST_F(MMFdbDataFrame, VersionNamesTheLibraryAndItsBuild) {
  // Only the fixed head can be compared literally. The rest is a build stamp, so the test checks
  // its shape instead of its value.
  const std::string v = str(MMFdbData().version());
  // "Library fdbdata - Version 1.0 Mar 24 2005, 19:00:11\n": the build date as
  // month, day and year, the build time as hours, minutes and seconds.
  const std::string head = "Library fdbdata - Version 1.0 ";
  // 22 counts the three month letters plus the 19 characters of the shape below. This ASSERT also
  // keeps the substr and index accesses that follow in range.
  ASSERT_EQ(v.size(), head.size() + 22) << v;
  EXPECT_EQ(v.substr(0, head.size()), head);
  const std::string stamp = v.substr(head.size());
  const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  // The twelve three-letter names are concatenated, so find can also hit a run that straddles two
  // names. For example, "anF" is found at 1 inside "JanFeb". Requiring a position divisible by 3
  // rejects such hits.
  const std::size_t month = months.find(stamp.substr(0, 3));
  EXPECT_TRUE(month != std::string::npos && month % 3 == 0) << stamp;
  // Shape of the rest: d = digit, b = blank or digit, every other character literal.
  const std::string shape = " bd dddd, dd:dd:dd\n";
  // stamp[3 + i] skips the month letters. The 'b' position lets a day below 10 carry a leading
  // blank instead of a digit.
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const char c = stamp[3 + i];
    const bool digit = c >= '0' && c <= '9';
    if (shape[i] == 'd') {
      EXPECT_TRUE(digit) << stamp;
    } else if (shape[i] == 'b') {
      EXPECT_TRUE(digit || c == ' ') << stamp;
    } else {
      EXPECT_EQ(c, shape[i]) << stamp;
    }
  }
}

// parse also accepts a file name: the model reads the file and parses it as an FLX text. The
// checks expect the same project as the frame text, with COMBINED_EDUCTS=0 and
// MATLAB_FOR_FLUX_EQ_CONSTR_MATR=1 set in the file.
TEST_F(MMFdbDataFrame, ParseFromAFile) {
  FLXError err;
  MMFdbData m;
  m.parse(String(dataPath("no_reactions.flx").c_str()), err);
  EXPECT_TRUE(!err) << str(err.errorText());
  EXPECT_EQ(str(m.projectData()),
            "NAME: frame\nVERSION: 3\nFORMAT: flx\nDATE: 2005-03-24\n"
            "COMMENT: noreactions\n");
  EXPECT_EQ(m.options_combinedEducts(), 0);
  EXPECT_EQ(m.options_matlabForFluxEqConstrMatr(), 1);
}

// A file that cannot be opened is reported twice. The reader prints a message on stdout, and its
// failure then surfaces as an FLX syntax error, which parse prefixes with its own name. No step
// runs, so no flag is set.
TEST_F(MMFdbDataFrame, ParseFromAMissingFileReportsTheFlxError) {
  const std::string name = dataPath("no_such_file.flx");
  FLXError err;
  MMFdbData m;
  // Capture starts before the call so that the reader's stdout message is caught, and it ends
  // right after, before any assertion writes output.
  testing::internal::CaptureStdout();
  m.parse(String(name.c_str()), err);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "Error by opening file '" + name + "'!\n\n");
  EXPECT_EQ(str(err.errorText()), "MMFdbData::parse: FLX-File has errors:\nGENERAL: '{' missing");
  EXPECT_EQ(Access::noOfParsedFlags(m), 0);
}
