#pragma once
// The solver's notice: which optimisers the SQP layer runs on. A framed block
// of text lines, each ending with a line end.
#include <string>

std::string sqpSolverNotice();
