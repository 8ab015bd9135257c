// The input signals of the transient run: the noise generator against its formula, the
// analytic inputs, and the input file: the interpolation cases worked out by hand, the
// equivalence with reading the file again from its start for every sample (random files
// and times against a plain rescanning reader written here), bad lines, and files that
// cannot or must not be read.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include "responses/transient_input.h"
#include "test_paths.h"

namespace zolk {
namespace {

InputFileTable TableOf(const std::string& text, const std::string& name = "signal.dat") {
  return InputFileTable(std::make_unique<std::istringstream>(text), name);
}

Extended ValueAt(InputFileTable& table, Extended t) {
  Extended v = -999;
  EXPECT_TRUE(table.ValueAt(t, v)) << table.Error();
  return v;
}

TEST(NoiseGenerator, FirstValuesFollowTheFormula) {
  // s1 = 134775813 + 1; s2 = s1·134775813 + 1 mod 2^32 = 3698175007; r = (s + 2^31 mod 2^32)/2^32.
  NoiseGenerator g;
  EXPECT_DOUBLE_EQ(g.Next(), (134775814.0 + 2147483648.0) / 4294967296.0);
  EXPECT_EQ(g.state, 134775814u);
  EXPECT_DOUBLE_EQ(g.Next(), (3698175007.0 - 2147483648.0) / 4294967296.0);
  EXPECT_DOUBLE_EQ(g.Next(), 0.7025809651240706);
  // Over a long run the numbers stay in [0, 1) and average near 1/2.
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    const double r = g.Next();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    sum += r;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
}

TEST(InputSignal, AnalyticInputsAndTheirAmplitude) {
  InputSettings s;
  s.amplitude = 2.5L;
  s.phaseCount = 2;
  Extended v = 0;

  s.kind = TransientInput::Step;
  InputSignal step(s);
  ASSERT_TRUE(step.Value(123, 77, v));
  EXPECT_EQ(v, 2.5L);

  // The impulse lasts the whole first clock period: phase steps 0 .. N-1.
  s.kind = TransientInput::Impulse;
  InputSignal impulse(s);
  for (long k : {0L, 1L, 2L, 3L}) {
    ASSERT_TRUE(impulse.Value(0, k, v));
    EXPECT_EQ(v, k < 2 ? 2.5L : 0) << k;
  }

  s.kind = TransientInput::Sine;
  s.sinFrequency = 0.25L;
  s.sinPhase = 90;
  InputSignal sine(s);
  // 2.5·sin(2π·0.25·t + π/2) = 2.5·cos(π t / 2).
  for (Extended t : {0.0L, 0.5L, 1.0L, 2.0L, 3.3L}) {
    ASSERT_TRUE(sine.Value(t, 0, v));
    EXPECT_NEAR(static_cast<double>(v), 2.5 * std::cos(M_PI * static_cast<double>(t) / 2), 1e-15);
  }

  // Noise: 2r - 1 of the generator, the same sequence for every new signal.
  s.kind = TransientInput::Noise;
  s.amplitude = 1;
  InputSignal noise(s), again(s);
  ASSERT_TRUE(noise.Value(0, 0, v));
  EXPECT_NEAR(static_cast<double>(v), 0.06275987904518843, 1e-16);
  ASSERT_TRUE(noise.Value(0, 1, v));
  EXPECT_NEAR(static_cast<double>(v), -0.27790306555107236, 1e-16);
  Extended w = 0;
  ASSERT_TRUE(again.Value(0, 0, w));
  EXPECT_NEAR(static_cast<double>(w), 0.06275987904518843, 1e-16);
}

TEST(InputFile, InterpolatesFromTheLineBeforeOrFromTheOrigin) {
  // Two lines (0.5, 1) and (1.5, 3).
  InputFileTable table = TableOf("0.5 1\n1.5 3\n");
  struct Case {
    Extended t, value;
  };
  for (const Case c : {Case{1, 2}, Case{0.25L, 0.5L}, Case{2, 0}, Case{0.5L, 1}, Case{1.5L, 3},
                       Case{0, 0}, Case{1.25L, 2.5L}}) {
    EXPECT_NEAR(static_cast<double>(ValueAt(table, c.t)), static_cast<double>(c.value), 1e-15)
        << "t = " << static_cast<double>(c.t);
  }
  // Times may be asked for in any order.
  EXPECT_NEAR(static_cast<double>(ValueAt(table, 0.25L)), 0.5, 1e-15);
}

TEST(InputFile, LinesAtTheSameTimeGiveTheLaterLinesValue) {
  // A file that starts at time 0, asked at time 0: the line itself, not 0/0.
  InputFileTable table = TableOf("0 5\n1 7\n");
  EXPECT_EQ(ValueAt(table, 0), 5);
  EXPECT_EQ(ValueAt(table, 0.5L), 6);
  // A jump written as two lines at one time: up to it the first, after it the second.
  InputFileTable jump = TableOf("1 0\n1 4\n2 4\n");
  EXPECT_EQ(ValueAt(jump, 1), 0);
  EXPECT_EQ(ValueAt(jump, 1.5L), 4);
}

TEST(InputFile, CommentsBlankLinesAndLineEnds) {
  InputFileTable table = TableOf("\r\n  \t\r\n0.5\t1  first line\r\n\n1.5 3.0E0 volts\r2.5 5");
  EXPECT_NEAR(static_cast<double>(ValueAt(table, 1)), 2, 1e-15);
  EXPECT_NEAR(static_cast<double>(ValueAt(table, 2)), 4, 1e-15);
  EXPECT_TRUE(table.Error().empty());
  // An end-of-file character ends the file.
  InputFileTable cut = TableOf("0.5 1\n\x1a" "1.5 3\n");
  EXPECT_EQ(ValueAt(cut, 1), 0);
}

// The reader the file format describes: from the start of the file for every sample,
// stopping at the first line whose time is not below t. A line without two numbers
// fails. Written here independently of the table.
struct Rescan {
  bool ok = true;
  double value = 0;
};
Rescan RescanValue(const std::string& text, double t) {
  std::istringstream in(text);
  std::string line;
  double ta = 0, va = 0;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string a, b;
    if (!(fields >> a)) continue;  // blank line
    char* end = nullptr;
    fields >> b;
    const double tb = std::strtod(a.c_str(), &end);
    const bool timeOk = *end == '\0';
    const double vb = std::strtod(b.c_str(), &end);
    if (!timeOk || b.empty() || *end != '\0') return {false, 0};
    if (tb >= t) return {true, tb == ta ? vb : va + (vb - va) / (tb - ta) * (t - ta)};
    ta = tb;
    va = vb;
  }
  return {true, 0};
}

TEST(InputFile, GivesWhatReadingTheFileForEverySampleGives) {
  std::mt19937 random(20240601);
  std::uniform_real_distribution<double> uniform(0, 1);
  for (int file = 0; file < 60; ++file) {
    SCOPED_TRACE("file " + std::to_string(file) + " (seed 20240601)");
    // Mostly ascending times with repeats, a few steps back, and sometimes a bad line.
    std::string text;
    double time = 0;
    const int lines = 1 + static_cast<int>(uniform(random) * 40);
    for (int i = 0; i < lines; ++i) {
      const double roll = uniform(random);
      if (roll < 0.1) time -= uniform(random);
      else if (roll > 0.2) time += uniform(random);
      if (file % 4 == 3 && i == lines / 2) text += "1.0 x\n";
      if (roll > 0.9) text += "\n";
      char buffer[64];
      std::snprintf(buffer, sizeof buffer, "%.17g %.17g\n", time, uniform(random) * 10 - 5);
      text += buffer;
    }
    InputFileTable table = TableOf(text);
    std::vector<double> times;
    for (int i = 0; i < 200; ++i) times.push_back(uniform(random) * (time + 1));
    for (int i = 0; i < 50; ++i) times.push_back(i * 0.1);  // ascending, as a run asks
    for (double t : times) {
      const Rescan expected = RescanValue(text, t);
      Extended value = 0;
      const bool ok = table.ValueAt(t, value);
      ASSERT_EQ(ok, expected.ok) << "t = " << t << "\n" << text;
      if (ok) {
        ASSERT_NEAR(static_cast<double>(value), expected.value,
                    1e-9 * (1 + std::fabs(expected.value)))
            << "t = " << t << "\n" << text;
      }
    }
  }
}

TEST(InputFile, ALineWithoutTwoNumbersIsReportedWhereTheSearchReachesIt) {
  struct Case {
    const char* text;
    const char* error;  // for a time beyond the good lines
  };
  const Case cases[] = {
      {"0.5 1\n1.5 3\nfoo bar\n", "* signal.dat line 3: two numbers expected"},
      {"0.5 1\n\n\n1.5\n2 2\n", "* signal.dat line 4: two numbers expected"},
      {"0.5 1\r\n1,5 3\r\n", "* signal.dat line 2: two numbers expected"},
      {"0.5 1\n1.5 3x\n", "* signal.dat line 2: two numbers expected"},
      {"1e999 1\n", "* signal.dat line 1: two numbers expected"},  // beyond 8-byte reals
      {"0.5 1\n1.5", "* signal.dat line 2: two numbers expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    InputFileTable table = TableOf(c.text);
    Extended v = 0;
    // Before the bad line everything is found as usual.
    if (std::string(c.text).rfind("0.5 1", 0) == 0) {
      EXPECT_TRUE(table.ValueAt(0.25L, v));
      EXPECT_NEAR(static_cast<double>(v), 0.5, 1e-15);
    }
    EXPECT_FALSE(table.ValueAt(100, v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(table.Error(), c.error);
    // The search never gets past the bad line.
    EXPECT_FALSE(table.ValueAt(200, v));
  }
}

TEST(InputFile, FilesThatCannotOrMustNotBeReadGiveZero) {
  const std::string missing = test::TempPath("no_such_signal.dat");
  InputFileTable none = InputFileTable::Open(missing);
  EXPECT_EQ(ValueAt(none, 1), 0);
  EXPECT_TRUE(none.Error().empty());

  // A directory and a FIFO are not regular files: a FIFO without a writer would hang.
  const std::string directory = test::TempPath("signal_dir");
  std::filesystem::create_directory(directory);
  InputFileTable dir = InputFileTable::Open(directory);
  EXPECT_EQ(ValueAt(dir, 1), 0);
  const std::string fifo = test::TempPath("signal_fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  InputFileTable pipe = InputFileTable::Open(fifo);
  EXPECT_EQ(ValueAt(pipe, 1), 0);

  const std::string file = test::TempPath("signal.dat");
  std::ofstream(file) << "0.5 1\n1.5 3\n";
  InputFileTable real = InputFileTable::Open(file);
  EXPECT_NEAR(static_cast<double>(ValueAt(real, 1)), 2, 1e-15);
}

TEST(InputSignal, FileInputNamesTheFileInItsMessage) {
  const std::string file = test::TempPath("bad.dat");
  std::ofstream(file) << "0.5 1\noops\n";
  InputSettings s;
  s.kind = TransientInput::File;
  s.file = file;
  s.amplitude = 2;
  InputSignal signal(s);
  Extended v = 0;
  EXPECT_TRUE(signal.Reaches(0.5L));
  ASSERT_TRUE(signal.Value(0.25L, 0, v));
  EXPECT_NEAR(static_cast<double>(v), 1, 1e-15);  // amplitude · 0.5
  EXPECT_FALSE(signal.Reaches(1));
  EXPECT_EQ(signal.Error(), "* " + file + " line 2: two numbers expected");
}

}  // namespace
}  // namespace zolk
