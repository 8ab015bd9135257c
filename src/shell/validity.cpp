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

// Each stage and the member that holds its flag, in the order of the enum.
struct StageFlag {
  Dependency stage;
  const char* name;
  bool& (*flag)(Program&);
};

const StageFlag kStageFlags[] = {
    {Dependency::Netlist, "Netlist", [](Program& p) -> bool& { return p.netlistRead; }},
    {Dependency::Analysis, "Analysis", [](Program& p) -> bool& { return p.analysisMade; }},
    {Dependency::Poles, "Poles", [](Program& p) -> bool& { return p.roots.polesComputed; }},
    {Dependency::Zeros, "Zeros", [](Program& p) -> bool& { return p.roots.zerosComputed; }},
    {Dependency::FrequencyResponse, "FrequencyResponse",
     [](Program& p) -> bool& { return p.frequency.frequencyResponseValid; }},
    {Dependency::Transient, "Transient",
     [](Program& p) -> bool& { return p.transient.transientValid; }},
    {Dependency::Sensitivities, "Sensitivities",
     [](Program& p) -> bool& { return p.sensitivity.sensitivitiesStored; }},
};

bool* Flag(Program& p, Dependency d) {
  for (const StageFlag& s : kStageFlags)
    if (s.stage == d) return &s.flag(p);
  return nullptr;  // a parameter group
}

}  // namespace

StageSet::StageSet(std::initializer_list<Dependency> stages) {
  for (Dependency stage : stages) bits_ |= 1u << static_cast<unsigned>(stage);
}

StageSet StageSet::FromBits(unsigned bits) {
  StageSet set;
  set.bits_ = bits;
  return set;
}

StageSet StageSet::All() {
  StageSet set;
  for (const StageFlag& s : kStageFlags) set = set | StageSet{s.stage};
  return set;
}

StageSet ValidStages(const Program& program) {
  Program& p = const_cast<Program&>(program);  // the table's accessors serve both ways
  StageSet set;
  for (const StageFlag& s : kStageFlags)
    if (s.flag(p)) set = set | StageSet{s.stage};
  return set;
}

void SetValidStages(Program& p, StageSet stages) {
  for (const StageFlag& s : kStageFlags) s.flag(p) = stages.Has(s.stage);
}

void PrintTo(StageSet stages, std::ostream* os) {
  const char* separator = "";
  *os << "{";
  for (const StageFlag& s : kStageFlags) {
    if (!stages.Has(s.stage)) continue;
    *os << separator << s.name;
    separator = ", ";
  }
  *os << "}";
}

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
