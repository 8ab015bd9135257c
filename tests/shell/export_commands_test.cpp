// The export as the program runs it, on examples/sc_lowpass.net at its output node 4:
// with --export every plot writes its files; the plot menu's "export" writes those of the
// plot on top, into the export directory or beside the netlist, and names them in the
// log; a file that cannot be written is said in the log and remembered for the exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

#include "shell/export_commands.h"
#include "shell/frequency_commands.h"
#include "shell/pole_zero_commands.h"
#include "shell/spectrum_commands.h"
#include "shell/transient_commands.h"
#include "shell/validity.h"
#include "shell_session.h"
#include "test_paths.h"
#include "ui/events.h"
#include "ui/window_stack.h"

namespace zolk::test {
namespace {

namespace fs = std::filesystem;

const char* const kCancelMenu = "modifier shift on\npress left\nrelease left\nmodifier shift off\n";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ExportSession : ::testing::Test {
  WorkDirectory work;
  ShellSession session{{}, kCancelMenu};
  Program& p = session.p();
  ScreenObjects& s = session.s();

  void SetUp() override {
    s.filename->edit.text = work.Example("sc_lowpass.net");
    fs::create_directory(work.Path() / "out");
    p.exportDirectory = "out";
    session.Finish(*s.readButton);
    session.Finish(*s.analyzeButton);
    ASSERT_TRUE(p.stages.Has(Stage::Analysis));
    s.outputNode->edit.intValue = 4;
  }
  std::vector<std::string> Exported() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(work.Path() / "out")) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(ExportSession, EveryResponseComputedWritesItsFiles) {
  // The analysis wrote the function of the numerator chosen then (node 1).
  EXPECT_EQ(Exported(), std::vector<std::string>{"sc_lowpass.function.json"});
  ASSERT_TRUE(FrequencyResponseCommand(p, nullptr));
  EXPECT_EQ(Exported(), (std::vector<std::string>{"sc_lowpass.frequency.csv", "sc_lowpass.frequency.svg",
                                                  "sc_lowpass.function.json"}));
  const std::string json = Read(work.Path() / "out/sc_lowpass.function.json");
  EXPECT_NE(json.find("\"label\": \"N(4)\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"denominator\": {\"variable\": \"z\", \"coefficients\": [-0.75, 1]}"),
            std::string::npos) << json;
  // The CSV has the 151 points of the default sweep.
  const std::string csv = Read(work.Path() / "out/sc_lowpass.frequency.csv");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 152);

  PlotRootsCommand(p);
  TransientCommand(p);
  SpectrumCommand(p, SpectrumOutput::List);
  for (const char* name : {"sc_lowpass.pole-zero.svg", "sc_lowpass.transient.csv",
                           "sc_lowpass.transient.svg", "sc_lowpass.spectrum.csv", "sc_lowpass.spectrum.svg"})
    EXPECT_TRUE(fs::exists(work.Path() / "out" / name)) << name;
  // The roots of the plot reach the function: the poles ±√0.75 in w.
  EXPECT_NE(Read(work.Path() / "out/sc_lowpass.function.json").find("\"poles\": [[0.86602540378443"),
            std::string::npos);
  EXPECT_FALSE(p.exportFailed);
  EXPECT_EQ(p.exported.size(), 8u);
}

TEST_F(ExportSession, MenuWritesThePlotOnTopAndNamesTheFiles) {
  const std::size_t start = session.LogText().size();
  session.Choose(PlotMenuItem::Export);  // the netlist form is on top
  EXPECT_EQ(session.LogSince(start), "* Nothing to export\r\n");
  ASSERT_TRUE(OpenWindow(session.ui(), *s.MainWindow));
  session.Choose(PlotMenuItem::Export);  // no curve yet
  EXPECT_EQ(session.LogSince(start), "* Nothing to export\r\n* Nothing to export\r\n");

  ASSERT_TRUE(FrequencyResponseCommand(p, nullptr));
  // Without --export the files go beside the netlist, like the report.
  p.exportDirectory.clear();
  ASSERT_TRUE(OpenWindow(session.ui(), *s.MainWindow));
  const std::size_t mark = session.LogText().size();
  session.Choose(PlotMenuItem::Export);
  EXPECT_EQ(session.LogSince(mark),
            "Exported sc_lowpass.function.json\r\nExported sc_lowpass.frequency.csv\r\n"
            "Exported sc_lowpass.frequency.svg\r\n");
  EXPECT_EQ(Read(work.Path() / "sc_lowpass.frequency.csv"), Read(work.Path() / "out/sc_lowpass.frequency.csv"));

  TransientCommand(p);
  ASSERT_EQ(session.ui().topWindow, s.TransientWindow);
  const std::size_t transient = session.LogText().size();
  session.Choose(PlotMenuItem::Export);
  EXPECT_EQ(session.LogSince(transient),
            "Exported sc_lowpass.transient.csv\r\nExported sc_lowpass.transient.svg\r\n");

  PlotRootsCommand(p);
  ASSERT_EQ(session.ui().topWindow, s.PoleZeroWindow);
  const std::size_t roots = session.LogText().size();
  session.Choose(PlotMenuItem::Export);
  EXPECT_EQ(session.LogSince(roots),
            "Exported sc_lowpass.function.json\r\nExported sc_lowpass.pole-zero.svg\r\n");
}

// With retain on, the curve a new plot is drawn over stays in the figure, dashed and
// named in the legend; a plot that clears the screen clears them.
TEST_F(ExportSession, RetainedCurvesStayInTheFigure) {
  const fs::path svg = work.Path() / "out/sc_lowpass.frequency.svg";
  p.frequencyWindow.retain = true;
  ASSERT_TRUE(FrequencyResponseCommand(p, nullptr));
  EXPECT_EQ(Read(svg).find("retained"), std::string::npos) << "nothing was under the first curve";
  s.maximumFrequency->edit.realValue = 2;
  Invalidate(p, Dependency::FrequencyResponse);
  ASSERT_TRUE(FrequencyResponseCommand(p, nullptr));
  ASSERT_TRUE(FrequencyResponseCommand(p, nullptr));  // a redraw of the same curve keeps nothing
  const std::string twice = Read(svg);
  EXPECT_NE(twice.find("class=\"retained1-gain\""), std::string::npos);
  EXPECT_NE(twice.find(">retained 1<"), std::string::npos);
  EXPECT_EQ(twice.find("retained2"), std::string::npos);
  p.frequencyWindow.retain = false;
  Invalidate(p, Dependency::FrequencyResponse);
  ASSERT_TRUE(FrequencyResponseCommand(p, nullptr));
  EXPECT_EQ(Read(svg).find("retained"), std::string::npos);
}

TEST_F(ExportSession, AFileThatCannotBeWrittenIsSaidAndTheOthersAreWritten) {
  // A directory where the CSV should go: the file cannot take its name.
  fs::create_directory(work.Path() / "out/sc_lowpass.frequency.csv");
  const std::size_t mark = session.LogText().size();
  ASSERT_TRUE(FrequencyResponseCommand(p, nullptr));
  EXPECT_NE(session.LogSince(mark).find("* Cannot write out/sc_lowpass.frequency.csv: "),
            std::string::npos) << session.LogSince(mark);
  EXPECT_TRUE(p.exportFailed);
  EXPECT_TRUE(fs::exists(work.Path() / "out/sc_lowpass.frequency.svg"));
  // No temporary file is left behind.
  EXPECT_EQ(Exported().size(), 3u);
}

// [s] with --export: sensitivity.csv holds what the listing shows, at full precision.
TEST(ExportSensitivities, TheCsvHoldsTheListing) {
  WorkDirectory work;
  ShellSession session{{}, kCancelMenu};
  Program& p = session.p();
  ScreenObjects& s = session.s();
  s.filename->edit.text = work.Example("sc_lowpass.net");
  session.Finish(*s.readButton);
  s.sensitivityNode->edit.intValue = s.outputNode->edit.intValue = 4;
  session.Finish(*s.analyzeButton);
  ASSERT_TRUE(p.stages.Has(Stage::Analysis));
  for (int e = 1; e <= p.circuit.elementCount; ++e)
    p.circuit.elements[e].selected = p.circuit.elements[e].name[0] == 'C';
  s.doSensitivity->list.selection = static_cast<int>(YesNo::Yes);
  fs::create_directory(work.Path() / "out");
  p.exportDirectory = "out";
  ASSERT_TRUE(FrequencyResponseCommand(p, nullptr));
  const std::size_t mark = session.LogText().size();
  p.ui.event.eventCode = 's';
  p.ui.event.buttons = 0;
  CallBack(p.ui, s.FrequencyPlotArea->EventCallback, *s.FrequencyPlotArea);

  // "C1:      1.000000  0.000000j": the name, then the real and imaginary parts.
  std::map<std::string, std::pair<double, double>> listed;
  std::istringstream log(session.LogSince(mark));
  for (std::string line; std::getline(log, line);) {
    if (line.size() < 3 || line[0] != 'C' || line.find(':') == std::string::npos) continue;
    std::istringstream values(line.substr(line.find(':') + 1));
    double re = 0, im = 0;
    values >> re >> im;
    listed[line.substr(0, line.find(':'))] = {re, im};
  }
  ASSERT_EQ(listed.size(), 3u) << session.LogSince(mark);
  std::istringstream csv(Read(work.Path() / "out/sc_lowpass.sensitivity.csv"));
  std::string header;
  std::getline(csv, header);
  EXPECT_EQ(header, "kind,name,group,frequency_rad_per_s,sensitivity_re,sensitivity_im_rad,"
                    "deviation_gain_dB,deviation_phase_deg");
  int elements = 0, precise = 0;
  for (std::string row; std::getline(csv, row);) {
    std::vector<std::string> f;
    std::istringstream fields(row + ",");
    for (std::string x; std::getline(fields, x, ',');) f.push_back(x);
    if (f[0] != "element") continue;
    ++elements;
    ASSERT_TRUE(listed.count(f[1])) << row;
    EXPECT_NEAR(std::stod(f[4]), listed[f[1]].first, 0.5e-6 + 1e-12) << row;
    EXPECT_NEAR(std::stod(f[5]), listed[f[1]].second, 0.5e-6 + 1e-12) << row;
    if (f[4].size() > 12) ++precise;
  }
  EXPECT_EQ(elements, 3);
  EXPECT_GE(precise, 1) << "full precision, not the listing's six decimals";
}

}  // namespace
}  // namespace zolk::test
