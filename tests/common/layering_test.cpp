// Every #include between the folders of src/ runs one way: a folder may include only
// itself and the folders below it. The drawing files of a subsystem (*_window.* and
// *_area.*) may also reach the user interface; the computation of a subsystem never
// includes a drawing file. Drawing files build into one target above the core, so one may
// use the drawing headers of another subsystem (the plot frame every plot shares).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, std::set<std::string>> kAllowed = {
    {"common", {"common"}},
    {"platform", {"platform"}},
    {"ui", {"ui", "platform", "common"}},
    {"circuit", {"circuit", "common"}},
    {"analysis", {"analysis", "circuit", "common"}},
    {"roots", {"roots", "analysis", "circuit", "common"}},
    {"responses", {"responses", "roots", "analysis", "circuit", "common"}},
    {"reports", {"reports", "responses", "roots", "analysis", "circuit", "common"}},
    {"shell", {"shell", "reports", "responses", "roots", "analysis", "circuit", "common", "ui",
               "platform"}},
};
const std::set<std::string> kDrawingExtra = {"ui", "platform"};
// The folders whose computation is built without graphics.
const std::set<std::string> kCore = {"circuit", "analysis", "roots", "responses", "reports"};

bool IsDrawingFile(const std::string& name) {
  return std::regex_search(name, std::regex("_(window|area)\\.(h|cpp)$"));
}

TEST(Layering, EveryIncludeRunsDownward) {
  const fs::path src = fs::path(ZOLK_SOURCE_DIR) / "src";
  ASSERT_TRUE(fs::is_directory(src));
  const std::regex include("^\\s*#\\s*include\\s+\"([a-z_]+)/([A-Za-z0-9_.]+)\"");
  std::vector<std::string> wrong;
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string folder = entry.path().parent_path().filename().string();
    const std::string file = entry.path().filename().string();
    auto allowed = kAllowed.find(folder);
    if (allowed == kAllowed.end()) {
      wrong.push_back(folder + "/" + file + ": a folder the layering table does not know");
      continue;
    }
    const bool core = kCore.count(folder) != 0;
    const bool drawing = core && IsDrawingFile(file);
    std::ifstream in(entry.path());
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
      ++lineNumber;
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      ++checked;
      const std::string target = m[1].str();
      const std::string header = m[2].str();
      const bool ok = allowed->second.count(target) != 0 ||
                      (drawing && kDrawingExtra.count(target) != 0) ||
                      (drawing && kCore.count(target) != 0 && IsDrawingFile(header));
      const bool computationIncludesDrawing =
          core && !drawing && kCore.count(target) != 0 && IsDrawingFile(header);
      if (!ok || computationIncludesDrawing)
        wrong.push_back(folder + "/" + file + ":" + std::to_string(lineNumber) + " includes " +
                        target + "/" + header);
    }
  }
  EXPECT_GT(checked, 100);
  for (const std::string& w : wrong) ADD_FAILURE() << w;
}

}  // namespace
