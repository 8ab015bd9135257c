// The stages of results the program keeps (netlist, analysis, poles, zeros, the two
// responses, stored sensitivities) and which of them are valid: one set, owned by the
// program and handed to the computations that complete or consult a stage.
#pragma once
#include <initializer_list>

namespace zolk {

enum class Stage { Netlist, Analysis, Poles, Zeros, FrequencyResponse, Transient, Sensitivities };

class Stages {
public:
  Stages() = default;
  Stages(std::initializer_list<Stage> stages) {
    for (Stage stage : stages) Set(stage);
  }
  static Stages All() {
    return {Stage::Netlist,           Stage::Analysis,  Stage::Poles,        Stage::Zeros,
            Stage::FrequencyResponse, Stage::Transient, Stage::Sensitivities};
  }
  bool Has(Stage stage) const { return (bits_ >> Bit(stage)) & 1u; }
  void Set(Stage stage, bool valid = true) {
    bits_ = valid ? bits_ | (1u << Bit(stage)) : bits_ & ~(1u << Bit(stage));
  }
  void Clear(Stage stage) { Set(stage, false); }
  Stages operator|(Stages other) const { return FromBits(bits_ | other.bits_); }
  Stages operator-(Stages other) const { return FromBits(bits_ & ~other.bits_); }
  bool operator==(const Stages&) const = default;

private:
  static unsigned Bit(Stage stage) { return static_cast<unsigned>(stage); }
  static Stages FromBits(unsigned bits) {
    Stages s;
    s.bits_ = bits;
    return s;
  }
  unsigned bits_ = 0;
};

}  // namespace zolk
