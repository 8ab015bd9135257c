/*
 * Turns one change into the set of stage flags to clear. A static table lists what each stage
 * needs directly; DependsOn searches it recursively, and Invalidate clears the changed stage and
 * those that reach it.
 */
#include "shell/validity.h"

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

// The stages lead the enum in the order of Stage.
static_assert(static_cast<int>(Dependency::Netlist) == static_cast<int>(Stage::Netlist));
static_assert(static_cast<int>(Dependency::Sensitivities) ==
              static_cast<int>(Stage::Sensitivities));

// Parameter groups follow Sensitivities in the enum and have no flag, so they pass through without
// effect.
void Clear(Program& p, Dependency d) {
  if (d <= Dependency::Sensitivities) p.stages.Clear(static_cast<Stage>(d));
}

}  // namespace

// Transient depends on Netlist through Analysis. The recursion ends because the table has no
// cycle; a new rule must not create one.
bool DependsOn(Dependency stage, Dependency on) {
  for (const StageRule& rule : Rules()) {
    if (rule.stage != stage) continue;
    for (Dependency need : rule.needs)
      if (need == on || DependsOn(need, on)) return true;
  }
  return false;
}

// Sampling, for example, clears FrequencyResponse and Transient but leaves Analysis and Poles set.
void Invalidate(Program& p, Dependency changed) {
  Clear(p, changed);
  for (const StageRule& rule : Rules())
    if (DependsOn(rule.stage, changed)) Clear(p, rule.stage);
}

}  // namespace zolk
