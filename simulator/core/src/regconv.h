// Checked conversions between the register cells' floating-point and integer
// forms: no conversion here ever leaves the range of its target type.
#pragma once

#include <cmath>
#include <cstdint>

namespace RegConv {

inline constexpr double kTwo63 = 9223372036854775808.0;

// To nearest, ties to even, as the OLE conversions round.
inline double RoundHalfEven(double v) {
  const double f = std::floor(v);
  const double d = v - f;
  if (d > 0.5) return f + 1;
  if (d < 0.5) return f;
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// v rounded to nearest-even when that lies in [lo, hi]; false for NaN,
// infinities and results outside.
inline bool RoundInRange(double v, double lo, double hi, int64_t& out) {
  if (!std::isfinite(v)) return false;
  const double r = RoundHalfEven(v);
  if (r < lo || r > hi) return false;
  out = static_cast<int64_t>(r);
  return true;
}

// v truncated toward zero and held to [lo, hi]; NaN gives 0.
inline int64_t TruncSaturate(double v, int64_t lo, int64_t hi) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(lo)) return lo;
  if (v >= static_cast<double>(hi)) return hi;
  return static_cast<int64_t>(std::trunc(v));
}

// Whether v is a finite value whose integer part fits 64 signed bits.
inline bool FitsInt64(double v) { return std::isfinite(v) && v >= -kTwo63 && v < kTwo63; }

}  // namespace RegConv
