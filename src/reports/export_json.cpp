/*
 * Builds one JSON object by plain text concatenation, in a fixed key order. Reals pass through
 * JsonNumber, so a value that is not finite becomes null, and strings through JsonString, which
 * adds the quotes and escapes. Three small helpers turn coefficient, root and text lists into
 * arrays. Commas and braces are written by hand, so a key added or moved must keep the last entry
 * free of a trailing comma.
 */
#include "reports/export_json.h"

#include <algorithm>

#include "common/choices.h"
#include "reports/export_number.h"

namespace zolk {

namespace {

template <class Values>
std::string NumberArray(const Values& values, int count) {
  // The count is not checked against the container, so the caller must keep it within bounds; 0 or
  // less gives "[]".
  std::string text = "[";
  for (int k = 0; k < count; ++k) {
    if (k > 0) text += ", ";
    text += JsonNumber(values[static_cast<std::size_t>(k)]);
  }
  return text + "]";
}

std::string RootArray(const std::optional<std::vector<RootValue>>& roots) {
  // Roots not computed give null, while a computed but empty list gives "[]", so a reader can tell
  // the two apart.
  if (!roots) return "null";
  std::string text = "[";
  for (std::size_t k = 0; k < roots->size(); ++k) {
    if (k > 0) text += ", ";
    text += "[" + JsonNumber((*roots)[k].re) + ", " + JsonNumber((*roots)[k].im) + "]";
  }
  return text + "]";
}

std::string StringArray(const std::vector<std::string>& texts) {
  std::string text = "[";
  for (std::size_t k = 0; k < texts.size(); ++k) text += (k > 0 ? ", " : "") + JsonString(texts[k]);
  return text + "]";
}

}  // namespace

std::string FunctionJsonText(const FunctionExport& f) {
  const NetworkFunction& n = f.function;
  const Polynomial& d = n.denominator;
  // A degree of 3 asks for 4 coefficients; if only 3 are stored, 3 are written, and nothing is
  // read past the end.
  const int denominatorTerms =
      std::min(static_cast<int>(d.degree) + 1, static_cast<int>(d.coefficients.size()));
  std::string text = "{\n";
  text += "  \"circuit\": " + JsonString(f.circuit) + ",\n";
  text += "  \"phases\": " + std::to_string(n.phaseCount) + ",\n";
  text += "  \"sampling_frequency_hz\": " + JsonNumber(f.samplingFrequency) + ",\n";
  text += "  \"sampling_mode\": " +
          JsonString(ChoiceLabel(kSamplingModeOptions, static_cast<int>(n.samplingMode))) + ",\n";
  text += "  \"numerator\": {\"label\": " + JsonString(f.numeratorLabel) +
          ", \"variable\": \"z^(1/" + std::to_string(n.phaseCount) + ")\", \"coefficients\": " +
          NumberArray(n.numerator.g, n.numerator.degree + 1) + "},\n";
  text += "  \"denominator\": {\"variable\": \"z\", \"coefficients\": " +
          NumberArray(d.coefficients, denominatorTerms) + "},\n";
  text += "  \"poles\": " + RootArray(f.poles) + ",\n";
  text += "  \"zeros\": " + RootArray(f.zeros) + ",\n";
  text += "  \"condition_number\": " + JsonNumber(f.conditionNumber) + ",\n";
  text += "  \"cleaning_warnings\": " + StringArray(f.cleaningWarnings) + "\n";
  return text + "}\n";
}

}  // namespace zolk
