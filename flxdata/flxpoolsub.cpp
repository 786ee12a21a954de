#include "flxdata/flxpoolsub.h"

#include "flxdata/flxparse.h"

namespace {

// Reads the list entry key ":={" entries "};" into list when it is present
// (has then 1). Returns false after an error.
template <class List>
bool readList(const String& text, const char* key, const char* assignKey, const char* context,
              List& list, int& has, FLXError& err) {
  String entries;
  if (flxListEntries(text, key, assignKey, context, entries, err) < 0) return true;
  has = 1;
  if (err) return false;
  list = List(entries, err);
  if (!err) return true;
  err.prependErrorText(String(context) + ": " + key);
  return false;
}

}  // namespace

FLXPoolSubBlock::FLXPoolSubBlock() {}

void FLXPoolSubBlock::readLists(const String& text, const char* context,
                                const char* isotopomersAssignKey, FLXError& err) {
  if (!readList(text, "LABELS", "LABELS", context, _labels, _hasLabels, err)) return;
  if (!readList(text, "ISOTOPOMERS", isotopomersAssignKey, context, _isotopomers, _hasIsotopomers,
                err))
    return;

  // CUMOMERS:={groups};  The groups carry braces of their own, so the content
  // runs to the brace that matches the opening one.
  const int kc = text.index("CUMOMERS");
  if (kc < 0) return;
  _hasCumomers = 1;
  const String cumomers = String(context) + ": CUMOMERS";
  if (!flxOpensBlock(text, kc + 8, cumomers, cumomers, err)) return;
  const String content = contentsOfNextBracketPair(text, kc + 10, err);
  if (err) {
    err.prependErrorText(cumomers + ":");
    return;
  }
  _cumomers = FLXCumomers(content, err);
  if (err) err.prependErrorText(cumomers);
}

void FLXPoolSubBlock::printLists(std::ostream& os) const {
  if (_hasLabels) _labels.printOut(os);
  if (_hasIsotopomers) _isotopomers.printOut(os);
  if (_hasCumomers) _cumomers.printOut(os);
}
