/*
 * Stores one typed value and converts it to int, UINT, double or text. Each setter empties the
 * cell before filling it, so bits, text and bytes never hold data together. The conversions pick
 * the accessor that matches the stored type, which restores sign and width, and Format builds on
 * them before cutting its text to the caller's size.
 */
#include "regcell.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/strformat.h"
#include "platform/velxml.h"

namespace {

constexpr int kMaxDigits = 24;

bool IsSigned(UINT type) { return type == PROJ_REG_S8 || type == PROJ_REG_S16 || type == PROJ_REG_S32; }

// Truncates toward zero; values beyond the target's range stop at its ends and
// NaN gives 0, where a plain conversion would be undefined.
template <class T>
T Truncate(float f) {
  // NaN has to go first: it fails both comparisons below and would reach the final cast.
  if (std::isnan(f)) return 0;
  // The limits are compared as double because float cannot hold 2147483647 exactly. For int, -3.9
  // gives -3 and 1e10 gives 2147483647; for UINT, -1.5 gives 0.
  const double d = std::trunc(static_cast<double>(f));
  if (d <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (d >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(d);
}

}  // namespace

// One character of `size` is kept back, so size 4 turns "12345" into "123" and returns 3. `size`
// must be at least 1: at 0 the subtraction wraps and nothing is cut, which is why Format refuses 0
// first.
int CopyToBuffer(QString& buf, UINT size, const QString& text) {
  buf = text.left(static_cast<qsizetype>(std::min<UINT>(size - 1, static_cast<UINT>(text.size()))));
  return static_cast<int>(buf.size());
}

void CRegCell::Clear() {
  m_type = PROJ_REG_NONE;
  m_bits = 0;
  m_text.clear();
  m_bytes.clear();
}

void CRegCell::SetBits(UINT type, uint32_t bits) {
  Clear();
  m_type = type;
  m_bits = bits;
}

void CRegCell::SetStr(const QString& text) {
  Clear();
  m_type = PROJ_REG_STR;
  m_text = text;
}

void CRegCell::SetBin(const QByteArray& bytes) {
  Clear();
  m_type = PROJ_REG_BIN;
  m_bytes = bytes;
}

BOOL CRegCell::ToInt(int* out) const {
  if (!out) return FALSE;
  switch (m_type) {
    case PROJ_REG_S8: *out = AsS8(); return TRUE;
    case PROJ_REG_U8: *out = AsU8(); return TRUE;
    case PROJ_REG_S16: *out = AsS16(); return TRUE;
    case PROJ_REG_U16: *out = AsU16(); return TRUE;
    case PROJ_REG_S32: *out = AsS32(); return TRUE;
    case PROJ_REG_U32: *out = static_cast<int>(AsU32()); return TRUE;
    case PROJ_REG_R32: *out = Truncate<int>(AsR32()); return TRUE;
    default: *out = 0; return FALSE;
  }
}

BOOL CRegCell::ToUInt(UINT* out) const {
  if (!out) return FALSE;
  switch (m_type) {
    // Going through int extends the sign, so an S8 of -1 becomes 4294967295 and not 255.
    case PROJ_REG_S8: *out = static_cast<UINT>(static_cast<int>(AsS8())); return TRUE;
    case PROJ_REG_U8: *out = AsU8(); return TRUE;
    case PROJ_REG_S16: *out = static_cast<UINT>(static_cast<int>(AsS16())); return TRUE;
    case PROJ_REG_U16: *out = AsU16(); return TRUE;
    case PROJ_REG_S32: *out = static_cast<UINT>(AsS32()); return TRUE;
    case PROJ_REG_U32: *out = AsU32(); return TRUE;
    case PROJ_REG_R32: *out = Truncate<UINT>(AsR32()); return TRUE;
    default: *out = 0; return FALSE;
  }
}

BOOL CRegCell::ToDouble(double* out) const {
  if (!out) return FALSE;
  switch (m_type) {
    case PROJ_REG_S8: *out = AsS8(); return TRUE;
    case PROJ_REG_U8: *out = AsU8(); return TRUE;
    case PROJ_REG_S16: *out = AsS16(); return TRUE;
    case PROJ_REG_U16: *out = AsU16(); return TRUE;
    case PROJ_REG_S32: *out = AsS32(); return TRUE;
    case PROJ_REG_U32: *out = AsU32(); return TRUE;
    case PROJ_REG_R32: *out = AsR32(); return TRUE;
    default: *out = 0; return FALSE;
  }
}

// Returns the character count, or the negative E_INVALIDARG for size 0. An empty cell gives an
// empty text and 0. `digits` means decimals for R32 but the minimum digit count for integers: a U8
// of 5 with digits 3 reads "005".
int CRegCell::Format(QString& buf, UINT size, int digits) const {
  if (size == 0) return E_INVALIDARG;
  if (m_type == PROJ_REG_STR) return CopyToBuffer(buf, size, m_text);
  if (m_type == PROJ_REG_BIN) return CopyToBuffer(buf, size, CVelXmlValue::FromBinary(m_bytes));
  if (!IsNumeric()) return CopyToBuffer(buf, size, QString());

  // -1 asks for the default of the type; other negative values count as 0.
  if (digits == -1) {
    digits = m_type == PROJ_REG_R32 ? 6 : 1;
  } else if (digits < 0) {
    digits = 0;
  }
  digits = std::min(digits, kMaxDigits);
  QString text;
  if (m_type == PROJ_REG_R32) {
    text = FormatV(QStringLiteral("%.*f"), digits, static_cast<double>(AsR32()));
  } else if (IsSigned(m_type)) {
    // A precision of 0 would print a zero value as nothing; it still reads "0".
    int v = 0;
    ToInt(&v);
    text = FormatV(QStringLiteral("%.*d"), v == 0 ? std::max(digits, 1) : digits, v);
  } else {
    // The raw bits suffice here because the unsigned setters widen with zeros.
    const uint32_t v = AsU32();
    text = FormatV(QStringLiteral("%.*u"), v == 0 ? std::max(digits, 1) : digits, v);
  }
  return CopyToBuffer(buf, size, text);
}
