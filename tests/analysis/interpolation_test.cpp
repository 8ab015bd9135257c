// The analysis as a whole: the number of points, its messages, its refusals and fatal
// errors, its heap use, and worker threads that change nothing but the time taken.
#include <gtest/gtest.h>
#include "test_seed.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <random>

#include "analysis/analysis_fixture.h"
#include "common/number_text.h"
#include "analysis/phase_equations.h"
#include "analysis/polynomial_transform.h"
#include "analysis/random_networks.h"

namespace zolk {
namespace {

TEST(Interpolation, PointsArePowersOfTwoAboveTheEstimatedOrder) {
  struct Case {
    int order;
    int points;
    const char* marks;
  };
  const Case cases[] = {
      {0, 1, "0 "},
      {1, 2, "1 0 "},
      {3, 4, "2 1 0 "},
      {4, 8, "4 3 2 1 0 "},
      {31, 32, "16 15 14 13 12 11 10 9 8 7 6 5 4 3 2 1 0 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    AnalysisParameters parameters = DefaultParameters();
    parameters.estimatedOrder = c.order;
    Analysed a = AnalyseExample("sc_integrator.net", 2, parameters);
    if (c.order == 0) {
      // One point cannot hold z - 1: θ = 0 only, every polynomial of degree 0.
      EXPECT_EQ(a.results.denominator.degree, 0);
    } else {
      ASSERT_EQ(a.fatal, "");
      ASSERT_EQ(a.results.denominator.degree, 1);
      EXPECT_NEAR(a.results.denominator.coefficients[0], -1, 1e-14);
    }
    EXPECT_EQ(a.results.interpolationPoints, c.points);
    EXPECT_EQ(1 << a.results.log2Points, c.points);
    EXPECT_EQ(a.log.rfind("Interpolation degree (in z): " + std::to_string(c.points) + "\r\n", 0), 0u);
    EXPECT_NE(a.log.find(std::string("\r\nAnalyzing...") + c.marks + "\r\n"), std::string::npos);
  }
  AnalysisParameters tooMany = DefaultParameters();
  tooMany.estimatedOrder = 32;
  Analysed a = AnalyseExample("sc_integrator.net", 2, tooMany);
  EXPECT_EQ(a.fatal, "The maximum degree is 31");
  EXPECT_EQ(a.log, "Interpolation degree (in z): 64\r\n");
}

TEST(Interpolation, RefusalsLeaveTheResultsAlone) {
  struct Case {
    const char* label;
    const char* text;
    int phases;
    Extended radius;
    int node;
    const char* message;
  };
  const Case cases[] = {
      {"no nodes", "0\n", 2, 1.1, 1, "* No equations to analyze"},
      {"every node grounded", "1\nS1 1 0 1\n", 1, 1.1, 1, "* No equations to analyze"},
      {"zero radius", "1\nR1 1 0 1\n", 1, 0, 1, "* Interpolation circle radius must be positive"},
      {"negative radius", "1\nR1 1 0 1\n", 1, -1.1, 1,
       "* Interpolation circle radius must be positive"},
      {"negative output node", "1\nR1 1 0 1\n", 1, 1.1, -1, "* Invalid output node for sensitivity"},
      {"output node past the variables", "1\nV1 1 0 1\n", 1, 1.1, 3,
       "* Invalid output node for sensitivity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AnalysisParameters parameters = DefaultParameters();
    parameters.radius = c.radius;
    parameters.sensitivityNode = c.node;
    ReadOutcome read = ReadText(c.text, c.phases);
    ASSERT_EQ(read.fatal, "");
    Analysed a;
    a.read = read;
    a.results.interpolationPoints = 8;  // as left by an earlier analysis
    StringSink log;
    MemoryBudget memory;
    EXPECT_FALSE(AnalyseNetwork(read.circuit, parameters, a.results, log, memory));
    EXPECT_EQ(log.text(), std::string(c.message) + "\r\n");
    EXPECT_EQ(a.results.interpolationPoints, 8);
  }
  // Ground and a pseudo node are valid outputs: the adjoint network is not excited.
  AnalysisParameters parameters = DefaultParameters();
  parameters.sensitivityNode = 0;
  Analysed grounded = AnalyseExample("divider.net", 1, parameters);
  ASSERT_TRUE(grounded.made);
  for (int v = 1; v <= 2; ++v) EXPECT_EQ(grounded.Adjoint(v, 1).coefficients[0], 0);
}

TEST(Interpolation, FatalConditionsOfTheAnalysis) {
  struct Case {
    const char* label;
    const char* text;
    int phases;
    Extended minimum;
    const char* message;
  };
  const Case cases[] = {
      // Node 2 is touched only by the controlling input of G1: its row stays empty.
      {"singular system", "2\nG1 1 0 2 0 1\nR1 1 0 1\n", 1, 1e-10, "System determinant too small"},
      {"singular system, minimum 0", "2\nG1 1 0 2 0 1\nR1 1 0 1\n", 1, 0,
       "System determinant too small"},
      // A capacitor whose two nodes touch nothing else: its two charge rows cancel.
      {"floating capacitor", "3\nC1 1 2 1\nR1 3 0 1\nI1 0 3 1\n", 2, 1e-10,
       "System determinant too small"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AnalysisParameters parameters = DefaultParameters();
    parameters.minimum = c.minimum;
    Analysed a = AnalyseText(c.text, c.phases, parameters);
    EXPECT_EQ(a.fatal, c.message);
    EXPECT_FALSE(a.made);
  }
  // A dispersion factor of 0 removes every coefficient, the denominator's too.
  AnalysisParameters dispersion = DefaultParameters();
  dispersion.dispersion = 0;
  EXPECT_EQ(AnalyseExample("divider.net", 1, dispersion).fatal, "Zero denominator");
  // A determinant beyond the 8-byte range, 1/R1R2 = 1e600, is neither an infinity in a
  // result nor an overflow: the samples are stored scaled, the condition number is the
  // circuit's own.
  Analysed huge = AnalyseText("2\nR1 1 0 1E-300\nR2 2 0 1E-300\n", 1);
  EXPECT_EQ(huge.runTimeCode, 0);
  EXPECT_TRUE(huge.made);
  EXPECT_NE(huge.log.find("Condition number:  1.0E+0600\r\n"), std::string::npos) << huge.log;
  // A node voltage beyond the 8-byte range (1E300 amperes into 1E300 ohms) is an
  // overflow, never an infinity in a result.
  Analysed beyond = AnalyseText("1\nI1 0 1 1E300\nR1 1 0 1E300\n", 1);
  EXPECT_EQ(beyond.runTimeCode, FloatingOverflow);
}

TEST(Interpolation, HeapOfPolynomialsAndEquations) {
  // sc_integrator: 4 equations, 2 phases, D = 2.
  ReadOutcome read = ReadExample("sc_integrator.net", 2);
  const std::size_t array = 3 * sizeof(double);
  const std::size_t polynomials = 2 * array + 4 * (2 * 2 * sizeof(Polynomial) + 2 * 2 * 2 * array);
  MemoryBudget probe;
  ComplexSystem system;
  ASSERT_TRUE(AllocateSystem(system, 4, 2, probe));
  const std::size_t equations = probe.Used();
  FreeSystem(system);

  struct Case {
    std::size_t limit;
    const char* fatal;
  };
  const Case cases[] = {
      {polynomials, "Not enough memory for the polynomials"},
      {polynomials + equations, "Not enough memory for the system of equations"},
      {polynomials + equations + 1, ""},
  };
  for (const Case& c : cases) {
    MemoryBudget memory(c.limit);
    AnalysisParameters parameters = DefaultParameters();
    parameters.threads = 4;  // further workers find no room and are left out
    Analysed a = AnalyseRead(read, parameters, &memory);
    EXPECT_EQ(a.fatal, c.fatal) << c.limit;
    if (*c.fatal == 0) {
      EXPECT_NE(a.log.find("Allocated " + std::to_string(polynomials) + " bytes (polynomials)\r\n"),
                std::string::npos);
      EXPECT_NE(a.log.find("Allocated " + std::to_string(equations) + " bytes (equations)\r\n"),
                std::string::npos);
      // The equations go when the sampling ends; the polynomials stay until freed.
      EXPECT_EQ(memory.Used(), polynomials);
      FreeResults(a.results, memory);
      EXPECT_EQ(memory.Used(), 0u);
      EXPECT_TRUE(a.results.NormalNumerators.empty());
    }
  }

  // A second analysis frees the storage of the first before taking its own.
  MemoryBudget memory(polynomials + equations + 1);
  AnalysisResults results;
  StringSink log;
  AnalysisParameters parameters = DefaultParameters();
  parameters.estimatedOrder = 1;
  ASSERT_TRUE(AnalyseNetwork(read.circuit, parameters, results, log, memory));
  ASSERT_TRUE(AnalyseNetwork(read.circuit, parameters, results, log, memory));
  EXPECT_EQ(memory.Used(), polynomials);
}

TEST(Interpolation, WorkerThreadsGiveTheResultsOfOneThread) {
  const unsigned seed = test::TestSeed(5);
  std::mt19937 random(seed);
  int compared = 0;
  while (compared < 5) {
    const RandomNetwork net = MakeRandomNetwork(random);
    ReadOutcome read = ReadText(net.Netlist(), net.phases);
    if (!read.fatal.empty()) continue;
    AnalysisParameters parameters = DefaultParameters();
    parameters.estimatedOrder = 31;  // 17 points
    parameters.threads = 1;
    const Analysed one = AnalyseRead(read, parameters);
    ASSERT_EQ(one.fatal, "");
    for (int threads : {2, 5, 16, 34}) {  // 34 solves a point's two halves apart
      parameters.threads = threads;
      ExpectIdentical(one, AnalyseRead(read, parameters));
    }
    ++compared;
  }
}

// The smallest minimum at which SolveSystem refuses point q: the least of the pivots
// and the determinant in |re| + |im|, found by bisection on the solver's answer.
long double RefusalThreshold(const Circuit& c, int points, int q, Extended radius) {
  MemoryBudget memory;
  ComplexSystem system;
  AllocateSystem(system, c.equationCount, c.phaseCount, memory);
  const Extended theta = kTwoPi * q / points;
  const double root = Power(radius, 1 / static_cast<Extended>(c.phaseCount));
  const Complex s{static_cast<double>(root * std::cos(theta / c.phaseCount)),
                  static_cast<double>(root * std::sin(theta / c.phaseCount))};
  auto passes = [&](long double minimum) {
    AssembleSystem(c, s, 1, system);
    std::vector<short> order;
    for (int i = 0; i <= c.equationCount; ++i) order.push_back(static_cast<short>(i));
    return SolveSystem(system, order, minimum);
  };
  long double low = 0, high = 1e6;
  for (int i = 0; i < 100; ++i) {
    const long double mid = (low + high) / 2;
    (passes(mid) ? low : high) = mid;
  }
  return low;
}

TEST(Interpolation, FirstFailingPointInOrderIsReportedWithAnyThreads) {
  // The low-pass with a damping capacitor larger than the integrating one: its pole is at
  // z = -0.5, so its determinant is smallest on the far side of the circle. With a
  // minimum that the first nine points pass, points from some q on fail; the marks of
  // the log stop at the first of them whatever thread solved which point.
  const char* text =
      "5\nV1 1 0 1\nS1 1 2 1\nC1 2 0 0.001\nS2 2 3 2\nC2 3 4 0.004\nO 3 0 4\n"
      "C3 5 0 0.006\nS3 5 4 1\nS4 5 3 2\n";
  ReadOutcome read = ReadText(text, 2);
  ASSERT_EQ(read.fatal, "");
  const int points = 32;
  std::vector<long double> threshold;
  for (int q = 0; q <= points / 2; ++q)
    threshold.push_back(RefusalThreshold(read.circuit, points, q, 1.1));
  // Just below the weakest of the first nine points.
  const long double minimum =
      0.95L * *std::min_element(threshold.begin(), threshold.begin() + 9);
  int first = 0;
  while (threshold[first] >= minimum) ++first;
  ASSERT_GE(first, 9);
  ASSERT_LT(threshold.back(), minimum);  // later points fail too

  AnalysisParameters parameters = DefaultParameters();
  parameters.estimatedOrder = 31;
  parameters.minimum = minimum;
  parameters.threads = 1;
  const Analysed one = AnalyseRead(read, parameters);
  EXPECT_EQ(one.fatal, "System determinant too small");
  std::string marks;
  for (int q = 0; q <= first; ++q) marks += std::to_string(points / 2 - q) + " ";
  const std::size_t at = one.log.find("Analyzing...");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(one.log.substr(at), "Analyzing..." + marks);
  for (int threads : {3, 16, 34}) {  // 34 shares points out as normal and adjoint halves
    parameters.threads = threads;
    const Analysed many = AnalyseRead(read, parameters);
    EXPECT_EQ(many.fatal, one.fatal);
    EXPECT_EQ(many.log, one.log);
  }
}

}  // namespace
}  // namespace zolk
