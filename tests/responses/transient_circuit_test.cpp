// The transient run of real switched-capacitor circuits, read and analysed as the program
// does it, against a direct simulation of the same circuits in the time domain written
// here: node voltages settle at once in every phase, and the charge of every node that
// no source or op-amp output drives is carried from one phase to the next. A partial
// numerator from phase j to phase p is the response to an input that is present only in
// phase j, seen only in phase p. Step, impulse and sine inputs, the three sampling modes,
// global and every partial numerator; the points agree to 1e-9 of the largest output.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "analysis/analysis_fixture.h"
#include "transient_fixture.h"

namespace zolk::test {
namespace {

using State = std::vector<double>;
// The output in `phase` (1..N) with input x, from the state (capacitor voltages) at the
// end of the step before; `after` receives the state at the end of this step.
using Settle = std::function<double(int phase, double x, const State& before, State& after)>;

struct ScCircuit {
  const char* name;
  const char* netlist;
  int phases;
  int outputNode;
  int stateSize;
  Settle settle;
};

// Inverting integrator: C1 = 1 takes the input in phase 1 and dumps its charge into
// C2 = 4 at the virtual ground in phase 2. State {v2, v4}.
const ScCircuit kIntegrator{
    "integrator",
    "4   integrator\n"
    "V1 1 0 1\nS1 1 2 1\nC1 2 0 1\nS2 2 3 2\nC2 3 4 4\nO 3 0 4\n",
    2, 4, 2, [](int phase, double x, const State& s, State& a) {
      a = s;
      if (phase == 1) {
        a[0] = x;  // C1 follows the input; node 3 keeps its charge, so v4 stays
      } else {
        a[1] = s[1] - s[0] / 4;  // -4·v4' = C1·v2 - 4·v4
        a[0] = 0;
      }
      return a[1];
    }};

// Damped integrator: C3 = 1 samples the output in phase 1 and feeds its charge back in
// phase 2 with the input charge. State {v2, v5, v4}.
const ScCircuit kLowpass{
    "lowpass",
    "5   damped integrator\n"
    "V1 1 0 1\nS1 1 2 1\nC1 2 0 1\nS2 2 3 2\nC2 3 4 4\nO 3 0 4\nC3 5 0 1\nS3 5 4 1\nS4 5 3 2\n",
    2, 4, 3, [](int phase, double x, const State& s, State& a) {
      a = s;
      if (phase == 1) {
        a[0] = x;
        a[1] = s[2];
      } else {
        a[2] = s[2] - (s[0] + s[1]) / 4;  // -4·v4' = v2 + v5 - 4·v4
        a[0] = a[1] = 0;
      }
      return a[2];
    }};

// Passive charge sharing in three phases: C1 = 1 samples the input, shares with C2 = 1
// in phase 2, which shares with C3 = 2 in phase 3. State {v2, v3, v4}.
ScCircuit ChargeChain(int outputNode) {
  return {"chain",
          "4   charge-sharing chain\n"
          "V1 1 0 1\nS1 1 2 1\nC1 2 0 1\nS2 2 3 2\nC2 3 0 1\nS3 3 4 3\nC3 4 0 2\n",
          3, outputNode, 3, [outputNode](int phase, double x, const State& s, State& a) {
            a = s;
            if (phase == 1) {
              a[0] = x;
            } else if (phase == 2) {
              a[0] = a[1] = (s[0] + s[1]) / 2;
            } else {
              a[1] = a[2] = (s[1] + 2 * s[2]) / 3;
            }
            return a[outputNode - 2];
          }};
}

// An amplifier with a direct path: C2 = 2 is reset in phase 1; in phase 2 the charge of
// C1 = 1 from phase 1 and the input now set v3 = (x1 - x)/2. State {x1}.
const ScCircuit kAmplifier{
    "amplifier",
    "3   switched-capacitor amplifier\n"
    "V1 1 0 1\nC1 1 2 1\nC2 2 3 2\nO 2 0 3\nS1 2 3 1\n",
    2, 3, 1, [](int phase, double x, const State& s, State& a) {
      a = s;
      if (phase == 1) {
        a[0] = x;
        return 0.0;
      }
      return (s[0] - x) / 2;
    }};

struct Selection {
  bool global;
  int in, out;
};

struct InputCase {
  TransientInput kind;
  double amplitude, frequency, phase;
};

double InputAt(const InputCase& in, double t, long k, int phases) {
  switch (in.kind) {
    case TransientInput::Step: return in.amplitude;
    case TransientInput::Impulse: return k < phases ? in.amplitude : 0;
    default: return in.amplitude * std::sin(2 * M_PI * in.frequency * t + in.phase * M_PI / 180);
  }
}

// The stored points the time-domain simulation gives, laid out as the run stores them.
std::vector<TransientPoint> Simulate(const ScCircuit& c, const Selection& sel, const InputCase& in,
                                     SamplingMode mode, int segments, int first, int steps,
                                     double fs) {
  const int n = c.phases;
  const double dt = 1 / (n * fs);
  State state(static_cast<std::size_t>(c.stateSize), 0.0), next;
  std::vector<TransientPoint> points;
  auto applied = [&](int phase, double x) { return sel.global || phase == sel.in ? x : 0.0; };
  auto seen = [&](int phase, double y) { return sel.global || phase == sel.out ? y : 0.0; };
  for (long k = 0; k < first + steps; ++k) {
    const int phase = static_cast<int>(k % n) + 1;
    const double t = k * dt;
    const double x = InputAt(in, mode == SamplingMode::None ? t + dt : t, k, n);
    const double y = seen(phase, c.settle(phase, applied(phase, x), state, next));
    if (k >= first) {
      if (mode == SamplingMode::SampleHold) {
        points.push_back({t, x, y});
        points.push_back({t + dt, x, y});
      } else if (mode == SamplingMode::Impulse) {
        points.push_back({t, x, y});
        points.push_back({t, x, 0});
        points.push_back({t + dt, x, 0});
      } else {
        for (int r = 0; r <= segments; ++r) {
          const double time = (k + static_cast<double>(r) / segments) * dt;
          const double u = InputAt(in, time, k, n);
          State ignored;
          points.push_back({time, u, seen(phase, c.settle(phase, applied(phase, u), state, ignored))});
        }
      }
    }
    state = next;
  }
  return points;
}

void Compare(const ScCircuit& c, const Analysed& a, const Selection& sel, const InputCase& in,
             SamplingMode mode, int first) {
  TransientParameters p;
  p.samplingMode = mode;
  p.segmentsPerPhase = 4;
  p.firstPhaseStep = first;
  p.phaseSteps = 600;  // the largest the mode allows
  p.samplingFrequency = 2;
  p.input = in.kind;
  p.amplitude = in.amplitude;
  p.sinFrequency = in.frequency;
  p.sinPhase = in.phase;
  p.numerator.outputNode = c.outputNode;
  p.numerator.type = sel.global ? NumeratorType::Global : NumeratorType::Partial;
  p.numerator.inputPhase = sel.in;
  p.numerator.outputPhase = sel.out;
  const TransientOutcome out = RunTransientCase(p, a.circuit(), a.results);
  ASSERT_TRUE(out.ran) << out.log;
  TransientParameters limited = p;
  LimitPhaseSteps(limited);
  const std::vector<TransientPoint> expected =
      Simulate(c, sel, in, mode, 4, first, limited.phaseSteps, 2);
  ASSERT_EQ(out.points.size(), expected.size());
  const double scale = std::max(MaxAbsOutput(expected), 1e-3);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_NEAR(out.points[i].time, expected[i].time, 1e-12) << "point " << i;
    ASSERT_NEAR(out.points[i].input, expected[i].input, 1e-12) << "point " << i;
    ASSERT_NEAR(out.points[i].output, expected[i].output, 1e-9 * scale) << "point " << i;
  }
}

void CompareAll(const ScCircuit& c) {
  const Analysed a = AnalyseText(c.netlist, c.phases);
  ASSERT_TRUE(a.made) << a.fatal << a.log;
  std::vector<Selection> selections{{true, 1, 1}};
  for (int in = 1; in <= c.phases; ++in)
    for (int out = 1; out <= c.phases; ++out) selections.push_back({false, in, out});
  const InputCase inputs[] = {{TransientInput::Step, 1, 0, 0},
                              {TransientInput::Impulse, 2, 0, 0},
                              {TransientInput::Sine, 1.5, 0.07, 30}};
  for (SamplingMode mode : {SamplingMode::SampleHold, SamplingMode::Impulse, SamplingMode::None}) {
    for (const Selection& sel : selections) {
      for (const InputCase& in : inputs) {
        for (int first : {0, 7}) {
          SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(static_cast<int>(mode)) +
                       (sel.global ? " global" : " partial " + std::to_string(sel.in) + "->" +
                                                     std::to_string(sel.out)) +
                       " input " + std::to_string(static_cast<int>(in.kind)) + " first " +
                       std::to_string(first));
          Compare(c, a, sel, in, mode, first);
        }
      }
    }
  }
}

TEST(TransientCircuit, IntegratorMatchesItsTimeDomainSimulation) { CompareAll(kIntegrator); }
TEST(TransientCircuit, LowpassMatchesItsTimeDomainSimulation) { CompareAll(kLowpass); }
TEST(TransientCircuit, ThreePhaseChainMatchesItsTimeDomainSimulation) {
  CompareAll(ChargeChain(4));
  CompareAll(ChargeChain(3));
}
TEST(TransientCircuit, DirectPathMatchesItsTimeDomainSimulation) { CompareAll(kAmplifier); }

TEST(TransientCircuit, IntegratorStepByHand) {
  // -0.25 per clock period, taken over in phase 2 and held in phase 1.
  const Analysed a = AnalyseText(kIntegrator.netlist, 2);
  ASSERT_TRUE(a.made) << a.fatal;
  TransientParameters p;
  p.phaseSteps = 6;
  p.numerator.outputNode = 4;
  const TransientOutcome out = RunTransientCase(p, a.circuit(), a.results);
  const double y[] = {0, -0.25, -0.25, -0.5, -0.5, -0.75};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(out.points[2 * k].output, y[k], 1e-12) << k;
}

}  // namespace
}  // namespace zolk::test
