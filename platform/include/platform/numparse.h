// Number parsing in the C locale with range checks: a number that does not fit
// its type is refused, never wrapped. Leading and trailing blanks are not accepted.
#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

namespace NumParse {

bool ParseInt32(std::string_view s, int32_t& v, int base = 10);
bool ParseUInt32(std::string_view s, uint32_t& v, int base = 10);
bool ParseInt64(std::string_view s, int64_t& v, int base = 10);
bool ParseUInt64(std::string_view s, uint64_t& v, int base = 10);
// Finite values only; a value that overflows the type is refused.
bool ParseFloat(std::string_view s, float& v);
bool ParseDouble(std::string_view s, double& v);

bool ParseInt32(const QString& s, int32_t& v, int base = 10);
bool ParseUInt32(const QString& s, uint32_t& v, int base = 10);
bool ParseFloat(const QString& s, float& v);
bool ParseDouble(const QString& s, double& v);

// Literals and C strings go the std::string_view way.
inline bool ParseInt32(const char* s, int32_t& v, int base = 10) { return ParseInt32(std::string_view(s), v, base); }
inline bool ParseUInt32(const char* s, uint32_t& v, int base = 10) { return ParseUInt32(std::string_view(s), v, base); }
inline bool ParseFloat(const char* s, float& v) { return ParseFloat(std::string_view(s), v); }
inline bool ParseDouble(const char* s, double& v) { return ParseDouble(std::string_view(s), v); }

}  // namespace NumParse
