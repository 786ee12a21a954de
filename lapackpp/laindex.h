#pragma once
// Index range for sub-matrix views: the positions start, start+1, ..., end
// (both inclusive, 0-based). end = start - 1 is the empty range; the default
// range is empty as well.
#include "misc/check.h"

class LaIndex {
 public:
  LaIndex() : _start(0), _end(-1) {}
  LaIndex(int start, int end) : _start(start), _end(end) {
    FLUX_CHECK(start >= 0 && end >= start - 1);
  }

  int start() const { return _start; }
  int end() const { return _end; }
  int length() const { return _end - _start + 1; }

 private:
  int _start;
  int _end;
};
