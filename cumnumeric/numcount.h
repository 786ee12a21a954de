#pragma once
// The change counters of the numerics chain (NumericTheta and the layers
// built on it) and the one recompute-on-change rule that every layer follows.
//
// Every cached result X has a result counter, _X_res_counter, that grows by
// one each time X is computed, and for each input Y on which it depends an
// input counter, _X_inp_Y_counter, that holds Y's result counter as it was
// when X was last computed. A setter stores new input values and increments
// the result counter of what it changed. The getter of X first calls the
// getters of its inputs, so that they are current, then compares: when every
// recorded input counter equals its input's result counter, the cached X is
// returned; otherwise X is computed from the current inputs, the inputs'
// counters are recorded and X's result counter grows. Results that depend on
// the fixed model only are computed while their result counter is 0. The
// counters of the setters' values start at 1, all others at 0, so that the
// first read of any result computes it; each counter is declared with its
// starting value, beside the result it belongs to. Counters only grow.
//
// A getter written with the helpers below:
//
//   NumInput inputs[] = {{_X_inp_Y_counter, _Y_res_counter},
//                        {_X_inp_Z_counter, _Z_res_counter}};
//   if (numUpToDate(inputs)) return _X;
//   ... compute _X ...
//   numRecomputed(inputs, _X_res_counter);
//   return _X;
#include <cstddef>
#include <cstdint>

typedef std::uint64_t NumCount;

// One input of a cached result: the recorded input counter of the result and
// the input's result counter now.
struct NumInput {
  NumCount& recorded;
  NumCount current;
};

// Whether the cached result is current: no input moved since it was computed.
template <std::size_t N>
bool numUpToDate(const NumInput (&inputs)[N]) {
  for (const NumInput& in : inputs) {
    if (in.recorded != in.current) return false;
  }
  return true;
}

// After the result was computed anew: records the inputs' counters and counts
// the result on.
template <std::size_t N>
void numRecomputed(const NumInput (&inputs)[N], NumCount& resCounter) {
  for (const NumInput& in : inputs) in.recorded = in.current;
  ++resCounter;
}
