// The SVG figures: curves placed where the panel's ranges put them (positions worked out
// by hand from the frame rectangle), phase wraps that break the line, the band, dashed
// references with their legend, the ticks of log and linear axes, and the pole-zero
// plane with equal units, the unit circle and roots outside the view on its border.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "reports/export_files.h"
#include "reports/export_svg.h"
#include "reports/svg_axes.h"

namespace zolk {
namespace {

// The attribute `name` of the first element that has `marker` in it.
std::string Attribute(const std::string& svg, const std::string& marker, const std::string& name,
                      std::size_t from = 0) {
  const std::size_t at = svg.find(marker, from);
  if (at == std::string::npos) return "";
  const std::size_t start = svg.rfind('<', at);
  const std::size_t end = svg.find('>', at);
  const std::string element = svg.substr(start, end - start);
  std::smatch m;
  if (!std::regex_search(element, m, std::regex(" " + name + "=\"([^\"]*)\""))) return "";
  return m[1];
}
double Number(const std::string& svg, const std::string& marker, const std::string& name) {
  return std::stod(Attribute(svg, marker, name));
}
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}
std::vector<SvgPoint> Points(const std::string& list) {
  std::vector<SvgPoint> points;
  std::istringstream in(list);
  for (std::string pair; in >> pair;) {
    const std::size_t comma = pair.find(',');
    points.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
  }
  return points;
}

struct Rect {
  double x, y, w, h;
};
Rect Frame(const std::string& svg, const std::string& id) {
  const std::string marker = "id=\"" + id + "\"";
  return {Number(svg, marker, "x"), Number(svg, marker, "y"), Number(svg, marker, "width"),
          Number(svg, marker, "height")};
}

struct Response {
  std::vector<double> f{0.01, 0.1, 1}, gain{-20, -20, -20}, phase{170, -170, -160},
      delay{0, 0.5, 1};
};

FrequencyFigure Figure(const Response& r) {
  FrequencyFigure f;
  f.title = {"a<b&c", "N(4)", "sample/hold", 1000, ""};
  f.unitText = "Hz";
  f.minimumFrequency = 0.01;
  f.maximumFrequency = 1;
  f.logarithmic = true;
  f.minimumGain = -80;
  f.maximumGain = 10;
  f.minimumDelay = 0;
  f.maximumDelay = 2;
  f.frequencies = r.f.data();
  f.current = {"current", r.gain.data(), r.phase.data(), r.delay.data(), 3, nullptr, ""};
  return f;
}

TEST(FrequencySvg, CurvesWhereTheRangesPutThem) {
  const Response r;
  const std::string svg = FrequencyFigureSvg(Figure(r));
  EXPECT_NE(svg.find("a&lt;b&amp;c  N(4)"), std::string::npos) << "title escaped";
  EXPECT_NE(svg.find("sample/hold, fs = 1000 Hz"), std::string::npos);
  const Rect g = Frame(svg, "gain-panel");
  EXPECT_EQ(Attribute(svg, "id=\"gain-panel\"", "data-x-scale"), "log");
  EXPECT_EQ(Attribute(svg, "id=\"gain-panel\"", "data-y-range"), "-80 10");
  const auto gain = Points(Attribute(svg, "class=\"current-gain\"", "points"));
  ASSERT_EQ(gain.size(), 3u);
  // -20 dB lies 30/90 of the height below the top; 0.1 is the middle of two decades.
  for (const SvgPoint& p : gain) EXPECT_NEAR(p.y, g.y + g.h * 30 / 90, 0.01);
  EXPECT_NEAR(gain[0].x, g.x, 0.01);
  EXPECT_NEAR(gain[1].x, g.x + g.w / 2, 0.01);
  EXPECT_NEAR(gain[2].x, g.x + g.w, 0.01);

  // 170 -> -170 is a wrap: the line breaks there; -170 -> -160 goes on.
  EXPECT_EQ(Count(svg, "class=\"current-phase\""), 1u) << "a single point draws no line";
  const auto phase = Points(Attribute(svg, "class=\"current-phase\"", "points"));
  ASSERT_EQ(phase.size(), 2u);
  const Rect p = Frame(svg, "phase-panel");
  EXPECT_NEAR(phase[1].y, p.y + p.h * (180 - -160.0) / 360, 0.01);
  // The delay starts at point 1: point 0 has no difference quotient.
  const auto delay = Points(Attribute(svg, "class=\"current-delay\"", "points"));
  ASSERT_EQ(delay.size(), 2u);
  const Rect d = Frame(svg, "delay-panel");
  EXPECT_NEAR(delay[0].y, d.y + d.h * 0.75, 0.01);
  EXPECT_LT(g.y + g.h, p.y);
  EXPECT_LT(p.y + p.h, d.y);
  EXPECT_NE(svg.find(">Gain (dB)<"), std::string::npos);
  EXPECT_NE(svg.find(">Phase (deg)<"), std::string::npos);
  EXPECT_NE(svg.find(">Group delay (s)<"), std::string::npos);
  EXPECT_NE(svg.find(">Frequency (Hz)<"), std::string::npos);
  EXPECT_EQ(svg.find("<polygon"), std::string::npos) << "no band without deviations";
}

TEST(FrequencySvg, BandReferencesAndHiddenPanels) {
  const Response r, ref;
  FrequencyFigure f = Figure(r);
  f.showDelay = false;
  f.band = true;
  f.bandLabel = "statistical deviation";
  f.gainLow = {-25, -25, -25};
  f.gainHigh = {-15, -15, -15};
  f.references.push_back({"reference 1", ref.gain.data(), ref.phase.data(), ref.delay.data(), 3, nullptr, ""});
  f.references.push_back({"reference 2", ref.gain.data(), ref.phase.data(), ref.delay.data(), 3, nullptr, ""});
  const std::string svg = FrequencyFigureSvg(f);
  EXPECT_EQ(svg.find("delay-panel"), std::string::npos);
  EXPECT_NE(svg.find(">Frequency (Hz)<"), std::string::npos) << "under the phase panel";
  const Rect g = Frame(svg, "gain-panel");
  const auto band = Points(Attribute(svg, "<polygon", "points"));
  ASSERT_EQ(band.size(), 6u);
  EXPECT_NEAR(band[0].y, g.y + g.h * 25 / 90, 0.01);  // the upper edge first
  EXPECT_NEAR(band[5].y, g.y + g.h * 35 / 90, 0.01);
  const std::string dash1 = Attribute(svg, "class=\"reference1-gain\"", "stroke-dasharray");
  const std::string dash2 = Attribute(svg, "class=\"reference2-gain\"", "stroke-dasharray");
  EXPECT_FALSE(dash1.empty());
  EXPECT_NE(dash1, dash2);
  EXPECT_EQ(Attribute(svg, "class=\"current-gain\"", "stroke-dasharray"), "");
  for (const char* label : {">current<", ">statistical deviation<", ">reference 1<", ">reference 2<"})
    EXPECT_NE(svg.find(label), std::string::npos) << label;
}

std::vector<std::string> Labels(const std::vector<AxisTick>& ticks) {
  std::vector<std::string> labels;
  for (const AxisTick& t : ticks)
    if (!t.label.empty()) labels.push_back(t.label);
  return labels;
}

TEST(AxisTicks, DecadesOnLogAxesNiceStepsOnLinearOnes) {
  EXPECT_EQ(Labels(LogTicks(0.01, 3)), (std::vector<std::string>{"0.01", "0.1", "1"}));
  EXPECT_EQ(LogTicks(0.01, 3).size(), 9u + 9 + 3);  // 0.01..0.09, 0.1..0.9, 1..3
  EXPECT_EQ(Labels(LogTicks(1, 5e6)).back(), "1e+06");
  // Within one decade the multiples are labelled, or there would be one label or none.
  EXPECT_EQ(Labels(LogTicks(2, 9)), (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(Labels(LinearTicks(-80, 10)),
            (std::vector<std::string>{"-80", "-70", "-60", "-50", "-40", "-30", "-20", "-10", "0", "10"}));
  EXPECT_EQ(Labels(LinearTicks(-0.001, 0.005)),
            (std::vector<std::string>{"-0.001", "0.000", "0.001", "0.002", "0.003", "0.004", "0.005"}));
  EXPECT_EQ(Labels(LinearTicks(-180, 180, 90)),
            (std::vector<std::string>{"-180", "-90", "0", "90", "180"}));
  EXPECT_TRUE(LinearTicks(1, 1).empty());
  EXPECT_TRUE(LogTicks(-1, 1).empty());
}

TEST(PoleZeroSvg, EqualUnitsUnitCircleAndRootsOnTheBorder) {
  PoleZeroFigure f;
  f.title = {"lowpass", "N(4)", "impulse", 1, ""};
  f.phaseCount = 2;
  f.poles = std::vector<RootValue>{{0, 1}, {0, -1}, {5, 0}};
  f.zeros = std::vector<RootValue>{{-1, 0}};
  const std::string svg = PoleZeroFigureSvg(f);
  const Rect p = Frame(svg, "pole-zero-panel");
  EXPECT_DOUBLE_EQ(p.w, p.h) << "equal units need a square for a square view";
  // The unit circle: centred on the origin (the middle of -2..2), radius a quarter side.
  const std::string circle = "class=\"unit-circle\"";
  EXPECT_NEAR(Number(svg, circle, "cx"), p.x + p.w / 2, 0.01);
  EXPECT_NEAR(Number(svg, circle, "cy"), p.y + p.h / 2, 0.01);
  EXPECT_NEAR(Number(svg, circle, "r"), p.w / 4, 0.01);
  // Crosses: two lines each; the pole at 5 sits on the right border at the real axis.
  std::smatch m;
  std::vector<SvgPoint> centres;
  const std::regex line("<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\" stroke=\"#000000\" stroke-width=\"1\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), line); it != std::sregex_iterator(); ++it) {
    const auto& g = *it;
    centres.push_back({(std::stod(g[1]) + std::stod(g[3])) / 2, (std::stod(g[2]) + std::stod(g[4])) / 2});
  }
  ASSERT_GE(centres.size(), 6u);  // the legend's cross comes first
  const std::vector<SvgPoint> roots(centres.end() - 6, centres.end());
  EXPECT_NEAR(roots[0].x, p.x + p.w / 2, 0.01);
  EXPECT_NEAR(roots[0].y, p.y + p.h / 4, 0.01);   // +j: a quarter down from the top
  EXPECT_NEAR(roots[2].y, p.y + 3 * p.h / 4, 0.01);
  EXPECT_NEAR(roots[4].x, p.x + p.w, 0.01);
  EXPECT_NEAR(roots[4].y, p.y + p.h / 2, 0.01);
  EXPECT_NE(svg.find(">Re z^(1/2)<"), std::string::npos);
  EXPECT_NE(svg.find(">zeros<"), std::string::npos);
  // The zero at -1: an open circle a quarter side left of the centre.
  EXPECT_NE(svg.find("<circle cx=\"" + SvgNumber(p.x + p.w / 4) + "\" cy=\"" + SvgNumber(p.y + p.h / 2) + "\" r=\"3.5\" fill=\"none\""),
            std::string::npos);
}

TEST(ExportPath, BesideTheNetlistOrInTheExportDirectory) {
  struct Case {
    const char *directory, *baseName, *path;
  };
  const Case cases[] = {
      {"", "sc_lowpass", "sc_lowpass.frequency.csv"},
      {"", "../examples/sc_lowpass", "../examples/sc_lowpass.frequency.csv"},
      {"out", "../examples/sc_lowpass", "out/sc_lowpass.frequency.csv"},
      {"/tmp/out/", "x", "/tmp/out/x.frequency.csv"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExportPath(c.directory, c.baseName, "frequency.csv"), c.path) << c.baseName;
}

// The files of a frequency export, and the band a deviation of each kind gives: a
// statistical one on both sides of the curve, a deterministic one on the side of its sign.
TEST(FrequencyExportFiles, ReferencesAndTheBandOfEachDeviationKind) {
  CurveArrays c;
  MemoryBudget memory;
  AllocateCurveArrays(c, memory);
  for (int i = 0; i <= 10; ++i) {
    c.FrequencyPoints[i] = 0.1 + 0.2 * i;
    c.GainCurve[i] = -20;
    c.DevG[i] = -2;  // times the variability 0.5: 1 dB, below the curve when deterministic
  }
  ReferenceStore store;
  store.frequency.resize(2);
  FrequencyExport e;
  e.curves = &c;
  e.lastComputed = 10;
  e.references = &store;
  e.figure.minimumFrequency = 0.1;
  e.figure.maximumFrequency = 2.1;
  e.table.deviations = true;
  e.table.variability = 0.5;
  for (const DeviationKind kind : {DeviationKind::Statistic, DeviationKind::Deterministic}) {
    e.table.deviation = kind;
    const std::vector<ExportFile> files = FrequencyResponseFiles(e);
    std::vector<std::string> names;
    for (const ExportFile& f : files) names.push_back(f.what);
    EXPECT_EQ(names, (std::vector<std::string>{"frequency.csv", "reference1.csv", "reference2.csv",
                                               "frequency.svg"}));
    EXPECT_EQ(std::count(files[1].text.begin(), files[1].text.end(), '\n'), 12) << "header and 11 rows";
    const std::string& svg = files.back().text;
    const Rect g = Frame(svg, "gain-panel");
    const auto band = Points(Attribute(svg, "<polygon", "points"));
    ASSERT_EQ(band.size(), 22u);
    const bool statistical = kind == DeviationKind::Statistic;
    const double upper = statistical ? -19 : -20, lower = -21;
    EXPECT_NEAR(band.front().y, g.y + g.h * (10 - upper) / 90, 0.01);
    EXPECT_NEAR(band.back().y, g.y + g.h * (10 - lower) / 90, 0.01);
    EXPECT_NE(svg.find(statistical ? ">statistical deviation, V=0.5<" : ">deterministic deviation, V=0.5<"),
              std::string::npos);
    EXPECT_NE(svg.find(">reference 2<"), std::string::npos);
  }
}

}  // namespace
}  // namespace zolk
