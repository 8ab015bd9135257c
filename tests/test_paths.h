// Files for tests, independent of where the checkout and the temporary directory lie.
// ctest runs tests as separate processes at the same time, so every temporary path
// carries a short tag of the test's own name and the process id; whatever a test creates
// there is removed when the test ends. A test copies what the program reads (examples,
// scripts) into a directory of its own and hands the program short relative names: the
// "Filename" field holds 60 characters, and a deep checkout must not cut a name.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

// A directory of the running test's own, created empty on the first call; later calls
// with the same stem in the same test give the same directory as it is.
inline std::filesystem::path TempDirectory(const std::string& stem = "files") {
  const std::filesystem::path dir = TempPath(stem);
  std::filesystem::create_directories(dir);
  return dir;
}

// A file of the checkout, read by the test itself (never handed to the program).
inline std::filesystem::path SourcePath(const std::string& relative) {
  return std::filesystem::path(ZOLK_SOURCE_DIR) / relative;
}

// Copies a file of the checkout into `dir` under its own name and returns that name.
inline std::string CopySource(const std::string& relative, const std::filesystem::path& dir) {
  const std::filesystem::path from = SourcePath(relative);
  std::error_code error;
  std::filesystem::copy_file(from, dir / from.filename(),
                             std::filesystem::copy_options::overwrite_existing, error);
  EXPECT_FALSE(error) << "copying " << from << ": " << error.message();
  return from.filename().string();
}

inline std::string CopyExample(const std::string& name, const std::filesystem::path& dir) {
  return CopySource("examples/" + name, dir);
}

// Writes a file into `dir` and returns its name.
inline std::string WriteFileIn(const std::filesystem::path& dir, const std::string& name,
                               const std::string& text) {
  std::ofstream(dir / name, std::ios::binary) << text;
  return name;
}

// The whole file, bytes as they are; empty when it cannot be read.
inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names of the entries of a directory, sorted: what a run left behind.
inline std::vector<std::string> DirectoryNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Makes `dir` the working directory while it lives, as if the program had been started
// there, and goes back to the one before.
class InDirectory {
public:
  explicit InDirectory(const std::filesystem::path& dir)
      : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(before_, ignored);
  }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

private:
  std::filesystem::path before_;
};

// A test's own empty working directory for the time the object lives, with helpers that
// put copies of the checkout's files into it.
class WorkDirectory {
public:
  explicit WorkDirectory(const std::string& stem = "work") : dir_(TempDirectory(stem)), in_(dir_) {}

  const std::filesystem::path& Path() const { return dir_; }
  std::string Example(const std::string& name) const { return CopyExample(name, dir_); }
  std::string Source(const std::string& relative) const { return CopySource(relative, dir_); }
  std::string Write(const std::string& name, const std::string& text) const {
    return WriteFileIn(dir_, name, text);
  }

private:
  std::filesystem::path dir_;
  InDirectory in_;
};

}  // namespace zolk::test
