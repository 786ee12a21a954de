#pragma once
// Reads a whole file into memory for the text readers of the FTBL and FLX
// formats, leaving out the bytes a format has no use for.
#include <climits>
#include <cstddef>
#include <string>

// The most bytes a reader takes from one file: the text positions of the
// text classes are ints.
constexpr std::size_t kFileByteLimit = INT_MAX;

// Reads the file named fileName to its end into text, leaving out every byte
// that occurs in dropped. Every byte read counts against limit, kept or not,
// so an endless input (/dev/zero) ends as well. Returns false, with an empty
// text, when the file cannot be opened or a read fails (a directory opens but
// cannot be read), and when limit or more bytes are read.
bool readFileText(const char* fileName, const std::string& dropped, std::string& text,
                  std::size_t limit = kFileByteLimit);
