/*
 * Reports a broken precondition on stderr and aborts, so neither catch blocks nor destructors run.
 */
#include "common/assert.h"

#include <cstdio>
#include <cstdlib>

namespace zolk {

void AssertionFailed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", file, line, condition, message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace zolk
