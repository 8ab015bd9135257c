// Seeds of randomised tests: each test has its own usual seed, and ZOLK_TEST_SEED in the
// environment replaces it, to repeat a failing run or to try others. The seed in use is
// printed and recorded with the test's result.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace zolk::test {

inline unsigned TestSeed(unsigned usual) {
  unsigned seed = usual;
  if (const char* text = std::getenv("ZOLK_TEST_SEED"); text != nullptr && *text != '\0') {
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (*end == '\0') {
      seed = static_cast<unsigned>(value);
    } else {
      ADD_FAILURE() << "ZOLK_TEST_SEED must be a decimal number, not \"" << text << "\"";
    }
  }
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::printf("%s.%s: random seed %u (ZOLK_TEST_SEED=%u repeats it)\n",
              info ? info->test_suite_name() : "", info ? info->name() : "", seed, seed);
  std::fflush(stdout);
  ::testing::Test::RecordProperty("seed", std::to_string(seed));
  return seed;
}

}  // namespace zolk::test
