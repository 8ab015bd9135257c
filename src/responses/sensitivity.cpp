#include "responses/sensitivity.h"

#include <array>
#include <cmath>

#include "common/number_text.h"
#include "responses/frequency_response.h"

namespace zolk {

namespace {

// 20/ln 10 and 180/π to ten digits: the gain in dB and the phase in degrees of a
// relative change of T.
constexpr Extended kDecibelsPerNeper = 8.685889638L;

constexpr int kGroups = 26;

bool IsZero(Complex c) { return c.re == 0 && c.im == 0; }


// Node numbers come from the netlist; one outside the tables stands for ground.
int Node(int n) { return n > 0 && n <= kMaxVariables ? n : 0; }

}  // namespace

DeviationAnalysis::DeviationAnalysis(const DeviationParameters& parameters, Circuit& circuit,
                                     const AnalysisResults& results, std::vector<double>& devG,
                                     std::vector<double>& devP, const Stages& stages,
                                     MessageSink& log)
    : parameters_(parameters),
      circuit_(circuit),
      devG_(devG),
      devP_(devP),
      stages_(stages),
      log_(log),
      values_(results) {}

void DeviationAnalysis::SetPoint(const FrequencyPoint& point) {
  point_ = point;
  values_.SetPoint(point.z, point.u);
}

Complex DeviationAnalysis::NodeV(int k, int node) {
  const int v = circuit_.VoltageMap[static_cast<std::size_t>(k)][static_cast<std::size_t>(Node(node))];
  return values_.NormalSum(v, parameters_.phases.firstInput, parameters_.phases.lastInput);
}

Complex DeviationAnalysis::NodeW(int k, int node, bool charge) {
  const int r = circuit_.CurrentMap[static_cast<std::size_t>(k)][static_cast<std::size_t>(Node(node))];
  if (charge && (r <= 0 || r > kMaxEquations || !circuit_.ChargeEquation[static_cast<std::size_t>(r)]))
    return {0, 0};
  return values_.AdjointSum(r, parameters_.phases.firstOutput, parameters_.phases.lastOutput);
}

Complex DeviationAnalysis::BranchV(int k, int m, int n) { return ComplexSubtract(NodeV(k, m), NodeV(k, n)); }

Complex DeviationAnalysis::BranchW(int k, int m, int n, bool charge) {
  return ComplexSubtract(NodeW(k, m, charge), NodeW(k, n, charge));
}

// Σ over i, j, k of V(k,j)·W(k,i) for the kinds that are stamped into the matrix. The
// sums over the input phases j and the output phases i are taken first: the product
// of the two sums is the triple sum.
Complex DeviationAnalysis::PhaseSum(const Element& e) {
  const int phases = circuit_.phaseCount;
  Complex sum{0, 0};
  for (int k = 1; k <= phases; ++k) {
    switch (e.kind) {
      case ElementKind::Resistor:
        ComplexAccumulate(sum, ComplexMultiply(BranchV(k, e.node1, e.node2), BranchW(k, e.node1, e.node2, false)));
        break;
      case ElementKind::Transconductor:
        ComplexAccumulate(sum, ComplexMultiply(BranchV(k, e.node3, e.node4), BranchW(k, e.node1, e.node2, false)));
        break;
      case ElementKind::VoltageAmplifier:
        ComplexAccumulate(sum, ComplexMultiply(BranchV(k, e.node1, e.node2), BranchW(k, 0, e.extraVariable, false)));
        break;
      case ElementKind::Capacitor: {
        // The charge C·v(k) at the end of phase k and the charge C·v(k-1) it was handed,
        // one phase step (1/u) earlier.
        const int previous = k == 1 ? phases : k - 1;
        const Complex held = ComplexDivide(BranchV(previous, e.node1, e.node2), values_.u());
        ComplexAccumulate(sum, ComplexMultiply(ComplexSubtract(BranchV(k, e.node1, e.node2), held),
                                 BranchW(k, e.node1, e.node2, true)));
        break;
      }
      default: break;
    }
  }
  return sum;
}

ElementSensitivity DeviationAnalysis::Sensitivity(int index) {
  const Element& e = circuit_.elements[static_cast<std::size_t>(index)];
  // At an exact zero of T or of the determinant on the unit circle the log-sensitivity
  // has no finite value; the point counts as without deviation.
  if (IsZero(point_.A) || IsZero(point_.D)) return {{0, 0}, false};
  const PhaseRange& range = parameters_.phases;
  switch (e.kind) {
    case ElementKind::CurrentSource:
    case ElementKind::VoltageSource: {
      // A source enters only the right-hand side of its input phase j.
      Complex sum{0, 0};
      for (int j = range.firstInput; j <= range.lastInput; ++j) {
        if (e.kind == ElementKind::CurrentSource)
          ComplexAccumulate(sum, BranchW(j, e.node1, e.node2, false));
        else
          ComplexAccumulate(sum, BranchW(j, e.extraVariable, 0, false));
      }
      return {ComplexScale(ComplexDivide(sum, point_.A), e.value), true};
    }
    case ElementKind::Resistor:
    case ElementKind::VoltageAmplifier:
    case ElementKind::Transconductor:
    case ElementKind::Capacitor: {
      // Resistors and amplifiers are stamped as 1/value: dLn(1/x) = -dLn(x).
      const bool inverse = e.kind == ElementKind::Resistor || e.kind == ElementKind::VoltageAmplifier;
      const Extended x = inverse ? -1 / static_cast<Extended>(e.value) : e.value;
      const Complex sum = PhaseSum(e);
      return {ComplexScale(ComplexDivide(ComplexDivide(sum, point_.D), point_.A), x), true};
    }
  }
  return {{0, 0}, false};
}

void DeviationAnalysis::Evaluate(const FrequencyPoint& point, bool listOnly) {
  SetPoint(point);
  const bool statistical = parameters_.kind == DeviationKind::Statistic;
  const bool discount =
      stages_.Has(Stage::Sensitivities) && parameters_.discount == GainDiscount::On;
  Extended sumRe = 0, sumIm = 0;
  std::array<Extended, kGroups> groupRe{}, groupIm{};
  std::array<bool, kGroups> groupUsed{};
  SensitivityListing* listing = listOnly ? listing_ : nullptr;
  if (listing != nullptr) *listing = SensitivityListing{point.frequency, {}, {}, 0, 0};

  for (int n = 1; n <= circuit_.elementCount; ++n) {
    Element& e = circuit_.elements[static_cast<std::size_t>(n)];
    if (!e.selected) continue;
    const ElementSensitivity s = Sensitivity(n);
    Extended re = s.value.re;
    const Extended im = s.value.im;
    if (listOnly) {
      const int width = 18 - static_cast<int>(e.name.size());
      log_.WriteMessage(e.name + ":" + RealText(static_cast<double>(re), width, 6) + " " +
                        RealText(static_cast<double>(im), 9, 6) + "j");
      e.sensitivityValue = static_cast<double>(re);
      if (listing != nullptr)
        listing->elements.push_back({e.name, e.group, static_cast<double>(re), static_cast<double>(im)});
    }
    if (discount && s.defined) {
      // The stored value is an 8-byte real: rounding Re S the same way first makes the
      // discounted sensitivity exactly 0 at the frequency it was stored at.
      re = static_cast<Extended>(static_cast<double>(re)) - e.sensitivityValue;
    }
    if (!statistical) {
      sumRe += re;
      sumIm += im;
    } else if (e.group >= 'a' && e.group <= 'z') {
      const int g = e.group - 'a';
      groupRe[g] += re;
      groupIm[g] += im;
      groupUsed[g] = true;
    } else {
      sumRe += re * re;
      sumIm += im * im;
    }
  }

  if (statistical) {
    for (int g = 0; g < kGroups; ++g) {
      if (!groupUsed[g]) continue;
      sumRe += groupRe[g] * groupRe[g];
      sumIm += groupIm[g] * groupIm[g];
      if (listOnly) {
        log_.WriteMessage(std::string("Group ") + static_cast<char>('a' + g) + ":  " +
                          RealText(static_cast<double>(groupRe[g]), 9, 6) + " " +
                          RealText(static_cast<double>(groupIm[g]), 9, 6) + "j");
      }
      if (listing != nullptr) {
        const char letter = static_cast<char>('a' + g);
        listing->groups.push_back({std::string(1, letter), letter, static_cast<double>(groupRe[g]),
                                   static_cast<double>(groupIm[g])});
      }
    }
    sumRe = std::sqrt(sumRe);
    sumIm = std::sqrt(sumIm);
  }

  const Extended devGain = kDecibelsPerNeper * sumRe;
  const Extended devPhase = kDegreesPerRadian * sumIm;
  if (listOnly) {
    const Extended v = parameters_.variability;
    log_.WriteMessage("Deviation: " + RealText(static_cast<double>(v * devGain), 9, 6) + " dB, " +
                      RealText(static_cast<double>(v * devPhase), 9, 6) + " deg");
    if (listing != nullptr) {
      listing->deviationGain = static_cast<double>(v * devGain);
      listing->deviationPhase = static_cast<double>(v * devPhase);
    }
  } else if (point.index >= 0 && point.index < static_cast<int>(devG_.size()) &&
             point.index < static_cast<int>(devP_.size())) {
    devG_[static_cast<std::size_t>(point.index)] = static_cast<double>(devGain);
    devP_[static_cast<std::size_t>(point.index)] = static_cast<double>(devPhase);
  }
}

}  // namespace zolk
