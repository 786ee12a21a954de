/*
 * Runs an FTBL file through the reader and the checker's semantic passes and, when they pass,
 * through the converter to FLX; it also assembles the report sections. The constructor does all
 * reading and checking once, and the stop tests and report methods only read what it stored.
 */
#include "frontend/ftblcheck.h"

#include "ftbldata/ftblreader.h"
#include "misc/check.h"
#include "zovu2zod/zovu2zod.h"

namespace {

// The comment-free text of the file; the removed-lines list goes to info.
String readFTBL(const String& fileName, String& info) {
  FTBLReader reader(fileName);
  const String text = reader.read();
  info = reader.delLineInfo();
  return text;
}

}  // namespace

// _deletedLinesInfo is declared before _checker, so it is already constructed when readFTBL fills
// it while building the checker's argument.
FTBLCheck::FTBLCheck(const String& fileName) : _checker(readFTBL(fileName, _deletedLinesInfo)) {
  _passed = _checker.check_all() != 0;
}

bool FTBLCheck::stopsModelProgram() const {
  const FTBLData& data = _checker.ftblData();
  return !_passed || data.errorMessages().length() > 0 || data.warningMessages().length() > 0;
}

bool FTBLCheck::stopsConversion() const {
  return !_passed || _checker.errorMessages().length() > 0 ||
         _checker.warningMessages().length() > 0;
}

String FTBLCheck::messageSections(bool withBlockModelTexts) const {
  const FTBLData& data = _checker.ftblData();
  String text = "Error Messages:\n";
  if (withBlockModelTexts) text += data.errorMessages();
  text += _checker.errorMessages();
  text += "\n";
  text += "Warning Messages:\n";
  if (withBlockModelTexts) text += data.warningMessages();
  text += _checker.warningMessages();
  text += "\n";
  return text;
}

String FTBLCheck::debugSection() const {
  return String("Debug Information:\n") + _checker.debugInformation() + "\n";
}

// The model programs' report always carries the block model's texts, so each syntax line appears
// twice in its section.
String FTBLCheck::modelProgramReport() const { return messageSections(true) + debugSection(); }

String FTBLCheck::flxText() {
  FLUX_CHECK(_passed);
  const ZOVU2ZOD converter;
  return converter.convertToFLXData(_checker.ftblData(), _checker.metabolites());
}
