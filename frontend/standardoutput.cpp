/*
 * Runs a step with std::cout redirected into a string and returns what it printed.
 */
#include "frontend/standardoutput.h"

#include <iostream>
#include <sstream>

std::string standardOutputOf(const std::function<void()>& step) {
  // Flushing first keeps text printed before the step out of the result.
  std::cout.flush();
  std::ostringstream caught;
  std::streambuf* const previous = std::cout.rdbuf(caught.rdbuf());
  step();
  std::cout.rdbuf(previous);
  return caught.str();
}
