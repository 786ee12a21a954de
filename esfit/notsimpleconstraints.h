#pragma once
// The general flux inequalities of the run (the rows of M x >= b over the free
// fluxes that bound more than one free flux, esfit/freefluxbounds.h) and the
// constraint function that every parameter model of the evolution strategy
// carries (Model<double>::update calls it for each trial point).
//
// The rows are program-wide data: setNotSimpleConstraints fills them once,
// before the first model is made, and conFcn reads them at every call.
#include <iosfwd>
#include <vector>

#include "coool/vector.h"
#include "lapackpp/gmd.h"
#include "lapackpp/lavd.h"

// The kept rows: row k of the matrix is row rows[k] of M over its columns,
// element k of the vector is b at that row. Writes "\n notSimpleConstrMat:\n",
// the matrix and "\n", then "\n notSimpleConstrVect:\n", the vector and "\n"
// to out.
void setNotSimpleConstraints(const LaGenMatDouble& M, const LaVectorDouble& b,
                             const std::vector<long>& rows, std::ostream& out);

// The kept rows as they stand.
const LaGenMatDouble& notSimpleConstrMat();
const LaVectorDouble& notSimpleConstrVect();

// The constraint function: writes "Test der Constraints: " and v to standard
// output; without kept rows returns 1. Otherwise r = notSimpleConstrVect -
// notSimpleConstrMat·v is written ("\nIneqality:\n", r, "\n") and the result
// is -1 when some element of r is above 0 (a kept row violated), else 1 (a
// point on a row's boundary is accepted).
int conFcn(Vector<double>& v);
