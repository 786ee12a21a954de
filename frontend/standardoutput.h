#pragma once
// The readers of the FTBL and FLX files and the FTBL converter print some
// lines to standard output themselves (the line of a file that cannot be
// opened, the converter's messages). The front end reads the model files
// before it judges the output names of a run, and shows those lines where
// the run shows what it read: the reading runs with standard output caught.
#include <functional>
#include <string>

// Runs step with std::cout writing into a text, and returns the text;
// std::cout writes where it wrote before when step returns.
std::string standardOutputOf(const std::function<void()>& step);
