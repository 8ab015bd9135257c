#include "shell/validity.h"

#include <initializer_list>
#include <vector>

#include "shell/program.h"

namespace zolk {

namespace {

struct StageRule {
  Dependency stage;
  std::vector<Dependency> needs;
};

// What each stage is computed from.
const std::vector<StageRule>& Rules() {
  using D = Dependency;
  static const std::vector<StageRule> rules = {
      {D::Analysis, {D::Netlist}},
      {D::Poles, {D::Analysis, D::RootParameters}},
      {D::Zeros, {D::Analysis, D::RootParameters, D::NumeratorChoice}},
      {D::FrequencyResponse,
       {D::Analysis, D::NumeratorChoice, D::FrequencyParameters, D::Sampling}},
      {D::Transient, {D::Analysis, D::NumeratorChoice, D::TransientParameters, D::Sampling}},
      {D::Sensitivities, {D::Analysis}},
  };
  return rules;
}

bool* Flag(Program& p, Dependency d) {
  switch (d) {
    case Dependency::Netlist: return &p.netlistRead;
    case Dependency::Analysis: return &p.analysisMade;
    case Dependency::Poles: return &p.roots.polesComputed;
    case Dependency::Zeros: return &p.roots.zerosComputed;
    case Dependency::FrequencyResponse: return &p.frequency.frequencyResponseValid;
    case Dependency::Transient: return &p.transient.transientValid;
    case Dependency::Sensitivities: return &p.sensitivity.sensitivitiesStored;
    default: return nullptr;
  }
}

}  // namespace

bool DependsOn(Dependency stage, Dependency on) {
  for (const StageRule& rule : Rules()) {
    if (rule.stage != stage) continue;
    for (Dependency need : rule.needs)
      if (need == on || DependsOn(need, on)) return true;
  }
  return false;
}

void Invalidate(Program& p, Dependency changed) {
  if (bool* flag = Flag(p, changed)) *flag = false;
  for (const StageRule& rule : Rules())
    if (DependsOn(rule.stage, changed)) *Flag(p, rule.stage) = false;
}

}  // namespace zolk
