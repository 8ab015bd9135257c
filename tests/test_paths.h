// Temporary paths for tests. ctest runs tests as separate processes at the same time, so
// every path carries a short tag of the test's own name and the process id (short: the
// "Filename" field holds 60 characters).
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace zolk::test {

inline std::string TempPath(const std::string& stem) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = info ? std::string(info->test_suite_name()) + "/" + info->name() : "";
  const unsigned tag = static_cast<unsigned>(std::hash<std::string>{}(name) % 1000000);
  return ::testing::TempDir() + "z" + std::to_string(tag) + "_" + std::to_string(getpid()) +
         "_" + stem;
}

}  // namespace zolk::test
