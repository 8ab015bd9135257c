// Every #include between the folders of src/ runs one way: a folder may include only
// itself and the folders the table lists for it. The folders are the build targets:
// common; platform and ui (the toolkit); circuit, analysis, roots, responses and reports
// (the computation, built without graphics); plots (the drawing of what the computation
// gives); shell on top. A system header of the display library is included only by the
// platform layer.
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
    {"common", {}},
    {"platform", {"common"}},
    {"ui", {"platform", "common"}},
    {"circuit", {"common"}},
    {"analysis", {"circuit", "common"}},
    {"roots", {"analysis", "circuit", "common"}},
    {"responses", {"analysis", "circuit", "common"}},
    {"reports", {"responses", "analysis", "circuit", "common"}},
    {"plots", {"responses", "roots", "circuit", "common", "ui", "platform"}},
    {"shell", {"plots", "reports", "responses", "roots", "analysis", "circuit", "common", "ui",
               "platform"}},
};

// The folder pairs (from -> to) that the includes of src/ use, and the includes that break
// the table, with file and line.
struct IncludeScan {
  std::set<std::pair<std::string, std::string>> pairsUsed;
  std::set<std::string> edges;  // "plots/frequency_window.h -> responses/frequency_response.h"
  std::vector<std::string> wrong;
};

IncludeScan ScanSources() {
  IncludeScan scan;
  const fs::path src = fs::path(ZOLK_SOURCE_DIR) / "src";
  const std::regex quoted("^\\s*#\\s*include\\s+\"([a-z_]+)/([A-Za-z0-9_.]+)\"");
  const std::regex angled("^\\s*#\\s*include\\s+<([A-Za-z0-9_./]+)>");
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string folder = entry.path().parent_path().filename().string();
    const std::string file = entry.path().filename().string();
    const auto allowed = kAllowed.find(folder);
    if (allowed == kAllowed.end()) {
      scan.wrong.push_back(folder + "/" + file + ": a folder the layering table does not know");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
      ++lineNumber;
      const std::string where = folder + "/" + file + ":" + std::to_string(lineNumber);
      std::smatch m;
      if (std::regex_search(line, m, angled)) {
        if (m[1].str().rfind("SDL", 0) == 0 && folder != "platform")
          scan.wrong.push_back(where + " includes <" + m[1].str() + ">");
        continue;
      }
      if (!std::regex_search(line, m, quoted)) continue;
      const std::string target = m[1].str();
      scan.edges.insert(folder + "/" + file + " -> " + target + "/" + m[2].str());
      if (target == folder) continue;
      scan.pairsUsed.insert({folder, target});
      if (allowed->second.count(target) == 0)
        scan.wrong.push_back(where + " includes " + target + "/" + m[2].str());
    }
  }
  return scan;
}

TEST(Layering, EveryIncludeRunsDownward) {
  const IncludeScan scan = ScanSources();
  // Includes the scan must have read, or it read nothing of the tree.
  EXPECT_EQ(scan.edges.count("plots/frequency_window.h -> responses/frequency_response.h"),
            1u);
  EXPECT_EQ(scan.edges.count("shell/main.cpp -> shell/program.h"), 1u);
  for (const std::string& w : scan.wrong) ADD_FAILURE() << w;
}

TEST(Layering, EveryAllowedPairIsUsed) {
  const IncludeScan scan = ScanSources();
  for (const auto& [folder, targets] : kAllowed)
    for (const std::string& target : targets)
      EXPECT_EQ(scan.pairsUsed.count({folder, target}), 1u)
          << folder << " -> " << target << " is allowed but no file uses it";
}

}  // namespace
