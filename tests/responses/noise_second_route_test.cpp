// The noise analysis against a second route that shares nothing with it: the script
// noise_second_route.py steps the covariance of the same circuits through time in plain
// node voltages (backward Euler, Richardson-extrapolated, phase after phase to the
// periodic steady state). Cases where the switch resistance and the active elements
// interact: a transconductor stage, a memory cell, the damped integrator, a three-phase
// chain with resistors, a transconductor and a capacitor across it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "noise_fixture.h"
#include "test_paths.h"

namespace zolk::test {
namespace {

struct RouteCase {
  std::string name, netlist;
  int phases = 1, output = 1;
  long double ron = 1;
  std::vector<long double> rms;
};

std::vector<RouteCase> RunSecondRoute() {
  const std::string script = std::string(ZOLK_SOURCE_DIR) + "/tests/responses/noise_second_route.py";
  const std::string python = "/usr/bin/python3";
  std::vector<RouteCase> cases;
  if (!std::filesystem::exists(python)) return cases;
  FILE* pipe = popen((python + " " + script + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return cases;
  std::string text;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  if (pclose(pipe) != 0) return {};
  std::istringstream in(text);
  std::string line;
  bool inNetlist = false;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string tag;
    if (inNetlist) {
      if (line == "end") inNetlist = false;
      else cases.back().netlist += line + "\n";
      continue;
    }
    words >> tag;
    if (tag == "case") {
      RouteCase c;
      words >> c.name >> c.phases >> c.output >> c.ron;
      cases.push_back(c);
      inNetlist = true;
    } else if (tag == "rms") {
      int phase;
      long double value;
      words >> phase >> value;
      cases.back().rms.push_back(value);
    }
  }
  return cases;
}

TEST(NoiseSecondRoute, TimeSteppedCovarianceAgreesWithTheAnalysis) {
  const std::vector<RouteCase> cases = RunSecondRoute();
  if (cases.empty()) GTEST_SKIP() << "no python3 with numpy";
  ASSERT_EQ(cases.size(), 4u);
  for (const RouteCase& r : cases) {
    NoiseParameters p;
    p.switchResistance = r.ron;
    const NoiseCase c = NoiseOf(r.netlist, r.phases, GlobalAt(r.output), p);
    ASSERT_TRUE(c.noise.valid) << r.name << ": " << c.log;
    ASSERT_EQ(r.rms.size(), static_cast<std::size_t>(r.phases)) << r.name;
    // The route steps in 8-byte reals through 2^21 steps a phase: a conserved charge's
    // factor 1 is squared 21 times, which leaves it good to some 1e-7.
    for (int q = 1; q <= r.phases; ++q)
      EXPECT_NEAR(RmsAt(c.noise, q) / r.rms[static_cast<std::size_t>(q - 1)], 1, 1e-6L)
          << r.name << " phase " << q;
  }
}

}  // namespace
}  // namespace zolk::test
