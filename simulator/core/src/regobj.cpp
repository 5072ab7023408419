/*
 * Implements a single register: its flags, value and limits, and the conversions between the
 * callers' types and the stored one. Load decodes a record. The setters check access, type and
 * limits, store the value and finish in Changed, which marks the register and may notify the
 * communication side. Adding, copying and parsing text are built on the getters and setters, so
 * they keep the same rules. The type decides which cell member is valid: i for signed, u for
 * unsigned and f for REG_R32.
 */
#include "simcore/regobj.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "regconv.h"
#include "simcore/commmgr.h"
#include "simcore/loadlimits.h"
#include "simcore/regenv.h"

namespace {

// These equal FLT_EPSILON and DBL_EPSILON. They are used as absolute distances and are not scaled
// by the size of the value.
constexpr float kFloatTolerance = 1.1920929e-7f;
constexpr double kDoubleTolerance = 2.220446049250313e-16;

bool IsSigned(int type) { return type == REG_S8 || type == REG_S16 || type == REG_S32; }
bool IsUnsigned(int type) { return type == REG_U8 || type == REG_U16 || type == REG_U32; }
bool IsInteger(int type) { return IsSigned(type) || IsUnsigned(type); }
bool IsNumeric(int type) { return IsInteger(type) || type == REG_R32; }

// The low bits of v that the type keeps, sign- or zero-extended.
int64_t CutToType(int type, int64_t v) {
  // For example, 300 as REG_U8 becomes 44 and 200 as REG_S8 becomes -56.
  switch (type) {
    case REG_S8: return static_cast<int8_t>(v);
    case REG_U8: return static_cast<uint8_t>(v);
    case REG_S16: return static_cast<int16_t>(v);
    case REG_U16: return static_cast<uint16_t>(v);
    case REG_S32: return static_cast<int32_t>(v);
    default: return static_cast<uint32_t>(v);
  }
}

// Narrow types ignore the upper bits of the slot: 0xFFFE gives -2 for REG_S16 and 65534 for
// REG_U16.
void CellFromSlot(int type, uint32_t slot, RegCell& cell) {
  switch (type) {
    case REG_S8: cell.i = static_cast<int8_t>(slot & 0xFF); break;
    case REG_U8: cell.u = slot & 0xFF; break;
    case REG_S16: cell.i = static_cast<int16_t>(slot & 0xFFFF); break;
    case REG_U16: cell.u = slot & 0xFFFF; break;
    default: cell.u = slot; break;  // 32-bit values and IEEE singles keep their bits
  }
}

// For integer types only: 64 bits hold both the signed and the unsigned 32-bit range, so
// comparisons stay exact. A REG_R32 cell would yield its raw bits, 1065353216 for 1.0.
int64_t CellAsInt64(int type, const RegCell& c) { return IsSigned(type) ? c.i : static_cast<int64_t>(c.u); }

double CellAsDouble(int type, const RegCell& c) {
  if (IsSigned(type)) return c.i;
  if (IsUnsigned(type)) return c.u;
  return c.f;
}

// Copies text into buffer[0 .. size - 1] with its NUL; the characters written.
int PutText(const char* text, size_t n, char* buffer, int size) {
  // Needs size of at least 1, since 0 would turn into a huge count; the callers check this. Longer
  // text is cut: "12345" in a buffer of 4 becomes "123" and returns 3.
  const size_t w = std::min(n, static_cast<size_t>(size - 1));
  std::memcpy(buffer, text, w);
  buffer[w] = 0;
  return static_cast<int>(w);
}

const char* SkipBlanks(const char* s) {
  while (*s && std::isspace(static_cast<unsigned char>(*s))) ++s;
  return s;
}

}  // namespace

// Fails only when the value block of a string cannot be read. A record with an unknown type loads
// as REG_NONE, which the typed getters and setters then refuse.
bool CRegObj::Load(const CPrjBytes& main, const PRJ_REG& record, CUseBudget& textBytes) {
  CRegValue& v = m_value;
  v.address = record.addr;
  v.system = record.addr >= 0xFF00 && record.addr <= 0xFFFE;
  v.readable = (record.flags & kPrjRegAlways) != 0;
  v.writable = (record.flags & kPrjRegWritable) != 0;
  v.notify = (record.flags & kPrjRegNotify) != 0;
  v.changed = 0;
  const int type = record.flags & kPrjRegTypeMask;
  v.type = type >= REG_S8 && type <= REG_STR ? type : REG_NONE;
  v.value = v.minimum = v.maximum = RegCell{};
  if (v.type == REG_NONE) return true;
  if (v.type == REG_STR) {
    std::span<const uint8_t> cells;
    if (!LoadStrValueBlock(main, record.value, cells)) return false;
    const size_t capacity = cells.size();
    textBytes.Charge(1, sizeof(PRJ_STR_VALUE) + capacity);
    v.text = std::make_unique<char[]>(capacity);  // zeroed
    // The search leaves out the last cell, so the copy always ends in a NUL: 8 cells without one
    // give 7 characters. This relies on a capacity of at least 1.
    const auto nul = std::find(cells.begin(), cells.begin() + (capacity - 1), 0);
    std::copy(cells.begin(), nul, v.text.get());
    // For strings maximum.i holds the buffer size including the NUL; SetString, GetStrCapacity and
    // FormatMax depend on it.
    v.maximum.i = static_cast<int32_t>(capacity);
    return true;
  }
  CellFromSlot(v.type, record.value, v.value);
  CellFromSlot(v.type, record.min, v.minimum);
  CellFromSlot(v.type, record.max, v.maximum);
  return true;
}

// Real limits are truncated toward zero and held to the int range: -10.7 gives -10 and 1e12 gives
// 2147483647. A type without a numeric range gives zeros together with REG_WRONG_TYPE.
int CRegObj::GetRangeInt(int* min, int* max) {
  int lo = 0, hi = 0, result = REG_OK;
  const int type = m_value.type;
  if (type == REG_R32) {
    lo = static_cast<int>(RegConv::TruncSaturate(m_value.minimum.f, INT32_MIN, INT32_MAX));
    hi = static_cast<int>(RegConv::TruncSaturate(m_value.maximum.f, INT32_MIN, INT32_MAX));
  } else if (IsInteger(type)) {
    lo = static_cast<int>(CellAsInt64(type, m_value.minimum));
    hi = static_cast<int>(CellAsInt64(type, m_value.maximum));
  } else {
    result = REG_WRONG_TYPE;
  }
  if (min) *min = lo;
  if (max) *max = hi;
  return result;
}

int CRegObj::GetRangeUInt(unsigned* min, unsigned* max) {
  unsigned lo = 0, hi = 0;
  int result = REG_OK;
  const int type = m_value.type;
  if (type == REG_R32) {
    // Negative real limits are held at 0, so -5.0 reads as 0.
    lo = static_cast<unsigned>(RegConv::TruncSaturate(m_value.minimum.f, 0, UINT32_MAX));
    hi = static_cast<unsigned>(RegConv::TruncSaturate(m_value.maximum.f, 0, UINT32_MAX));
  } else if (IsInteger(type)) {
    lo = static_cast<unsigned>(CellAsInt64(type, m_value.minimum));
    hi = static_cast<unsigned>(CellAsInt64(type, m_value.maximum));
  } else {
    result = REG_WRONG_TYPE;
  }
  if (min) *min = lo;
  if (max) *max = hi;
  return result;
}

int CRegObj::GetRangeFloat(float* min, float* max) {
  double lo, hi;
  // GetRangeDouble fills both locals even for a wrong type, so they can be passed on without
  // checking r first.
  const int r = GetRangeDouble(&lo, &hi);
  if (min) *min = static_cast<float>(lo);
  if (max) *max = static_cast<float>(hi);
  return r;
}

int CRegObj::GetRangeDouble(double* min, double* max) {
  const int type = m_value.type;
  const bool numeric = IsNumeric(type);
  if (min) *min = numeric ? CellAsDouble(type, m_value.minimum) : 0;
  if (max) *max = numeric ? CellAsDouble(type, m_value.maximum) : 0;
  return numeric ? REG_OK : REG_WRONG_TYPE;
}

// The capacity counts the terminating NUL, so the longest text is one character shorter.
int CRegObj::GetStrCapacity(int* capacity) {
  if (!capacity) return REG_NULL_ARG;
  if (m_value.type != REG_STR) return REG_WRONG_TYPE;
  *capacity = m_value.maximum.i;
  return REG_OK;
}

int CRegObj::GetInt(int* value) {
  if (!value) return REG_NULL_ARG;
  const int type = m_value.type;
  if (!IsNumeric(type)) return REG_WRONG_TYPE;
  if (type == REG_R32) {
    int64_t r;
    *value = RegConv::RoundInRange(m_value.value.f, INT32_MIN, INT32_MAX, r) ? static_cast<int>(r) : 0;
  } else {
    *value = static_cast<int>(CellAsInt64(type, m_value.value));
  }
  return REG_OK;
}

int CRegObj::GetUInt(unsigned* value) {
  if (!value) return REG_NULL_ARG;
  const int type = m_value.type;
  if (!IsNumeric(type)) return REG_WRONG_TYPE;
  if (type == REG_R32) {
    int64_t r;
    *value = RegConv::RoundInRange(m_value.value.f, 0, UINT32_MAX, r) ? static_cast<unsigned>(r) : 0;
  } else {
    *value = static_cast<unsigned>(CellAsInt64(type, m_value.value));
  }
  return REG_OK;
}

int CRegObj::GetFloat(float* value) {
  if (!value) return REG_NULL_ARG;
  if (!IsNumeric(m_value.type)) return REG_WRONG_TYPE;
  *value = static_cast<float>(CellAsDouble(m_value.type, m_value.value));
  return REG_OK;
}

int CRegObj::GetDouble(double* value) {
  if (!value) return REG_NULL_ARG;
  if (!IsNumeric(m_value.type)) return REG_WRONG_TYPE;
  *value = CellAsDouble(m_value.type, m_value.value);
  return REG_OK;
}

// Hands out the register's own buffer, not a copy: the pointer shows later SetString changes and
// must not outlive the register.
int CRegObj::GetString(const char** text) {
  if (!text) return REG_NULL_ARG;
  if (m_value.type != REG_STR) return REG_WRONG_TYPE;
  *text = m_value.text.get();
  return REG_OK;
}

// Call it after the value is stored, so that whoever reads the register in response sees the new
// value. The changed flag is set in any case; the message also needs the caller's notify, the
// record's notify flag and a communication manager.
void CRegObj::Changed(BOOL notify) {
  m_value.changed = 1;
  if (notify && m_value.notify && m_env && m_env->comm) m_env->comm->NotifyChange(m_value.address);
}

// Expects v already reduced to the register's type.
int CRegObj::WriteInteger(int64_t v, BOOL notify) {
  const int type = m_value.type;
  // Tested before the limits, so writing back a stored value that lies outside them reports
  // REG_UNCHANGED, not REG_OUT_OF_RANGE.
  if (v == CellAsInt64(type, m_value.value)) return REG_UNCHANGED;
  if (v < CellAsInt64(type, m_value.minimum) || v > CellAsInt64(type, m_value.maximum)) return REG_OUT_OF_RANGE;
  if (IsSigned(type))
    m_value.value.i = static_cast<int32_t>(v);
  else
    m_value.value.u = static_cast<uint32_t>(v);
  Changed(notify);
  return REG_OK;
}

int CRegObj::WriteReal(float value, float tolerance, BOOL notify) {
  const double nv = value, tol = tolerance;
  if (std::fabs(static_cast<double>(m_value.value.f) - nv) <= tol) return REG_UNCHANGED;
  const double lo = m_value.minimum.f, hi = m_value.maximum.f;
  // The second test admits a value equal to the limit, which the strict comparison refuses. With a
  // maximum of 10, writing 10 passes through it, while 10.5 fails both tests.
  const bool aboveMin = nv - tol > lo || std::fabs(nv - lo) < tol;
  const bool belowMax = hi > nv + tol || std::fabs(nv - hi) < tol;
  if (!aboveMin || !belowMax) return REG_OUT_OF_RANGE;
  m_value.value.f = value;
  Changed(notify);
  return REG_OK;
}

int CRegObj::SetInt(int value, BOOL notify) {
  if (!m_value.writable) return REG_NOT_WRITABLE;
  const int type = m_value.type;
  if (!IsNumeric(type)) return REG_WRONG_TYPE;
  if (type == REG_R32) return WriteReal(static_cast<float>(value), kFloatTolerance, notify);
  // The cut comes before the limit check, so 300 written to a REG_U8 with limits 0 to 255 is
  // stored as 44 rather than refused.
  return WriteInteger(CutToType(type, value), notify);
}

int CRegObj::SetUInt(unsigned value, BOOL notify) {
  if (!m_value.writable) return REG_NOT_WRITABLE;
  const int type = m_value.type;
  if (!IsNumeric(type)) return REG_WRONG_TYPE;
  if (type == REG_R32) return WriteReal(static_cast<float>(value), kFloatTolerance, notify);
  // The same cut applies here: 4294967295 written to a REG_S8 becomes -1 before the limits are
  // tested.
  return WriteInteger(CutToType(type, value), notify);
}

int CRegObj::SetFloat(float value, BOOL notify) {
  if (!m_value.writable) return REG_NOT_WRITABLE;
  const int type = m_value.type;
  if (!IsNumeric(type)) return REG_WRONG_TYPE;
  // Refuses NaN, infinities and magnitudes beyond 64 bits for real registers as well; the integer
  // cast further down needs this to be defined.
  if (!RegConv::FitsInt64(value)) return REG_OUT_OF_RANGE;
  if (type == REG_R32) return WriteReal(value, kFloatTolerance, notify);
  // Rounded to nearest-even when that fits the type, else truncated and cut.
  int64_t r;
  double tlo, thi;
  // These are the limits of the type, used to choose the rounding; the register's own limits are
  // checked in WriteInteger.
  switch (type) {
    case REG_S8: tlo = -128, thi = 127; break;
    case REG_U8: tlo = 0, thi = 255; break;
    case REG_S16: tlo = -32768, thi = 32767; break;
    case REG_U16: tlo = 0, thi = 65535; break;
    case REG_S32: tlo = INT32_MIN, thi = INT32_MAX; break;
    default: tlo = 0, thi = UINT32_MAX; break;
  }
  // For REG_U8, 2.5 is rounded to 2, while 300.7 does not fit, is truncated to 300 and cut to 44.
  if (!RegConv::RoundInRange(value, tlo, thi, r)) r = CutToType(type, static_cast<int64_t>(std::trunc(value)));
  return WriteInteger(r, notify);
}

int CRegObj::SetDouble(double value, BOOL notify) {
  if (!m_value.writable) return REG_NOT_WRITABLE;
  const int type = m_value.type;
  if (!IsNumeric(type)) return REG_WRONG_TYPE;
  if (!RegConv::FitsInt64(value)) return REG_OUT_OF_RANGE;
  if (type == REG_R32) {
    const float f = static_cast<float>(value);
    if (!std::isfinite(f)) return REG_OUT_OF_RANGE;
    // The tighter tolerance lets through changes that SetFloat ignores: going from 0 to 1e-8 is
    // stored here but is REG_UNCHANGED there.
    return WriteReal(f, static_cast<float>(kDoubleTolerance), notify);
  }
  // Half away from zero.
  const double shifted = value < -kDoubleTolerance ? value - 0.5 : value + 0.5;
  const double t = std::trunc(shifted);
  if (!RegConv::FitsInt64(t)) return REG_OUT_OF_RANGE;
  return WriteInteger(CutToType(type, static_cast<int64_t>(t)), notify);
}

int CRegObj::SetString(const char* text, BOOL notify) {
  if (!text) return REG_NULL_ARG;
  if (!m_value.writable) return REG_NOT_WRITABLE;
  if (m_value.type != REG_STR) return REG_WRONG_TYPE;
  const size_t capacity = static_cast<size_t>(m_value.maximum.i);
  // Text that is too long is cut without an error: with a capacity of 8, "temperature" is kept as
  // "tempera". The comparison below uses the cut length, so sending the same long text again is
  // REG_UNCHANGED.
  const size_t n = strnlen(text, capacity - 1);
  char* old = m_value.text.get();
  if (std::strlen(old) == n && std::memcmp(old, text, n) == 0) return REG_UNCHANGED;
  // Clearing the whole buffer first provides the new terminator and removes the old tail. It also
  // means text must not point into this buffer.
  std::memset(old, 0, capacity);
  std::memcpy(old, text, n);
  Changed(notify);
  return REG_OK;
}

int CRegObj::FormatCell(const RegCell& cell, char* buffer, int size, int precision) const {
  if (!buffer || size <= 0) return 0;
  buffer[0] = 0;
  const int type = m_value.type;
  if (!IsNumeric(type)) return 0;
  char text[kMaxNumberText];
  int n;
  if (type == REG_R32) {
    // A precision of -1 selects the default of 6 decimals; for integers precision is the minimum
    // number of digits instead, so 7 with precision 3 prints as "007".
    const int prec = precision == -1 ? 6 : std::clamp(precision, 0, 24);
    const auto res =
        std::to_chars(text, text + sizeof text, static_cast<double>(cell.f), std::chars_format::fixed, prec);
    // A number that does not fit the local buffer leaves the result empty instead of partly
    // written.
    n = res.ec == std::errc() ? static_cast<int>(res.ptr - text) : 0;
  } else {
    // At least one digit: "%.0u" would print nothing for 0, and for any other
    // value 0 and 1 digits read the same. Integer conversions do not depend on
    // the process locale.
    const int prec = precision == -1 ? 1 : std::clamp(precision, 1, 24);
    n = IsSigned(type) ? std::snprintf(text, sizeof text, "%.*d", prec, cell.i)
                       : std::snprintf(text, sizeof text, "%.*u", prec, cell.u);
  }
  return PutText(text, static_cast<size_t>(std::max(n, 0)), buffer, size);
}

int CRegObj::Format(char* buffer, int size, int precision) {
  if (!buffer || size <= 0) return 0;
  if (m_value.type == REG_STR) {
    buffer[0] = 0;
    const char* t = m_value.text.get();
    return PutText(t, std::strlen(t), buffer, size);
  }
  return FormatCell(m_value.value, buffer, size, precision);
}

int CRegObj::FormatMin(char* buffer, int size, int precision) {
  if (!buffer || size <= 0) return 0;
  if (m_value.type == REG_STR) {
    // Strings report their length limits instead of a value; Load leaves minimum at 0, so this
    // prints "0".
    const std::string t = std::to_string(m_value.maximum.i);
    return PutText(t.data(), t.size(), buffer, size);
  }
  return FormatCell(m_value.minimum, buffer, size, precision);
}

int CRegObj::FormatMax(char* buffer, int size, int precision) {
  if (!buffer || size <= 0) return 0;
  if (m_value.type == REG_STR) {
    // The longest text excludes the NUL, so a capacity of 8 prints as "7".
    const std::string t = std::to_string(m_value.maximum.i - 1);
    return PutText(t.data(), t.size(), buffer, size);
  }
  return FormatCell(m_value.maximum, buffer, size, precision);
}

int CRegObj::AddInt(int delta, BOOL wrap, BOOL notify) {
  int value, lo, hi;
  if (const int r = GetInt(&value); r < 0) return r;
  // The result needs no check, because GetInt has already established that the type is numeric.
  GetRangeInt(&lo, &hi);
  // Added in 64 bits, so that 2147483647 plus 1 is seen as above the limit instead of overflowing.
  int64_t sum = static_cast<int64_t>(value) + delta;
  if (sum < lo || sum > hi) {
    if (!wrap) return REG_OUT_OF_RANGE;
    // Wrapping jumps to the opposite limit and drops the excess: with limits 0 to 100, 98 plus 5
    // gives 0, not 2.
    sum = sum < lo ? hi : lo;
  }
  return SetInt(static_cast<int>(sum), notify);
}

int CRegObj::AddUInt(int delta, BOOL wrap, BOOL notify) {
  unsigned value, lo, hi;
  if (const int r = GetUInt(&value); r < 0) return r;
  GetRangeUInt(&lo, &hi);
  int64_t sum = static_cast<int64_t>(value) + delta;
  // The unsigned limits widen to 64 bits, so a negative sum compares correctly: 3 minus 5 gives
  // -2, which is below a minimum of 0 and wraps to the maximum.
  if (sum < lo || sum > hi) {
    if (!wrap) return REG_OUT_OF_RANGE;
    sum = sum < lo ? hi : lo;
  }
  return SetUInt(static_cast<unsigned>(sum), notify);
}

int CRegObj::AddFloat(float delta, BOOL wrap, BOOL notify) {
  float value, lo, hi;
  if (const int r = GetFloat(&value); r < 0) return r;
  GetRangeFloat(&lo, &hi);
  float sum = value + delta;
  // Without wrap there is no test here, and for a REG_R32 register WriteReal refuses a sum beyond
  // the limits.
  if (wrap) {
    // The tolerance keeps a sum that misses a limit only by rounding error from jumping to the
    // other end. With limits 0 to 1, 0.9 plus 0.2 does wrap to 0.
    if (lo > sum + kFloatTolerance)
      sum = hi;
    else if (hi < sum - kFloatTolerance)
      sum = lo;
  }
  return SetFloat(sum, notify);
}

int CRegObj::CopyFrom(CRegObj* source, BOOL notify) {
  if (!source) return REG_NULL_ARG;
  // Besides saving work, this keeps SetString from being handed its own buffer.
  if (source == this) return REG_UNCHANGED;
  const int type = m_value.type;
  if (type == REG_NONE) return REG_WRONG_TYPE;
  int r;
  // The destination's type picks the getter, so the source converts its value: a real 2.5 reaches
  // an integer register as 2. A string can only be copied from another string.
  if (IsUnsigned(type)) {
    unsigned v;
    r = source->GetUInt(&v);
    return r < 0 ? r : SetUInt(v, notify);
  }
  if (type == REG_R32) {
    float v;
    r = source->GetFloat(&v);
    return r < 0 ? r : SetFloat(v, notify);
  }
  if (type == REG_STR) {
    const char* v;
    r = source->GetString(&v);
    return r < 0 ? r : SetString(v, notify);
  }
  int v;
  r = source->GetInt(&v);
  return r < 0 ? r : SetInt(v, notify);
}

int CRegObj::SetFromText(const char* text, BOOL notify) {
  if (!text) return REG_NULL_ARG;
  const int type = m_value.type;
  if (type == REG_STR) return SetString(text, notify);
  if (type == REG_NONE) return REG_WRONG_TYPE;
  // Like "%u", "%d" and "%f": leading blanks, an optional sign, the longest number.
  const char* s = SkipBlanks(text);
  bool negative = false;
  // The sign is taken by hand because std::from_chars accepts no leading plus, and no minus for an
  // unsigned result.
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  const char* end = s + std::strlen(s);
  if (type == REG_R32) {
    double d;
    const auto res = std::from_chars(s, end, d, std::chars_format::general);
    // No number at all is REG_NOT_APPLY; characters after a number are ignored, so "12abc" sets
    // 12.
    if (res.ptr == s) return REG_NOT_APPLY;
    // Checked before narrowing, since casting a double beyond the float range is undefined.
    if (res.ec != std::errc() || std::fabs(d) > FLT_MAX) return REG_OUT_OF_RANGE;
    return SetFloat(static_cast<float>(negative ? -d : d), notify);
  }
  uint64_t magnitude;
  const auto res = std::from_chars(s, end, magnitude);
  if (res.ptr == s) return REG_NOT_APPLY;
  if (res.ec != std::errc()) return REG_OUT_OF_RANGE;
  if (IsUnsigned(type)) {
    // "-0" is accepted as 0, while "-1" is refused rather than wrapped to a large value.
    if ((negative && magnitude != 0) || magnitude > UINT32_MAX) return REG_OUT_OF_RANGE;
    return SetUInt(static_cast<unsigned>(magnitude), notify);
  }
  // Held to 2 to the power 62 so that the cast and the negation cannot overflow; a value held this
  // way is still far outside the int range and is refused by the next test.
  const int64_t v = negative ? -static_cast<int64_t>(std::min<uint64_t>(magnitude, uint64_t{1} << 62))
                             : static_cast<int64_t>(std::min<uint64_t>(magnitude, uint64_t{1} << 62));
  if (v < INT32_MIN || v > INT32_MAX) return REG_OUT_OF_RANGE;
  return SetInt(static_cast<int>(v), notify);
}
