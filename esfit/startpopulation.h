#pragma once
// The start population of the evolution strategy: noOfParents models, each
// with the bounds maxp and minp of the free fluxes and the constraint
// function f. Model 0 holds the free-flux values of the model file as they
// stand (neither clipped nor tested); model i (i >= 1) is model 0 moved by
// Model<double>::update along a normal random direction of standard
// deviation sqrt(10·variation) per free flux (box_muller_randn of the
// MT19937 generator, one deviate per flux in ascending order), so it lies in
// the bounds and is pulled back along its direction while f rejects it.
// "\nupdate: ", i and "\n" go to out before the move of model i.
//
// The generator is seeded by the caller (the program seeds it with the time).
#include <iosfwd>
#include <vector>

#include "coool/model.h"
#include "coool/vector.h"
#include "lapackpp/lavd.h"

std::vector<Model<double>> startPopulation(const Vector<double>& maxp, const Vector<double>& minp,
                                           Model<double>::ConstraintFunction f,
                                           const LaVectorDouble& startVector, int noOfParents,
                                           double variation, std::ostream& out);
