// Temporary paths for tests. ctest runs tests as separate processes at the same time, so
// every path carries a short tag of the test's own name and the process id (short: the
// "Filename" field holds 60 characters). Whatever a test creates at such a path is
// removed when the test ends.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace zolk::test {

class TempPathCleaner : public ::testing::EmptyTestEventListener {
public:
  static std::vector<std::string>& Paths() {
    static std::vector<std::string> paths;
    return paths;
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::error_code ignored;
    for (const std::string& p : Paths()) std::filesystem::remove_all(p, ignored);
    Paths().clear();
  }
};

inline bool RegisterTempPathCleaner() {
  ::testing::UnitTest::GetInstance()->listeners().Append(new TempPathCleaner);
  return true;
}
inline const bool kTempPathCleanerRegistered = RegisterTempPathCleaner();

inline std::string TempPath(const std::string& stem) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = info ? std::string(info->test_suite_name()) + "/" + info->name() : "";
  const unsigned tag = static_cast<unsigned>(std::hash<std::string>{}(name) % 1000000);
  const std::string path = ::testing::TempDir() + "z" + std::to_string(tag) + "_" +
                           std::to_string(getpid()) + "_" + stem;
  TempPathCleaner::Paths().push_back(path);
  // A test that adds ".net" or another ending leaves that file too.
  TempPathCleaner::Paths().push_back(path + ".net");
  return path;
}

}  // namespace zolk::test
