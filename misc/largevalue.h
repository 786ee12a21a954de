#pragma once
// The stand-in for a value without bound: the exchange flux where x01 is 1
// and the objective value before the first feasible point. It lies just below
// the largest double (1.7976931348623157e308) and prints as 1.79769e+308.
constexpr double kUnboundedValue = 1.7976931348623e308;
