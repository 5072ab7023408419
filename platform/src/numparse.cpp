/*
 * Parses numbers strictly and independently of the locale: the whole text must be one number in
 * range, and the output is left untouched on failure. The QString overloads convert to std::string
 * and share the same two templates.
 */
#include "platform/numparse.h"

#include <charconv>
#include <cmath>

namespace NumParse {
namespace {

template <class T>
bool ParseIntegral(std::string_view s, T& v, int base) {
  if (s.empty()) return false;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if constexpr (std::is_unsigned_v<T>) {
    if (*first == '-') return false;  // from_chars would refuse it too; be explicit
  }
  // from_chars does not accept a leading plus, so it is skipped here. The check after it refuses a
  // lone "+" and keeps "+-5" from being read as -5.
  if (*first == '+') {
    ++first;
    if (first == last || *first == '-') return false;
  }
  T out{};
  auto r = std::from_chars(first, last, out, base);
  // The end check refuses trailing characters and a base prefix: "0x1F" in base 16 stops after the
  // 0 and fails. Leading blanks fail too.
  if (r.ec != std::errc() || r.ptr != last) return false;
  v = out;
  return true;
}

template <class T>
bool ParseFloating(std::string_view s, T& v) {
  if (s.empty()) return false;
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (*first == '+') ++first;
  T out{};
  auto r = std::from_chars(first, last, out, std::chars_format::general);
  // from_chars accepts "inf" and "nan", so they must be refused separately.
  if (r.ec != std::errc() || r.ptr != last || !std::isfinite(out)) return false;
  v = out;
  return true;
}

}  // namespace

bool ParseInt32(std::string_view s, int32_t& v, int base) { return ParseIntegral(s, v, base); }
bool ParseUInt32(std::string_view s, uint32_t& v, int base) { return ParseIntegral(s, v, base); }
bool ParseInt64(std::string_view s, int64_t& v, int base) { return ParseIntegral(s, v, base); }
bool ParseUInt64(std::string_view s, uint64_t& v, int base) { return ParseIntegral(s, v, base); }
bool ParseFloat(std::string_view s, float& v) { return ParseFloating(s, v); }
bool ParseDouble(std::string_view s, double& v) { return ParseFloating(s, v); }

bool ParseInt32(const QString& s, int32_t& v, int base) { return ParseInt32(s.toStdString(), v, base); }
bool ParseUInt32(const QString& s, uint32_t& v, int base) { return ParseUInt32(s.toStdString(), v, base); }
bool ParseFloat(const QString& s, float& v) { return ParseFloat(s.toStdString(), v); }
bool ParseDouble(const QString& s, double& v) { return ParseDouble(s.toStdString(), v); }

}  // namespace NumParse
