// Writing the report file: a created file is overwritten, blocks append, and a block
// counts as written only when every byte has reached the file: a full disk (/dev/full)
// fails the header, and a file-size limit fails a later block while the file stays open.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "reports/report_file.h"
#include "test_paths.h"

namespace zolk {
namespace {

std::string Content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReportFile, CreatesOverwritesAndAppendsBlocks) {
  const std::string path = test::TempPath("report.olk");
  std::ofstream(path, std::ios::binary) << "an older run's report, longer than the new one\r\n";
  ReportFile report;
  ASSERT_TRUE(CreateReport(report, path, "Header\r\n"));
  EXPECT_TRUE(report.reportFileOpen);
  EXPECT_EQ(report.name, path);
  EXPECT_TRUE(WriteReportBlock(report, "\r\nBlock 1\r\n"));
  EXPECT_TRUE(report.lastBlockComplete);
  // Flushed at the end of each block: the file holds it while the report is open.
  EXPECT_EQ(Content(path), "Header\r\n\r\nBlock 1\r\n");
  EXPECT_TRUE(WriteReportBlock(report, "\r\nBlock 2\r\n"));
  EXPECT_TRUE(CloseReportStream(report));
  EXPECT_FALSE(report.reportFileOpen);
  EXPECT_EQ(Content(path), "Header\r\n\r\nBlock 1\r\n\r\nBlock 2\r\n");
}

TEST(ReportFile, AFullDiskFailsTheHeader) {
  ReportFile report;
  EXPECT_FALSE(CreateReport(report, "/dev/full", "Header\r\n"));
  EXPECT_FALSE(report.reportFileOpen);
  EXPECT_FALSE(report.file.IsOpen());
}

TEST(ReportFile, AFileThatCannotBeCreated) {
  ReportFile report;
  const std::vector<std::string> names = {"", test::TempPath("no_such_dir") + "/r.olk",
                                          ::testing::TempDir()};
  for (const std::string& name : names) {
    EXPECT_FALSE(CreateReport(report, name, "Header\r\n")) << name;
    EXPECT_FALSE(report.reportFileOpen) << name;
  }
}

// A file-size limit makes writes beyond it fail (with the signal ignored) as a full disk
// would, after a header that fitted.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
  }

private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST(ReportFile, AFailedBlockIsReportedAndTheFileStaysOpen) {
  const std::string path = test::TempPath("limited.olk");
  ReportFile report;
  {
    FileSizeLimit limit(64);
    ASSERT_TRUE(CreateReport(report, path, "Header\r\n"));
    EXPECT_FALSE(WriteReportBlock(report, std::string(200, 'x')));
    EXPECT_FALSE(report.lastBlockComplete);
    EXPECT_TRUE(report.reportFileOpen);
    EXPECT_TRUE(report.file.IsOpen());
  }
  // The error was seen once, at the end of its block; the next block is checked afresh.
  EXPECT_TRUE(WriteReportBlock(report, "\r\nlater\r\n"));
  EXPECT_TRUE(report.lastBlockComplete);
  CloseReportStream(report);
  // The failed block was taken back whole: no part of it is left between the others.
  EXPECT_EQ(Content(path), "Header\r\n\r\nlater\r\n");
}

// An older report is replaced only by a header with a whole block after it: a header
// alone (a table that could not be made), or a header whose block failed, leaves it as it
// was and no temporary file beside it.
TEST(ReportFile, AnOlderReportStaysUntilABlockIsWhole) {
  const std::string older = "an older run's report\r\n";
  for (bool blockFails : {false, true}) {
    const std::filesystem::path dir = test::TempDirectory("older_report");
    const std::string path = (dir / "r.olk").string();
    std::ofstream(path, std::ios::binary) << older;
    ReportFile report;
    {
      FileSizeLimit limit(64);
      ASSERT_TRUE(CreateReport(report, path, "Header\r\n"));
      if (blockFails) {
        EXPECT_FALSE(WriteReportBlock(report, std::string(200, 'x')));
      }
    }
    EXPECT_EQ(Content(path), older) << blockFails;
    CloseReportStream(report);
    EXPECT_EQ(Content(path), older) << blockFails;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << blockFails;
  }
}

}  // namespace
}  // namespace zolk
