// One rule for what a change makes stale. Results form a chain of stages (netlist ->
// analysis -> roots, frequency response, transient, stored sensitivities); each stage
// depends on earlier stages and on some groups of parameters. A change clears every
// stage that depends on it, directly or through another stage, and nothing else.
#pragma once
#include <initializer_list>
#include <ostream>

namespace zolk {

struct Program;

enum class Dependency {
  // Stages: each has a validity flag (the table in validity.cpp names it).
  Netlist,            // netlistRead
  Analysis,           // analysisMade
  Poles,              // polesComputed
  Zeros,              // zerosComputed
  FrequencyResponse,  // frequencyResponseValid
  Transient,          // transientValid
  Sensitivities,      // sensitivitiesStored
  // Parameter groups: no flag of their own.
  NumeratorChoice,       // the numerator form
  RootParameters,        // the root finder's fields
  FrequencyParameters,   // the sweep and the deviation kind
  TransientParameters,   // the transient form
  Sampling,              // "Sampling mode" and "Sampling frequency (Hz)": both responses
};

// A set of stages, for reading or setting all the validity flags at once.
class StageSet {
public:
  StageSet() = default;
  StageSet(std::initializer_list<Dependency> stages);
  static StageSet All();
  bool Has(Dependency stage) const { return (bits_ >> static_cast<unsigned>(stage)) & 1u; }
  StageSet operator|(StageSet other) const { return FromBits(bits_ | other.bits_); }
  StageSet operator-(StageSet other) const { return FromBits(bits_ & ~other.bits_); }
  bool operator==(const StageSet&) const = default;

private:
  static StageSet FromBits(unsigned bits);
  unsigned bits_ = 0;
};

// The stages whose flags are set, and setting exactly these.
StageSet ValidStages(const Program& program);
void SetValidStages(Program& program, StageSet stages);
// "{Netlist, Analysis}": for messages and test output.
void PrintTo(StageSet stages, std::ostream* os);

// Clears the flag of `changed` (when it is a stage) and of every stage that depends on it.
void Invalidate(Program& program, Dependency changed);

// Whether stage `stage` depends on `on`, directly or through other stages; a stage does
// not depend on itself. For tests and for commands that ask what a change reaches.
bool DependsOn(Dependency stage, Dependency on);

}  // namespace zolk
