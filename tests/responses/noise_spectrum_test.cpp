// The noise of the damped switched-capacitor integrator (a first-order low-pass) against
// its derivation by hand, in rms and in density for every sampling mode, partial and
// global; the density integrated over the band against the rms (Parseval), and the
// element shares against the total.
#include <gtest/gtest.h>

#include <cmath>

#include "noise_fixture.h"

namespace zolk::test {
namespace {

// Cs (C1, nodes 2-3) samples the input in phase 1 and is emptied into the virtual ground
// 4 in phase 2; Cd (C3, nodes 6-7) is discharged in phase 1 and placed between the output
// 5 and the virtual ground in phase 2. Pole α = Cf/(Cf + Cd).
const char* kDampedIntegrator =
    "7\n"
    "V1 1 0 1\n"
    "S1 1 2 1\nS2 3 0 1\nS3 2 0 2\nS4 3 4 2\n"
    "C1 2 3 1E-12\n"
    "O1 4 0 5\n"
    "C2 4 5 4E-12\n"
    "C3 6 7 1E-12\n"
    "S5 6 0 1\nS6 7 0 1\nS7 6 5 2\nS8 7 4 2\n";

constexpr long double kCs = 1e-12L, kCf = 4e-12L, kCd = 1e-12L, kAlpha = kCf / (kCf + kCd);

// Phase 1 leaves kT·Cs and kT·Cd of charge on Cs and Cd: on the output after phase 2,
// kT(Cs + Cd)/(Cf + Cd)². Phase 2 itself: the loop of Cs through two switches between
// ground and virtual ground (u_s, rate a = 1/(2r·Cs)) and the loop of Cd in series with
// Cf through two switches (u_d, rate b = 1/(2r·Cser)), coupled because u_s moves the
// output: u_d' = −b·u_d − κ·u_s + noise, κ = Cs/(Cf·Cd·2r). With the group charge held,
//   P_ss = kT/Cs,  P_sd = −κ·P_ss/(a + b),  P_dd = (−κ·P_sd + kT/(2r·Cd²))/b,
// and the output deviation is (Cs·u_s + Cd·u_d)/Cf.
struct Derived {
  long double fromPhase1, fromPhase2;
  long double Total() const { return (fromPhase1 + fromPhase2) / (1 - kAlpha * kAlpha); }
};

Derived Derive(long double ron) {
  const long double r = 2 * ron, cser = kCd * kCf / (kCd + kCf);
  const long double a = 1 / (r * kCs), b = 1 / (r * cser), kappa = kCs / (kCf * kCd * r);
  const long double pss = kT300 / kCs;
  const long double psd = -kappa * pss / (a + b);
  const long double pdd = (-kappa * psd + kT300 / (r * kCd * kCd)) / b;
  Derived d;
  d.fromPhase1 = kT300 * (kCs + kCd) / ((kCf + kCd) * (kCf + kCd));
  d.fromPhase2 = (kCs * kCs * pss + 2 * kCs * kCd * psd + kCd * kCd * pdd) / (kCf * kCf);
  return d;
}

TEST(NoiseSpectrum, DampedIntegratorRmsIsTheDerivedOneInBothPhases) {
  for (long double ron : {1e-3L, 2.0L}) {
    NoiseParameters p;
    p.switchResistance = ron;
    const NoiseCase c = NoiseOf(kDampedIntegrator, 2, GlobalAt(5), p);
    ASSERT_TRUE(c.noise.valid) << c.log;
    const long double expected = std::sqrt(Derive(ron).Total());
    EXPECT_NEAR(RmsAt(c.noise, 1) / expected, 1, 1e-13L) << ron;
    EXPECT_NEAR(RmsAt(c.noise, 2) / expected, 1, 1e-13L) << ron;
  }
}

// |1 − α z⁻¹|² at the angle θ.
long double PoleFactor(long double theta) {
  return 1 - 2 * kAlpha * std::cos(theta) + kAlpha * kAlpha;
}

TEST(NoiseSpectrum, DampedIntegratorDensityFollowsTheDerivedSpectrumInEveryMode) {
  const long double fs = 1e6L, ron = 1e-3L;
  const Derived d = Derive(ron);
  NoiseParameters p;
  p.switchResistance = ron;
  const NoiseCase partial = NoiseOf(kDampedIntegrator, 2, PartialAt(5, 1, 2), p);
  const NoiseCase global = NoiseOf(kDampedIntegrator, 2, GlobalAt(5), p);
  ASSERT_TRUE(partial.noise.valid && global.noise.valid);
  for (long double theta : {0.0L, 0.3L, 1.0L, 2.5L, 3.14L, 5.0L}) {
    const long double x = theta / 2;  // θ/N
    const long double hold = x == 0 ? 0.25L : (2 - 2 * std::cos(x)) / (x * x * 4);  // |F|²
    const long double pole = PoleFactor(theta);
    // The output of phase 1 is that of phase 2 one phase-step later: factor 1 + u⁻¹.
    const long double both = 2 + 2 * std::cos(x);
    const long double sum = (d.fromPhase1 + d.fromPhase2) / pole;
    // Without sampling, the phase-2 source's own sample d passes unheld:
    // (H − d)·F·u + d/N with H = d/(1 − α z⁻¹), so H − d = d·α z⁻¹/(1 − α z⁻¹).
    auto none = [&](bool globalOutput) {
      const long double c = std::cos(theta), s = std::sin(theta);
      // α z⁻¹/(1 − α z⁻¹) = α(c − j s)/(1 − α c + j α s)
      const long double den = pole;
      const long double qr = kAlpha * (c - kAlpha) / den, qi = -kAlpha * s / den;
      // F·u = (1 − e^{−jx})/(jxN)·e^{jx} = (e^{jx} − 1)/(jxN)
      long double fr = std::sin(x) / (x * 2), fi = (1 - std::cos(x)) / (x * 2);
      if (x == 0) fr = 0.5L, fi = 0;
      long double hr = qr, hi = qi;  // (H − d)/d before the output factor
      long double gr = 1;
      if (globalOutput) {
        // (1 + u⁻¹)·H − d = d·[(1 + u⁻¹)/(1 − α z⁻¹) − 1]
        const long double ur = std::cos(x), ui = -std::sin(x);
        const long double inv_r = (1 - kAlpha * c) / den, inv_i = -kAlpha * s / den;  // 1/(1 − αz⁻¹)
        hr = (1 + ur) * inv_r - ui * inv_i - 1;
        hi = (1 + ur) * inv_i + ui * inv_r;
        gr = both;
      }
      const long double tr = hr * fr - hi * fi + 0.5L, ti = hr * fi + hi * fr;
      const long double phase1 = d.fromPhase1 * hold * (globalOutput ? gr : 1) / pole;
      return phase1 + d.fromPhase2 * (tr * tr + ti * ti);
    };
    struct Mode {
      SamplingMode mode;
      long double partialSquare, globalSquare;
    } modes[] = {
        {SamplingMode::Impulse, sum / 4, both * sum / 4},
        {SamplingMode::SampleHold, sum * hold, both * sum * hold},
        {SamplingMode::None, none(false), none(true)},
    };
    for (const Mode& m : modes) {
      const long double np = OutputNoiseDensity(partial.noise, theta, fs, m.mode);
      const long double ng = OutputNoiseDensity(global.noise, theta, fs, m.mode);
      EXPECT_NEAR(np * np / (2 / fs * m.partialSquare), 1, 1e-12L) << "θ " << theta << " mode " << int(m.mode);
      EXPECT_NEAR(ng * ng / (2 / fs * m.globalSquare), 1, 1e-12L) << "θ " << theta << " mode " << int(m.mode);
    }
  }
}

// An active stage where the switch resistance matters: S1 samples the source onto C1
// (node 2) in phase 1, while the transconductor G1 drives the load R1 ∥ C2 (node 3) from
// it; in phase 2 C1 holds and node 3 shares with C3 (node 4). In phase 1, with rates
// a = 1/(Ron·C1), b = 1/(R·C2) and the coupling c = gm/C2 (its sign drops out), the
// Lyapunov equation gives var v2 = kT/C1, cov(v2, v3) = −c·kT/C1/(a + b) and
//   var v3 = kT/C2 + c²·(kT/C1)/(b·(a + b)) = K11.
// Phase 2 settles to v3 = −gm·R·v2 plus the passive noise of C2, C3 (kT/C2 on node 3):
//   K22 = (gm·R)²·kT/C1 + kT/C2,   K12 = cov(v3 end of phase 1, v3 end of phase 2)
//        = gm·R·c·(kT/C1)/(a + b),
// and nothing is carried into the next period, so the output sequence is white across
// periods. Impulse: Σ|H|² = (K11 + K22 + 2·K12·cos x)/4 (x = θ/2); sample/hold the same
// sum times 4|F|²; none: each source's own sample passes unheld, what it gives the next
// phase is held.
TEST(NoiseSpectrum, TransconductorStageFollowsItsCovarianceInEveryMode) {
  const char* stage =
      "4\nV1 1 0 1\nS1 1 2 1\nC1 2 0 1E-12\nG1 3 0 2 0 1E-4\nC2 3 0 2E-12\nR1 3 0 1E4\n"
      "S2 3 4 2\nC3 4 0 0.5E-12\n";
  const long double c1 = 1e-12L, c2 = 2e-12L, c3 = 0.5e-12L, gm = 1e-4L, r = 1e4L, fs = 1e6L;
  for (long double ron : {1e-3L, 1e4L, 3e5L}) {
    const long double a = 1 / (ron * c1), b = 1 / (r * c2), c = gm / c2;
    const long double held = kT300 / c1, passive = kT300 / c2;  // var v2; node 3's kT/C2
    const long double k11 = passive + c * c * held / (b * (a + b));
    const long double k12 = gm * r * c * held / (a + b);
    const long double k22 = gm * r * gm * r * held + passive;
    NoiseParameters p;
    p.switchResistance = ron;
    const NoiseCase global = NoiseOf(stage, 2, GlobalAt(3), p);
    const NoiseCase partial = NoiseOf(stage, 2, PartialAt(3, 2, 1), p);
    const NoiseCase hold = NoiseOf(stage, 2, GlobalAt(4), p);
    ASSERT_TRUE(global.noise.valid && partial.noise.valid && hold.noise.valid) << global.log;
    EXPECT_NEAR(RmsAt(global.noise, 1) / std::sqrt(k11), 1, 1e-12L) << ron;
    EXPECT_NEAR(RmsAt(global.noise, 2) / std::sqrt(k22), 1, 1e-12L) << ron;
    EXPECT_NEAR(RmsAt(partial.noise, 1) / std::sqrt(k11), 1, 1e-12L) << ron;
    // S1's share is all of v2's noise through G1, in both phases; R1 and S2 share the rest.
    long double fromS1 = NAN;
    for (const NoiseContribution& e : global.noise.contributions)
      if (e.name == "S1") fromS1 = e.meanSquare;
    EXPECT_NEAR(fromS1 / (k11 - passive + k22 - passive), 1, 1e-12L) << ron;
    // C3 takes kT/C3 and the held gm·R·v2 in phase 2 and keeps them through phase 1.
    const long double k44 = gm * r * gm * r * held + kT300 / c3;
    EXPECT_NEAR(RmsAt(hold.noise, 1) / std::sqrt(k44), 1, 1e-12L) << ron;
    EXPECT_NEAR(RmsAt(hold.noise, 2) / std::sqrt(k44), 1, 1e-12L) << ron;
    for (long double theta : {0.0L, 0.4L, 1.5L, 3.0L, 6.0L}) {
      const long double x = theta / 2;
      // F = (1 − e^{−jx})/(jxN): |F|² and Re F.
      const long double f2 = x == 0 ? 0.25L : (2 - 2 * std::cos(x)) / (4 * x * x);
      const long double fr = x == 0 ? 0.5L : std::sin(x) / (2 * x);
      const long double impulse = (k11 + k22 + 2 * k12 * std::cos(x)) / 4;
      // Phase-1 sources: direct d1 on x1, e on x2 one phase step later, Σe² = k22 − kT/C2;
      // phase-2 sources: direct on x2 only. T = e·F + d1/2 and d2/2.
      const long double none = (k22 - passive) * f2 + k11 / 4 + k12 * fr + passive / 4;
      struct Mode {
        SamplingMode mode;
        long double globalSquare, partialSquare;
      } modes[] = {{SamplingMode::Impulse, impulse, k11 / 4},
                   {SamplingMode::SampleHold, 4 * f2 * impulse, k11 * f2},
                   {SamplingMode::None, none, k11 / 4}};
      for (const Mode& m : modes) {
        const long double ng = OutputNoiseDensity(global.noise, theta, fs, m.mode);
        const long double np = OutputNoiseDensity(partial.noise, theta, fs, m.mode);
        EXPECT_NEAR(ng * ng / (2 / fs * m.globalSquare), 1, 1e-11L)
            << "Ron " << ron << " θ " << theta << " mode " << int(m.mode);
        EXPECT_NEAR(np * np / (2 / fs * m.partialSquare), 1, 1e-11L)
            << "Ron " << ron << " θ " << theta << " mode " << int(m.mode);
      }
    }
  }
}

// The signal of the partial numerator N(5,1,2) is Cs/(Cf + Cd)/(1 − α z⁻¹) in z, its noise
// (2/fs)·(phase 1 + phase 2 parts)/|1 − α z⁻¹|² with the same mode factor: referred to
// the input, the density is white, sqrt(2/fs·(sum))·(Cf + Cd)/Cs.
TEST(NoiseSpectrum, InputReferredDensityOfTheDampedIntegratorIsWhite) {
  const long double fs = 1e6L;
  const NoiseCase c = NoiseOf(kDampedIntegrator, 2, PartialAt(5, 1, 2));
  ASSERT_TRUE(c.noise.valid) << c.log;
  AnalysedSignal analysed(c.circuit, PartialAt(5, 1, 2), SamplingMode::Impulse);
  NetworkFunction& signal = analysed.function;
  const Derived d = Derive(1e-3L);
  const long double white = std::sqrt(2 / fs * (d.fromPhase1 + d.fromPhase2)) * (kCf + kCd) / kCs;
  for (SamplingMode mode : {SamplingMode::Impulse, SamplingMode::SampleHold}) {
    signal.samplingMode = mode;
    for (long double theta : {0.01L, 0.5L, 2.0L, 3.0L})
      EXPECT_NEAR(InputReferredDensity(c.noise, signal, theta, fs) / white, 1, 1e-9L) << theta;
  }
}

// ∫ N² df over 0..N·fs/2 in impulse mode is (1/N)·Σ_q rms_q² (Parseval on the output
// sequence of all phases), and the element shares add up to Σ_q rms_q².
TEST(NoiseSpectrum, ImpulseDensityIntegratesToTheRmsAndSharesAddUp) {
  struct Case {
    const char* netlist;
    int phases, output;
  } cases[] = {
      {kDampedIntegrator, 2, 5},
      {"4\nC1 1 0 1E-12\nC2 2 0 2E-12\nC3 1 2 0.5E-12\nC4 3 0 3E-12\nC5 3 4 1E-12\n"
       "C6 4 0 1.5E-12\nR1 1 0 1E3\nR2 3 0 2E3\nS1 2 3 1\nS2 4 0 2\nS3 1 4 3\n", 3, 2},
      {"2\nI1 0 1 1\nM1 1 2 0 1 0.01\nS1 1 2 1\n", 2, 2},
  };
  for (const Case& k : cases) {
    const NoiseCase c = NoiseOf(k.netlist, k.phases, GlobalAt(k.output));
    ASSERT_TRUE(c.noise.valid) << c.log;
    long double squares = 0;
    for (const OutputPhaseNoise& o : c.noise.outputs) squares += o.rms * o.rms;
    long double shares = 0;
    for (const NoiseContribution& s : c.noise.contributions) shares += s.meanSquare;
    EXPECT_NEAR(shares / squares, 1, 1e-12L) << k.netlist;
    // Simpson over θ in 0..Nπ (f = θ·fs/2π); fs = 1 Hz.
    const int steps = 4000;
    const long double top = k.phases * 3.14159265358979323846L, h = top / steps;
    long double integral = 0;
    for (int i = 0; i <= steps; ++i) {
      const long double n = OutputNoiseDensity(c.noise, i * h, 1, SamplingMode::Impulse);
      integral += n * n * (i == 0 || i == steps ? 1 : i % 2 ? 4 : 2);
    }
    integral *= h / 3 / (2 * 3.14159265358979323846L);
    EXPECT_NEAR(integral / (squares / k.phases), 1, 1e-9L) << k.netlist;
  }
}

}  // namespace
}  // namespace zolk::test
