// One typed value of a register. A number keeps its 32 raw bits (8- and 16-bit
// values in the low bytes) and is read through whatever type the caller names;
// a text and a byte string live in their own members, never behind the bits.
#pragma once

#include <QByteArray>
#include <QString>
#include <bit>
#include <cstdint>

#include "modelcore/interfaces/reglib.h"

class CRegCell {
 public:
  UINT Type() const { return m_type; }
  bool IsNumeric() const { return m_type >= PROJ_REG_S8 && m_type <= PROJ_REG_R32; }

  void Clear();
  void SetS8(int8_t v) { SetBits(PROJ_REG_S8, static_cast<uint8_t>(v)); }
  void SetU8(uint8_t v) { SetBits(PROJ_REG_U8, v); }
  void SetS16(int16_t v) { SetBits(PROJ_REG_S16, static_cast<uint16_t>(v)); }
  void SetU16(uint16_t v) { SetBits(PROJ_REG_U16, v); }
  void SetS32(int32_t v) { SetBits(PROJ_REG_S32, static_cast<uint32_t>(v)); }
  void SetU32(uint32_t v) { SetBits(PROJ_REG_U32, v); }
  void SetR32(float v) { SetBits(PROJ_REG_R32, std::bit_cast<uint32_t>(v)); }
  void SetStr(const QString& text);
  void SetBin(const QByteArray& bytes);

  // The bits read as a type; 0 for a text, a byte string or an empty cell.
  uint32_t Bits() const { return IsNumeric() ? m_bits : 0; }
  int8_t AsS8() const { return static_cast<int8_t>(Bits()); }
  uint8_t AsU8() const { return static_cast<uint8_t>(Bits()); }
  int16_t AsS16() const { return static_cast<int16_t>(Bits()); }
  uint16_t AsU16() const { return static_cast<uint16_t>(Bits()); }
  int32_t AsS32() const { return static_cast<int32_t>(Bits()); }
  uint32_t AsU32() const { return Bits(); }
  float AsR32() const { return std::bit_cast<float>(Bits()); }
  // Null unless the cell holds that kind.
  QString Str() const { return m_type == PROJ_REG_STR ? m_text : QString(); }
  QByteArray Bin() const { return m_type == PROJ_REG_BIN ? m_bytes : QByteArray(); }

  // Conversions by the cell's own type; FALSE and 0 for non-numbers.
  BOOL ToInt(int* out) const;
  BOOL ToUInt(UINT* out) const;
  BOOL ToDouble(double* out) const;

  // The cell as text into `buf` (at most size - 1 characters); the count written.
  int Format(QString& buf, UINT size, int digits) const;

 private:
  void SetBits(UINT type, uint32_t bits);

  UINT m_type = PROJ_REG_NONE;
  uint32_t m_bits = 0;
  QString m_text;
  QByteArray m_bytes;
};

// Writes `text` cut to what a buffer of `size` characters holds; the count written.
int CopyToBuffer(QString& buf, UINT size, const QString& text);
