// A register of the loaded image at run time: a typed value with its range and
// flags, read and written by the widgets and, for the host, by the serial link.
// Every operation answers with a result code instead of throwing.
#pragma once

#include <cstdint>
#include <memory>

#include "modelcore/format/prjbinreader.h"
#include "platform/wintypes.h"

class CUseBudget;
struct CRegEnv;

// Results of the register operations and of the register API by address.
enum RegResult : int {
  REG_OK = 0,
  REG_UNCHANGED = 1,  // the new value equals the old one: nothing written
  REG_NULL_ARG = -1,
  REG_NOT_APPLY = -2,  // no image, nothing to parse, or the operation does not apply
  REG_NO_REGISTER = -3,
  REG_NOT_WRITABLE = -4,
  REG_WRONG_TYPE = -5,
  REG_OUT_OF_RANGE = -6,
};

// The type codes of the image's register records; 0 is a register of no type.
enum RegType : int {
  REG_NONE = 0,
  REG_S8 = 1,
  REG_U8 = 2,
  REG_S16 = 3,
  REG_U16 = 4,
  REG_S32 = 5,
  REG_U32 = 6,
  REG_R32 = 7,
  REG_STR = 8,
};

// One value cell: signed types sign-extended in i, unsigned ones zero-extended
// in u, R32 in f.
union RegCell {
  int32_t i;
  uint32_t u;
  float f;
};

struct CRegValue {
  int address = 0;
  int system = 0;  // address in 0xFF00..0xFFFE
  int readable = 0;
  int writable = 0;
  int notify = 0;   // changes made on the screen are sent to the host
  int changed = 0;  // set by every write; cleared by the page runtime
  int type = REG_NONE;
  RegCell value{};
  RegCell minimum{};
  RegCell maximum{};             // STR: capacity of the text (maximum length + 1)
  std::unique_ptr<char[]> text;  // STR: capacity bytes, NUL-terminated
};

class CRegObj {
 public:
  explicit CRegObj(CRegEnv* env = nullptr) : m_env(env) {}
  virtual ~CRegObj() = default;
  CRegObj(const CRegObj&) = delete;
  CRegObj& operator=(const CRegObj&) = delete;

  // Takes the record's address, flags, type and values; a STR record takes its
  // text block from the main data, charging the block to `textBytes`. False when
  // the STR block is missing or has no capacity; a block that breaks its limits,
  // or more block bytes than the budget holds, refuse the image (loadlimits.h).
  bool Load(const CPrjBytes& main, const PRJ_REG& record, CUseBudget& textBytes);
  // Called once every register of the image exists, before the image runs.
  virtual void OnLoaded(const PRJ_INIT_PARAM& init) {}

  virtual int GetRangeInt(int* min, int* max);
  virtual int GetRangeUInt(unsigned* min, unsigned* max);
  virtual int GetRangeFloat(float* min, float* max);
  virtual int GetRangeDouble(double* min, double* max);
  virtual int GetStrCapacity(int* capacity);
  virtual int GetInt(int* value);
  virtual int GetUInt(unsigned* value);
  virtual int GetFloat(float* value);
  virtual int GetDouble(double* value);
  virtual int GetString(const char** text);
  virtual int SetInt(int value, BOOL notify);
  virtual int SetUInt(unsigned value, BOOL notify);
  virtual int SetFloat(float value, BOOL notify);
  virtual int SetDouble(double value, BOOL notify);
  virtual int SetString(const char* text, BOOL notify);
  // The value, minimum or maximum as text (C locale), NUL-terminated inside
  // size bytes; the characters written. precision -1 is the type's default.
  // A number's text, and so any minimum or maximum, fits kMaxNumberText bytes.
  static constexpr int kMaxNumberText = 160;
  virtual int Format(char* buffer, int size, int precision);
  virtual int FormatMin(char* buffer, int size, int precision);
  virtual int FormatMax(char* buffer, int size, int precision);

  // Adds delta to the value; with wrap, a sum below the minimum becomes the
  // maximum and one above the maximum the minimum, else such a sum is -6.
  int AddInt(int delta, BOOL wrap, BOOL notify);
  int AddUInt(int delta, BOOL wrap, BOOL notify);
  int AddFloat(float delta, BOOL wrap, BOOL notify);
  // Takes the source's value converted through this register's type.
  int CopyFrom(CRegObj* source, BOOL notify);
  // Parses the text by the register's type; -2 when it holds no number, -6 when
  // the number does not fit the type's 32 bits or sign.
  int SetFromText(const char* text, BOOL notify);

  const CRegValue& Value() const { return m_value; }
  int Address() const { return m_value.address; }
  int Type() const { return m_value.type; }
  BOOL IsReadable() const { return m_value.readable; }
  BOOL IsChanged() const { return m_value.changed; }
  void ClearChanged() { m_value.changed = 0; }

 protected:
  // Stores an integer value already cut to the type (checks, compares, notifies).
  int WriteInteger(int64_t cut, BOOL notify);
  int WriteReal(float value, float tolerance, BOOL notify);
  // Marks the value changed and tells the host when asked to and flagged so.
  void Changed(BOOL notify);
  int FormatCell(const RegCell& cell, char* buffer, int size, int precision) const;

  CRegEnv* m_env;
  CRegValue m_value;
};
