#pragma once
// The stand-in for a value without bound: the exchange flux where x01 is 1,
// the objective value before the first feasible point and the bounds of a
// free flux that no inequality bounds (esfit). It lies just below
// the largest double (1.7976931348623157e308) and prints as 1.79769e+308.
constexpr double kUnboundedValue = 1.7976931348623e308;
