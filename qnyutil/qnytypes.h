#pragma once
// Widths shared by the sparse matrices: 16-bit indices and dimensions, 32-bit
// positions in an entry list, double values.
#include <cstdint>
#include <limits>

typedef std::uint16_t QNY_Word;
typedef std::uint32_t QNY_LongWord;
typedef double QNY_Double;

// The largest index and dimension of a sparse matrix: 65535.
constexpr long QNY_MaxWord = std::numeric_limits<QNY_Word>::max();
