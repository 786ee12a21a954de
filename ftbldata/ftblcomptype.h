#pragma once
// The relation in which the formula of an FTBL inequality stands to its value.
// A row VALUE COMP FORMULA reads from left to right, so "0 <= pyk" holds
// pyk >= 0 (GE) and "10 >= pyk" holds pyk <= 10 (LE). NA marks a row whose
// COMP cell is neither sign; a row that passed its checks never holds it.
//
// The FLX layer has its own type of this name, FLXInequality::COMPTYPE, with
// LE and GE only; this one lives in the namespace FTBL.
namespace FTBL {
enum COMPTYPE { LE = 0, GE = 1, NA = 2 };
}  // namespace FTBL
