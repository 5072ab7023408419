// The register plug-in (varbank): the project's registers, typed variables
// addressed by a 16-bit address. Hosts load it by file name and call
// CreateRegLibObject; registers come only from their library.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "modelcore/core/objbase.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

struct IProjReg;
struct IProjRegLib;

// Register type codes (IProjReg::GetType). PROJ_REG_BIN has no project-file form.
enum ProjRegType : UINT {
  PROJ_REG_NONE = 0,
  PROJ_REG_S8 = 1,
  PROJ_REG_U8 = 2,
  PROJ_REG_S16 = 4,
  PROJ_REG_U16 = 8,
  PROJ_REG_S32 = 16,
  PROJ_REG_U32 = 32,
  PROJ_REG_R32 = 64,
  PROJ_REG_STR = 128,
  PROJ_REG_BIN = 256,
};

// Edit-mask bits: a clear bit makes the guarded operations return E_ACCESSDENIED
// (or, for PROJ_REG_EDIT_SHOW, makes FormatValue write "*").
enum ProjRegEditMask : UINT {
  PROJ_REG_EDIT_TYPE = 0x1,
  PROJ_REG_EDIT_SAVE = 0x2,
  PROJ_REG_EDIT_ADDR = 0x4,
  PROJ_REG_EDIT_NAME = 0x8,
  PROJ_REG_EDIT_COMMENT = 0x10,
  PROJ_REG_EDIT_VALUE = 0x20,
  PROJ_REG_EDIT_MARKED = 0x40,
  PROJ_REG_EDIT_READABLE = 0x80,
  PROJ_REG_EDIT_WRITABLE = 0x100,
  PROJ_REG_EDIT_NOTIFY = 0x200,
  PROJ_REG_EDIT_SHOW = 0x400,
  PROJ_REG_EDIT_ALL = 0x7FF,
};

inline constexpr UINT PROJ_REG_MAX_ADDR = 0xFFFF;
// No register at an address, no owner at an index.
inline constexpr HRESULT PROJ_E_REG_NOT_FOUND = MakeHResult(0x80070490);

// A listener that a register tells of every change (widgets, the compiler).
struct IProjRegOwner : IObjBase {
  // `addr` is the register's current address (0xFFFFFFFF while it has none).
  virtual void OnRegChanged(UINT addr) = 0;
  // TRUE with the id of the widget behind this owner; FALSE when there is none.
  virtual BOOL GetObjectId(int* out) = 0;

 protected:
  ~IProjRegOwner() = default;
};

struct IProjReg : IObjBase {
  // The library with one more reference; E_INVALIDARG for null, E_FAIL once the
  // library is gone.
  virtual HRESULT GetLib(IProjRegLib** out) = 0;
  virtual UINT GetType() = 0;

  // -1 while unset. SetAddr changes only the register's own address, not its place
  // in the library's table: renumber added registers with IProjRegLib::MoveAddrs.
  virtual int GetAddr() = 0;
  virtual HRESULT SetAddr(UINT addr) = 0;
  virtual QString GetName() = 0;
  virtual HRESULT SetName(const QString& name) = 0;
  virtual QString GetComment() = 0;
  virtual HRESULT SetComment(const QString& comment) = 0;
  // Marked: a system register.
  virtual BOOL GetMarked() = 0;
  virtual HRESULT SetMarked(BOOL marked) = 0;
  virtual BOOL GetReadable() = 0;
  virtual HRESULT SetReadable(BOOL readable) = 0;
  virtual BOOL GetWritable() = 0;
  virtual HRESULT SetWritable(BOOL writable) = 0;
  virtual BOOL GetNotify() = 0;
  virtual HRESULT SetNotify(BOOL notify) = 0;
  virtual UINT GetEditMask() = 0;
  // Keeps mask & PROJ_REG_EDIT_ALL; notifies nobody.
  virtual HRESULT SetEditMask(UINT mask) = 0;

  // Owners, each held with a reference; the same owner may be added twice.
  virtual int GetOwnerCount() = 0;
  // E_INVALIDARG for a null `out`, PROJ_E_REG_NOT_FOUND for an index out of range.
  virtual HRESULT GetOwner(int index, IProjRegOwner** out) = 0;
  virtual HRESULT AddOwner(IProjRegOwner* owner) = 0;
  virtual HRESULT RemoveOwnerAt(int index) = 0;
  virtual HRESULT RemoveOwner(IProjRegOwner* owner) = 0;
  virtual int FindOwner(IProjRegOwner* owner) = 0;

  // Type setters: set the type and the initial, minimum and maximum values and
  // notify the owners. 8- and 16-bit arguments are cut to their low bytes and
  // compared in the type; E_FAIL unless min <= initial <= max (R32 with a
  // FLT_EPSILON tolerance on the initial value); E_ACCESSDENIED without
  // PROJ_REG_EDIT_TYPE.
  virtual HRESULT SetTypeS8(int initial, int min, int max) = 0;
  virtual HRESULT SetTypeU8(UINT initial, UINT min, UINT max) = 0;
  virtual HRESULT SetTypeS16(int initial, int min, int max) = 0;
  virtual HRESULT SetTypeU16(UINT initial, UINT min, UINT max) = 0;
  virtual HRESULT SetTypeS32(int32_t initial, int32_t min, int32_t max) = 0;
  virtual HRESULT SetTypeU32(UINT initial, UINT min, UINT max) = 0;
  virtual HRESULT SetTypeR32(float initial, float min, float max) = 0;
  // E_FAIL when the locale has no default ANSI code page.
  virtual HRESULT SetTypeStr(const QString& initial, UINT maxLength, LCID lcid) = 0;
  // E_FAIL for null data, a zero maximum or a length above the maximum.
  virtual HRESULT SetTypeBin(const void* data, UINT length, UINT maxLength) = 0;

  // Value setters, checked in this order: another type E_FAIL, edit mask
  // E_ACCESSDENIED, the value already held S_OK (no notification), outside
  // [min, max] E_FAIL; then store and notify.
  virtual HRESULT SetValueS8(int value) = 0;
  virtual HRESULT SetValueU8(UINT value) = 0;
  virtual HRESULT SetValueS16(int value) = 0;
  virtual HRESULT SetValueU16(UINT value) = 0;
  virtual HRESULT SetValueS32(int32_t value) = 0;
  virtual HRESULT SetValueU32(UINT value) = 0;
  virtual HRESULT SetValueR32(float value) = 0;
  virtual HRESULT SetValueStr(const QString& value) = 0;
  // Always E_FAIL: byte strings are set with SetTypeBin only.
  virtual HRESULT SetValueBin(const void* data, UINT length) = 0;

  // The value cell read as the named type whatever the register's type (the low
  // bytes of a number); 0 for a text or byte-string register. GetValueStr is null
  // unless the register is STR, GetValueBin null unless it holds bytes.
  virtual int8_t GetValueS8() = 0;
  virtual uint8_t GetValueU8() = 0;
  virtual int16_t GetValueS16() = 0;
  virtual uint16_t GetValueU16() = 0;
  virtual int32_t GetValueS32() = 0;
  virtual uint32_t GetValueU32() = 0;
  virtual float GetValueR32() = 0;
  virtual QString GetValueStr() = 0;
  virtual QByteArray GetValueBin() = 0;
  // Converted values: FALSE (and 0) for STR, byte strings, no type or a null
  // `out`. R32 truncates toward zero, saturating at the ends of the range.
  virtual BOOL GetValueInt(int* out) = 0;
  virtual BOOL GetValueUInt(UINT* out) = 0;
  virtual BOOL GetValueDouble(double* out) = 0;

  virtual int8_t GetMinS8() = 0;
  virtual uint8_t GetMinU8() = 0;
  virtual int16_t GetMinS16() = 0;
  virtual uint16_t GetMinU16() = 0;
  virtual int32_t GetMinS32() = 0;
  virtual uint32_t GetMinU32() = 0;
  virtual float GetMinR32() = 0;
  virtual BOOL GetMinInt(int* out) = 0;
  virtual BOOL GetMinUInt(UINT* out) = 0;
  virtual BOOL GetMinDouble(double* out) = 0;

  virtual int8_t GetMaxS8() = 0;
  virtual uint8_t GetMaxU8() = 0;
  virtual int16_t GetMaxS16() = 0;
  virtual uint16_t GetMaxU16() = 0;
  virtual int32_t GetMaxS32() = 0;
  virtual uint32_t GetMaxU32() = 0;
  virtual float GetMaxR32() = 0;
  virtual BOOL GetMaxInt(int* out) = 0;
  virtual BOOL GetMaxUInt(UINT* out) = 0;
  virtual BOOL GetMaxDouble(double* out) = 0;

  virtual UINT GetMaxStrLength() = 0;
  virtual UINT GetMaxBinLength() = 0;
  // Locale of a STR register and its default ANSI code page.
  virtual LCID GetLcid() = 0;
  virtual UINT GetCodePage() = 0;

  // Text of a cell into `buf`, which receives at most size - 1 characters (the
  // room a zero-terminated buffer of `size` characters has); returns the number
  // of characters written, E_INVALIDARG for a size of 0. `digits`: -1 the type's
  // default (1 for integers, 6 decimals for R32), 0 or below -1 none, at most 24.
  // FormatValue writes "*" without PROJ_REG_EDIT_SHOW.
  virtual int FormatValue(QString& buf, UINT size, int digits) = 0;
  virtual int FormatMin(QString& buf, UINT size, int digits) = 0;
  virtual int FormatMax(QString& buf, UINT size, int digits) = 0;

  // The "Reg" element of the project file. LoadXml resets the register first;
  // an inconsistent range loads as an untyped register and still gives S_OK.
  // SaveXml gives E_ACCESSDENIED without PROJ_REG_EDIT_SAVE, E_FAIL while the
  // address is unset.
  virtual HRESULT LoadXml(CVelXmlNode& reg) = 0;
  virtual HRESULT SaveXml(CVelXmlNode& reg) = 0;

 protected:
  ~IProjReg() = default;
};

struct IProjRegLib : IObjBase {
  // The lowest free address in first..last; `fallback` when there is none or the
  // range leaves 0..0xFFFF.
  virtual int FindFreeAddr(int first, int last, int fallback) = 0;
  virtual BOOL IsAddrUsed(UINT addr) = 0;
  virtual int GetCount() = 0;
  // With one more reference. E_INVALIDARG for a null `out` or an address above
  // 0xFFFF; PROJ_E_REG_NOT_FOUND when no register lives there.
  virtual HRESULT GetRegByAddr(UINT addr, IProjReg** out) = 0;
  // In insertion order, with one more reference; E_INVALIDARG out of range.
  virtual HRESULT GetRegAt(int index, IProjReg** out) = 0;
  // A new register of this library, not yet added (count 1, no address).
  virtual HRESULT CreateReg(IProjReg** out) = 0;
  // Adds `reg` at its address and takes a reference. E_FAIL for a register of
  // another library, an unset address or a taken one.
  virtual HRESULT AddReg(IProjReg* reg) = 0;
  // Drops the library's reference on the register at `addr`. The register stays
  // findable until its last holder releases it.
  virtual HRESULT RemoveReg(UINT addr) = 0;
  virtual HRESULT RemoveAll() = 0;
  // Renumbers the registers at `addrs` to first, first + 1, ... in array order.
  // A register whose new address is held by a register that stays, or lies above
  // 0xFFFF, keeps its old address; owners are not notified.
  virtual HRESULT MoveAddrs(const UINT* addrs, int count, UINT firstNewAddr) = 0;
  // The registers of the child `group` of `parent` ("Reg" elements); no such child
  // is S_OK. E_FAIL at the first child that is not a loadable "Reg"; the
  // registers before it stay.
  virtual HRESULT LoadXml(CVelXmlNode& parent, const QString& group) = 0;
  // Every register in insertion order into a new child `group` of `parent`; a
  // register that refuses to save is left out.
  virtual HRESULT SaveXml(CVelXmlNode& parent, const QString& group) = 0;

 protected:
  ~IProjRegLib() = default;
};

// The factory export of the plug-in ("CreateRegLibObject").
using PFN_CreateRegLibObject = HRESULT (*)(IProjRegLib** out);
