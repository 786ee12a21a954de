/*
 * Parses one reaction item by finding its separators in a fixed order: ":=", ">", ",", ">" and
 * ";". Each search starts just past the previous separator, and the text between two separators
 * becomes the name or one of four FLXSlist members. A missing separator ends the parse at once, so
 * the fields read so far are kept and the later lists stay empty. The four indexed accessors share
 * one bounds check, and printOut writes the parts back in the input layout with "+" between list
 * items.
 */
#include "flxdata/flxeq.h"

#include "flxdata/flxparse.h"
#include "misc/check.h"

namespace {

// Bounds check shared by the four indexed accessors: an index outside 0..noOfStrings()-1 is caught
// by FLUX_CHECK before list.string is reached.
const String& listItem(const FLXSlist& list, int i) {
  FLUX_CHECK(i >= 0 && i < list.noOfStrings());
  return list.string(i);
}

void printList(std::ostream& os, const FLXSlist& list) {
  for (int i = 0; i < list.noOfStrings(); ++i) {
    if (i > 0) os << "+";
    os << list.string(i);
  }
}

}  // namespace

FLXEquation::FLXEquation() {}

FLXEquation::FLXEquation(String item, FLXError& err) {
  // A list that ends with "+" reports its fault, and the parse goes on with
  // the next part.
  const int k = item.index(":=");
  if (k < 0) {
    err.prependErrorText(": ':=' missing");
    return;
  }
  // Worked example "v1:=A+B>C,#ab+#c>#abc;": k=2, g1=7, c=9, g2=16, s=21. That gives name "v1",
  // educts "A+B", products "C", educt atoms "#ab+#c" and product atoms "#abc", so the counts are
  // 2/2 and 1/1.
  _equationName = flxSlice(item, 0, k);

  const int g1 = item.index(">", k + 2);
  if (g1 < 0) {
    err.prependErrorText(": '>' missing");
    return;
  }
  _eductNames = FLXSlist(flxSlice(item, k + 2, g1), err);

  const int c = item.index(",", g1 + 1);
  if (c < 0) {
    err.prependErrorText(": ',' missing");
    return;
  }
  _productNames = FLXSlist(flxSlice(item, g1 + 1, c), err);

  const int g2 = item.index(">", c + 1);
  if (g2 < 0) {
    err.prependErrorText(": '>' missing");
    return;
  }
  _eductAtoms = FLXSlist(flxSlice(item, c + 1, g2), err);

  const int s = item.index(";", g2 + 1);
  if (s < 0) {
    err.prependErrorText(": ';' missing");
    return;
  }
  // The count check below runs only while err is still empty, so a fault inside a list is not
  // buried under a count-mismatch message.
  _productAtoms = FLXSlist(flxSlice(item, g2 + 1, s), err);

  // The model builder reads one atom string per pool name.
  if (!err && (_eductAtoms.noOfStrings() != _eductNames.noOfStrings() ||
               _productAtoms.noOfStrings() != _productNames.noOfStrings()))
    err.prependErrorText(": number of atom strings differs from number of metabolites");
}

String FLXEquation::eductName(int i) const { return listItem(_eductNames, i); }
String FLXEquation::productName(int i) const { return listItem(_productNames, i); }
String FLXEquation::eductAtom(int i) const { return listItem(_eductAtoms, i); }
String FLXEquation::productAtom(int i) const { return listItem(_productAtoms, i); }

// Writes the item as one line with no white space, ending in ";\n".
std::ostream& FLXEquation::printOut(std::ostream& os) const {
  os << _equationName << ":=";
  printList(os, _eductNames);
  os << ">";
  printList(os, _productNames);
  os << ",";
  printList(os, _eductAtoms);
  os << ">";
  printList(os, _productAtoms);
  os << ";\n";
  return os;
}
