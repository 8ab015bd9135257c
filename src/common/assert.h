// The channel for programmer misuse: a broken precondition is a fault of the calling
// code, not of the user's input, so it stops the program with the place and the reason
// instead of turning into a message or a silent refusal. Checked unless the build
// turns ZOLK_ASSERTIONS off (tests and the sanitizer build always check).
#pragma once

namespace zolk {

[[noreturn]] void AssertionFailed(const char* condition, const char* message, const char* file,
                                  int line);

}  // namespace zolk

#ifdef ZOLK_NO_ASSERTIONS
#define ZOLK_ASSERT(condition, message) static_cast<void>(0)
#else
#define ZOLK_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::zolk::AssertionFailed(#condition, message, __FILE__, __LINE__))
#endif
