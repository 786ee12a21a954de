/*
 * Each performance overload counts one evaluation and then hands the model to the derived
 * realPerformance, so iterations() covers models of every element type. The gradient vector made
 * by the constructor is released by the first default getGradient call.
 */
#include "coool/objfunc.h"

ObjectiveFunction::ObjectiveFunction(int np)
    : nparam(np), niteration(0), gradient(new Vector<double>(np)) {}

ObjectiveFunction::~ObjectiveFunction() = default;

double ObjectiveFunction::realPerformance(const Model<float>&) { return 0.0; }

const char* ObjectiveFunction::className() const { return "objective base function"; }

Vector<double>* ObjectiveFunction::noGradient() {
  // After this the gradient member stays null, so any code reading it must check it first.
  gradient.reset();
  return nullptr;
}

Vector<double>* ObjectiveFunction::getGradient(const Model<double>&) { return noGradient(); }
Vector<double>* ObjectiveFunction::getGradient(const Model<float>&) { return noGradient(); }
Vector<double>* ObjectiveFunction::getGradient(const Model<long>&) { return noGradient(); }

double ObjectiveFunction::performance(const Model<double>& m) {
  // The counter goes up before the evaluation runs, so an evaluation that fails still counts.
  ++niteration;
  return realPerformance(m);
}

double ObjectiveFunction::performance(const Model<long>& m) {
  ++niteration;
  return realPerformance(m);
}

double ObjectiveFunction::performance(const Model<float>& m) {
  ++niteration;
  return realPerformance(m);
}
