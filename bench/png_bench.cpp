// Times the screenshot: the 640 x 480 screen of a headless batch run of
// examples/sc_lowpass.bat (run in-process first), a blank screen and a screen of random
// colours (nothing to match), each encoded in memory, written as a PNG to /dev/null (the
// encoding and its writes) and to a file (also the temporary file and its rename).
// Prints the file sizes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <unistd.h>

#include "platform/graphics.h"
#include "platform/png_writer.h"
#include "shell/batch_mode.h"
#include "shell/program.h"

using namespace zolk;
namespace fs = std::filesystem;

namespace {

template <class F>
void TimeMicroseconds(const char* what, int runs, F f) {
  std::vector<double> us;
  for (int r = 0; r < runs; ++r) {
    const auto start = std::chrono::steady_clock::now();
    f();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(us.begin(), us.end());
  std::printf("  %-30s min %8.1f us  median %8.1f us  (%d runs)\n", what, us.front(), us[us.size() / 2], runs);
}

// The screen a headless batch run of the example leaves, as --screenshot would write it.
std::unique_ptr<Program> BatchScreen(const fs::path& work) {
  const fs::path examples = fs::path(ZOLK_SOURCE_DIR) / "examples";
  for (const char* name : {"sc_lowpass.net", "sc_lowpass.bat", "sc_lowpass.sgr"})
    fs::copy_file(examples / name, work / name, fs::copy_options::overwrite_existing);
  const fs::path before = fs::current_path();
  fs::current_path(work);
  std::string error;
  CommandLine line;
  std::unique_ptr<Program> program;
  if (ParseCommandLine({"--video", "headless", "sc_lowpass.bat"}, line, error) == CommandLineStatus::Run) {
    program = std::make_unique<Program>(MakeDisplay("headless", error));
    program->Start(line);
    (void)RunBatchMode(*program);  // the plot stays on the screen whatever the batch says
  }
  fs::current_path(before);
  return program;
}

void Measure(const char* name, const Graphics& screen, const fs::path& file) {
  std::printf("%s (%d x %d, colours 0..%d):\n", name, screen.Width(), screen.Height(),
              screen.MaxColour());
  if (!WritePng(screen, file.string())) {
    std::printf("  cannot write %s\n", file.c_str());
    return;
  }
  std::printf("  file %ju bytes\n", static_cast<std::uintmax_t>(fs::file_size(file)));
  TimeMicroseconds("EncodePng in memory", 200, [&] { (void)EncodePng(screen); });
  TimeMicroseconds("WritePng to /dev/null", 200, [&] { (void)WritePng(screen, "/dev/null"); });
  TimeMicroseconds("WritePng to a file", 200, [&] { (void)WritePng(screen, file.string()); });
}

}  // namespace

int main() {
  const fs::path work = fs::temp_directory_path() / ("zolk_png_bench_" + std::to_string(getpid()));
  fs::create_directories(work);
  const std::unique_ptr<Program> batch = BatchScreen(work);
  if (!batch) return 1;
  Measure("batch screen of sc_lowpass.bat", batch->graphics, work / "batch.png");
  Graphics blank;
  if (blank.Start(0, 0) != GraphicsOk) return 1;
  Measure("blank screen", blank, work / "blank.png");
  std::mt19937 random(1);
  for (int y = 0; y <= blank.MaxY(); ++y)
    for (int x = 0; x <= blank.MaxX(); ++x) blank.PutPixel(x, y, static_cast<int>(random() % 16));
  Measure("random colours", blank, work / "noise.png");
  fs::remove_all(work);
  return 0;
}
