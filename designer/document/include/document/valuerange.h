// The values a property's setter accepts, named once for the setter and for
// loading. A project file may hold anything; what a widget draws or sizes from
// is held to its setter's range when it is read, so that a file can never give
// the designer a value its own editor would not.
#pragma once

#include <algorithm>
#include <cstdint>

template <class T>
struct ValueRange {
  T lo;
  T hi;

  // Inside the range, bounds included; never a NaN.
  constexpr bool Holds(T v) const { return v >= lo && v <= hi; }
  // The value when the range holds it, else `fallback`: what a setter that
  // refuses leaves (the widget's default while it loads).
  constexpr T Or(T v, T fallback) const { return Holds(v) ? v : fallback; }
  // The nearest value of the range: what a setter that clamps stores.
  constexpr T Clamp(T v) const { return std::clamp(v, lo, hi); }
};
