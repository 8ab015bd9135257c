#include "analysis/sample_scale.h"

namespace zolk {

bool Representable(const SampleRange& range, int exponent) {
  const Extended factor = ScaleFactor(exponent);
  if (range.high == 0) return true;
  // Exactly as the samples are stored: the largest part becomes infinite or it does not.
  if (std::isinf(static_cast<double>(range.high * factor))) return false;
  return range.low * factor >= std::numeric_limits<double>::min();
}

std::optional<int> FittingExponent(const SampleRange& range, int preferred, int margin) {
  if (range.high == 0) return 0;
  const int lowest = std::numeric_limits<double>::min_exponent - 1;  // -1022
  const int highest = std::numeric_limits<double>::max_exponent - 1;  // 1023
  // The scaled range [low, high]·2^-e must lie in [2^(lowest + margin), 2^(highest - margin)].
  const int least = BinaryExponent(range.high) - highest + margin;
  const int most = BinaryExponent(range.low) - lowest - margin;
  if (least > most) return std::nullopt;
  return std::clamp(preferred, least, most);
}

int StorageMargin(Extended radius, int points) {
  const Extended radiusOrders = std::fabs(std::log2(radius)) * (points - 1);
  return 128 + static_cast<int>(std::ceil(radiusOrders));
}

}  // namespace zolk
