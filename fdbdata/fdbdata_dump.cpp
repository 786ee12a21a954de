// MMFdbData::printOut: the model dump.
//
// Each item is its name line followed by its value in one of five forms:
// names (one line per name), list (the bracketed list of stlPrint), dense (the
// matrix printer, then an empty line), sparse (the text dump, then an empty line)
// and number. Every line end written here is followed by a flush.
#include <ostream>

#include "fdbdata/fdbdata.h"
#include "stlAddOn/stlinlines.h"

namespace {

// An empty name vector writes the item line alone; no count is written, so the names end only
// where the next item's name line begins.
void writeNames(std::ostream& os, const char* item, const std::vector<String>& names) {
  os << item << std::endl;
  for (const String& s : names) os << s << std::endl;
}

template <class T>
void writeList(std::ostream& os, const char* item, const std::vector<T>& v) {
  os << item << std::endl;
  // Unlike the other forms, no line end or flush follows the list, so the next item's name starts
  // wherever stlPrint leaves the stream.
  stlPrint(os, v);
}

template <class M>
void writeDense(std::ostream& os, const char* item, const M& m) {
  os << item << std::endl;
  // This is the same shape as writeSparse; the two differ only in which operator<< the argument
  // type selects, the matrix printer for M and the text dump for S.
  os << m << std::endl;
}

template <class S>
void writeSparse(std::ostream& os, const char* item, const S& s) {
  os << item << std::endl;
  os << s << std::endl;
}

// This form is used only for fluxFreeDim. The value is printed as a long, on its own line, in the
// stream's current integer format.
void writeNumber(std::ostream& os, const char* item, long n) {
  os << item << std::endl;
  os << n << std::endl;
}

}  // namespace

// Writes every item in a fixed order, each labelled by its member name without the leading
// underscore. Moving or renaming a call changes the text that any comparison of dumps sees.
// Nothing is checked: empty vectors and matrices are written as they stand, and only os is
// changed.
void MMFdbData::printOut(std::ostream& os) const {
  writeNames(os, "metaNameVect", _metaNameVect);
  writeNames(os, "metaInputNameVect", _metaInputNameVect);
  writeNames(os, "metaOutputNameVect", _metaOutputNameVect);
  writeList(os, "metaNoOfAtomsVect", _metaNoOfAtomsVect);
  writeList(os, "metaInputNoOfAtomsVect", _metaInputNoOfAtomsVect);
  writeList(os, "metaOutputNoOfAtomsVect", _metaOutputNoOfAtomsVect);
  writeDense(os, "metaPoolSizeVect", _metaPoolSizeVect);
  writeDense(os, "metaInputPoolSizeVect", _metaInputPoolSizeVect);
  writeDense(os, "metaOutputPoolSizeVect", _metaOutputPoolSizeVect);
  writeDense(os, "atomFractVect", _atomFractVect);
  writeDense(os, "atomInputFractVect", _atomInputFractVect);
  writeDense(os, "atomOutputFractVect", _atomOutputFractVect);
  writeDense(os, "fluxNetVect", _fluxNetVect);
  writeDense(os, "fluxXchVect", _fluxXchVect);
  // The flux names sit between the net and exchange values and their forward and backward splits,
  // not with the metabolite names at the top.
  writeNames(os, "fluxNameVect", _fluxNameVect);
  writeDense(os, "fluxForwVect", _fluxForwVect);
  writeDense(os, "fluxBackwVect", _fluxBackwVect);
  writeDense(os, "fluxNetLowVect", _fluxNetLowVect);
  writeDense(os, "fluxNetHighVect", _fluxNetHighVect);
  writeDense(os, "fluxNetStepVect", _fluxNetStepVect);
  writeDense(os, "fluxXchLowVect", _fluxXchLowVect);
  writeDense(os, "fluxXchHighVect", _fluxXchHighVect);
  writeDense(os, "fluxXchStepVect", _fluxXchStepVect);
  writeDense(os, "fluxEqualConstrMatr", _fluxEqualConstrMatr);
  writeDense(os, "fluxEqualConstrVect", _fluxEqualConstrVect);
  writeNames(os, "fluxEqualConstrNameVect", _fluxEqualConstrNameVect);
  writeDense(os, "fluxStochiometrieMatr", _fluxStochiometrieMatr);
  // This is the one item in number form.
  writeNumber(os, "fluxFreeDim", _fluxFreeDim);
  // The inequalities are written in sparse form, while their right-hand side below stays dense.
  writeSparse(os, "fluxInequalConstrMatr", _fluxInequalConstrMatr);
  writeDense(os, "fluxInequalConstrVect", _fluxInequalConstrVect);
  writeNames(os, "fluxInequalConstrNameVect", _fluxInequalConstrNameVect);
  writeList(os, "inputFluxes", _inputFluxes);
  writeList(os, "outputFluxes", _outputFluxes);
  writeList(os, "intraFluxes", _intraFluxes);
  writeList(os, "fluxEdWeightVect", _fluxEdWeightVect);
  writeSparse(os, "atomTrans3DMatr", _atomTrans3DMatr);
  writeSparse(os, "atomInputTrans3DMatr", _atomInputTrans3DMatr);
  writeSparse(os, "atomOutputTrans3DMatr", _atomOutputTrans3DMatr);
  writeSparse(os, "poolMeasMatr", _poolMeasMatr);
  writeDense(os, "poolMeasVect", _poolMeasVect);
  writeNames(os, "poolMeasNameVect", _poolMeasNameVect);
  writeSparse(os, "poolMeasCovMatr", _poolMeasCovMatr);
  writeSparse(os, "atomMeasMatr", _atomMeasMatr);
  writeDense(os, "atomMeasVect", _atomMeasVect);
  writeNames(os, "atomMeasNameVect", _atomMeasNameVect);
  writeSparse(os, "atomMeasCovMatr", _atomMeasCovMatr);
  writeSparse(os, "fluxMeasMatr", _fluxMeasMatr);
  writeDense(os, "fluxMeasVect", _fluxMeasVect);
  writeNames(os, "fluxMeasNameVect", _fluxMeasNameVect);
  writeSparse(os, "fluxMeasCovMatr", _fluxMeasCovMatr);
  writeDense(os, "isoFractVect", _isoFractVect);
  writeDense(os, "isoInputFractVect", _isoInputFractVect);
  writeDense(os, "isoOutputFractVect", _isoOutputFractVect);
  writeSparse(os, "isoTrans4DMatr", _isoTrans4DMatr);
  writeSparse(os, "isoTrans3DMatr", _isoTrans3DMatr);
  writeSparse(os, "isoInputTrans3DMatr", _isoInputTrans3DMatr);
  writeSparse(os, "isoOutputTrans3DMatr", _isoOutputTrans3DMatr);
  writeDense(os, "isoMeasVect", _isoMeasVect);
  writeSparse(os, "isoMeasMatr", _isoMeasMatr);
  writeSparse(os, "isoMeasCovMatr", _isoMeasCovMatr);
  // This item is written as a list, not one name per line, unlike the other measurement name
  // vectors; the cumulative name and group vectors below do the same.
  writeList(os, "isoMeasNameVect", _isoMeasNameVect);
  // An extra empty line, besides the items' own, separates the isotope block from the cumulative
  // measurement block.
  os << std::endl;
  writeDense(os, "cumMeasVect", _cumMeasVect);
  writeSparse(os, "cumMeasMatrScale", _cumMeasMatrScale);
  writeSparse(os, "cumMeasMatrNonScale", _cumMeasMatrNonScale);
  writeSparse(os, "cumMeasCovMatr", _cumMeasCovMatr);
  writeList(os, "cumMeasNameVect", _cumMeasNameVect);
  writeList(os, "cumMeasGroupNameVect", _cumMeasGroupNameVect);
  writeList(os, "cumMeasGroupSizeVect", _cumMeasGroupSizeVect);
  // A last empty line closes the dump, flushed like every other line end here.
  os << std::endl;
}
