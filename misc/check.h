#pragma once
// Always-on precondition check. Unlike assert() it is never compiled out
// (NDEBUG has no effect): a broken precondition of our own code stops the run
// with the text of the violated condition on standard error.
#include <cstdio>
#include <cstdlib>

#define FLUX_CHECK(cond)                                                                        \
  do {                                                                                          \
    if (!(cond)) {                                                                              \
      std::fprintf(stderr, "%s:%d: %s: Assertion `%s' failed.\n", __FILE__, __LINE__, __func__, \
                   #cond);                                                                      \
      std::fflush(stderr);                                                                      \
      std::abort();                                                                             \
    }                                                                                           \
  } while (0)
