// The choice fields of the forms as enums, each with one table of its options: the
// option number the field stores and the label it shows. The forms build their option
// boxes from these tables; computations, reports and the batch reader use the enums.
#pragma once
#include <array>
#include <string>

namespace zolk {

struct ChoiceOption {
  int number;         // 1-based, as the field stores it
  const char* label;  // the text of the option box
};

enum class FrequencyScale : int { Log = 1, Linear = 2 };
enum class FrequencyUnit : int { RadPerSecond = 1, Hertz = 2 };
enum class SamplingMode : int { SampleHold = 1, Impulse = 2, None = 3 };
enum class NumeratorType : int { Partial = 1, Global = 2 };
enum class Network : int { Normal = 1, Adjoint = 2 };
enum class TransientInput : int { Step = 1, Impulse = 2, Sine = 3, Noise = 4, File = 5 };
enum class YesNo : int { Yes = 1, No = 2 };
enum class DeviationKind : int { Statistic = 1, Deterministic = 2 };
enum class GainDiscount : int { On = 1, Off = 2 };
enum class MosfetCapacitances : int { Fixed = 1, ProportionalToGm = 2 };
enum class MosfetConductance : int { AsRead = 1, ProportionalToGm = 2 };

inline constexpr std::array<ChoiceOption, 2> kScaleOptions{{{1, "log"}, {2, "linear"}}};
inline constexpr std::array<ChoiceOption, 2> kUnitOptions{{{1, "rad/s"}, {2, "Hertz"}}};
inline constexpr std::array<ChoiceOption, 3> kSamplingModeOptions{
    {{1, "sample/hold"}, {2, "impulse"}, {3, "none"}}};
inline constexpr std::array<ChoiceOption, 2> kNumeratorTypeOptions{
    {{1, "Partial"}, {2, "Global"}}};
inline constexpr std::array<ChoiceOption, 2> kNetworkOptions{{{1, "normal"}, {2, "adjoint"}}};
inline constexpr std::array<ChoiceOption, 5> kTransientInputOptions{
    {{1, "step"}, {2, "impul"}, {3, "sin"}, {4, "noise"}, {5, "file"}}};
inline constexpr std::array<ChoiceOption, 2> kYesNoOptions{{{1, "yes"}, {2, "no"}}};
inline constexpr std::array<ChoiceOption, 2> kDeviationOptions{
    {{1, "statistic"}, {2, "deterministic"}}};
inline constexpr std::array<ChoiceOption, 2> kGainDiscountOptions{{{1, "\"s\""}, {2, "0"}}};
inline constexpr std::array<ChoiceOption, 2> kMosfetCapacitanceOptions{
    {{1, "1,0"}, {2, "proportional to Gm"}}};
inline constexpr std::array<ChoiceOption, 2> kMosfetConductanceOptions{
    {{1, "as read"}, {2, "proportional to Gm"}}};

// The label of option `number` in a table; empty when the number is not an option
// (batch files write selections without limits).
template <std::size_t n>
std::string ChoiceLabel(const std::array<ChoiceOption, n>& table, int number) {
  for (const ChoiceOption& o : table)
    if (o.number == number) return o.label;
  return "";
}

// The unit text of read-outs and tables: "rd/s" or "Hz".
inline const char* UnitText(FrequencyUnit unit) {
  return unit == FrequencyUnit::Hertz ? "Hz" : "rd/s";
}

}  // namespace zolk
