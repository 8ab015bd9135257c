// Sensitivities of the frequency response to the selected element values, and the
// statistical or deterministic deviation bands they give. By the adjoint-network method
// the sensitivity dLnT/dLn(x) of an element is a sum over the clock phases of products
// of a normal-network and an adjoint-network branch voltage, both read from the partial
// numerators of the analysis at the frequency point.
#pragma once
#include <string>
#include <vector>

#include "analysis/analysis_results.h"
#include "analysis/network_function.h"
#include "circuit/circuit_model.h"
#include "common/choices.h"
#include "common/message_sink.h"
#include "common/stages.h"
#include "responses/frequency_point.h"
#include "responses/point_evaluator.h"

namespace zolk {

// Whether an [s] listing has stored each selected element's sensitivityValue is the
// program's Stage::Sensitivities.
struct SensitivityState {
  char currentGroupLetter = '*';  // given to elements selected in the selection area
};

// A group letter the deviation analysis knows: '*' (uncorrelated) or 'a'..'z'.
inline bool IsGroupLetter(char c) { return c == '*' || (c >= 'a' && c <= 'z'); }

struct DeviationParameters {
  DeviationKind kind = DeviationKind::Statistic;     // "Deviation"
  GainDiscount discount = GainDiscount::Off;         // "Gain discount"
  Extended variability = 0.05;                       // "Variability": scales the listing
  PhaseRange phases;  // output phases i and input phases j of the numerator
};

// The sensitivity of one element at the point: Re is dLn|T|/dLn(x), Im the phase part
// in radians. `defined` is false where D or A is exactly zero (then both are 0).
struct ElementSensitivity {
  Complex value;
  bool defined = true;
};

// What an [s] listing showed, kept for the export: one row per selected element (its
// undiscounted sensitivity), one per correlated group used, and the deviation.
struct SensitivityRow {
  std::string name;  // the element, or the group letter
  char group = '*';
  double re = 0;     // dLn|T|/dLn(x)
  double im = 0;     // the phase part, in radians
};
struct SensitivityListing {
  double frequency = 0;  // of the point listed, in the unit of the sweep
  std::vector<SensitivityRow> elements, groups;
  double deviationGain = 0, deviationPhase = 0;  // V·DevGain (dB), V·DevPhase (degrees)
};

// The deviation step of one curve: built for one plot (or one [s] listing) with the
// parameters of that moment; Evaluate runs at every computed point.
class DeviationAnalysis : public DeviationStep {
public:
  // devG and devP are the curve arrays (601 points each). `stages` is read at every
  // point: a listing clears Stage::Sensitivities before it runs, and the discount needs
  // sensitivities stored.
  DeviationAnalysis(const DeviationParameters& parameters, Circuit& circuit,
                    const AnalysisResults& results, std::vector<double>& devG,
                    std::vector<double>& devP, const Stages& stages, MessageSink& log);

  // Plot mode: DevG[i] and DevP[i] for a variability of 1. List-only mode: one line per
  // selected element (its sensitivityValue stored), one per group used, the deviation.
  void Evaluate(const FrequencyPoint& point, bool listOnly) override;

  // List-only evaluations also fill `listing` (nullptr: only the log).
  void RecordListing(SensitivityListing* listing) { listing_ = listing; }

  // The sensitivity of element e (1-based) at the point last set by Evaluate or
  // SetPoint, before any discount.
  ElementSensitivity Sensitivity(int e);
  void SetPoint(const FrequencyPoint& point);

  // Horner passes since construction: at most one per record and point.
  std::int64_t HornerPasses() const { return values_.HornerPasses(); }

private:
  // Σ over the input phases j of the normal-network voltage of `node` in phase k, and
  // Σ over the output phases i of the adjoint-network voltage of its row in phase k;
  // charge == true keeps only charge-equation rows (the W° of a capacitor).
  Complex NodeV(int k, int node);
  Complex NodeW(int k, int node, bool charge);
  Complex BranchV(int k, int m, int n);
  Complex BranchW(int k, int m, int n, bool charge);
  Complex PhaseSum(const Element& element);

  DeviationParameters parameters_;
  Circuit& circuit_;
  std::vector<double>& devG_;
  std::vector<double>& devP_;
  const Stages& stages_;
  MessageSink& log_;
  PointEvaluator values_;
  FrequencyPoint point_;
  SensitivityListing* listing_ = nullptr;
};

}  // namespace zolk
