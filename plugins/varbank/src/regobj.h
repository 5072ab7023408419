// One register of a project: address, name, comment, flags, edit mask, the value
// with its minimum and maximum, and the owners told of every change.
#pragma once

#include <utility>
#include <vector>

#include "modelcore/interfaces/reglib.h"
#include "regcell.h"

// Keeps the register's state in one struct and its owners in a separate list. The inline getters
// read that struct directly, so they neither check the edit mask nor tell anyone. Changes run
// through the setters: a type setter fixes type, value, minimum and maximum in one call, and a
// value setter then takes only a value of that same type. The library keeps its own bookkeeping in
// the public fields and renumbers through MovedTo, which goes round both the edit mask and the
// owners.
class CRegLib;

class CRegObj final : public CObjBaseImpl<IProjReg> {
 public:
  explicit CRegObj(CRegLib* lib);

  HRESULT GetLib(IProjRegLib** out) override;
  // There is no separate type field: the value cell carries it, so this follows the last type
  // setter that succeeded and is PROJ_REG_NONE before that.
  UINT GetType() override { return m_data.value.Type(); }
  int GetAddr() override { return m_data.addr; }
  // Changes the register's own number without touching the library's table: a register added at 7
  // and set to 9 is still found at 7, and 9 stays free.
  HRESULT SetAddr(UINT addr) override;
  QString GetName() override { return m_data.name; }
  HRESULT SetName(const QString& name) override;
  QString GetComment() override { return m_data.comment; }
  HRESULT SetComment(const QString& comment) override;
  BOOL GetMarked() override { return m_data.marked; }
  HRESULT SetMarked(BOOL marked) override;
  BOOL GetReadable() override { return m_data.readable; }
  HRESULT SetReadable(BOOL readable) override;
  BOOL GetWritable() override { return m_data.writable; }
  HRESULT SetWritable(BOOL writable) override;
  BOOL GetNotify() override { return m_data.notify; }
  HRESULT SetNotify(BOOL notify) override;
  UINT GetEditMask() override { return m_data.editMask; }
  HRESULT SetEditMask(UINT mask) override;

  int GetOwnerCount() override { return static_cast<int>(m_owners.size()); }
  HRESULT GetOwner(int index, IProjRegOwner** out) override;
  HRESULT AddOwner(IProjRegOwner* owner) override;
  HRESULT RemoveOwnerAt(int index) override;
  HRESULT RemoveOwner(IProjRegOwner* owner) override;
  int FindOwner(IProjRegOwner* owner) override;

  HRESULT SetTypeS8(int initial, int min, int max) override;
  HRESULT SetTypeU8(UINT initial, UINT min, UINT max) override;
  HRESULT SetTypeS16(int initial, int min, int max) override;
  HRESULT SetTypeU16(UINT initial, UINT min, UINT max) override;
  HRESULT SetTypeS32(int32_t initial, int32_t min, int32_t max) override;
  HRESULT SetTypeU32(UINT initial, UINT min, UINT max) override;
  HRESULT SetTypeR32(float initial, float min, float max) override;
  HRESULT SetTypeStr(const QString& initial, UINT maxLength, LCID lcid) override;
  HRESULT SetTypeBin(const void* data, UINT length, UINT maxLength) override;

  HRESULT SetValueS8(int value) override;
  HRESULT SetValueU8(UINT value) override;
  HRESULT SetValueS16(int value) override;
  HRESULT SetValueU16(UINT value) override;
  HRESULT SetValueS32(int32_t value) override;
  HRESULT SetValueU32(UINT value) override;
  HRESULT SetValueR32(float value) override;
  HRESULT SetValueStr(const QString& value) override;
  HRESULT SetValueBin(const void* data, UINT length) override;

  // Raw reads of the cell's bits, without conversion: an S8 holding -1 reads 255 through
  // GetValueS32, and an R32 holding 1.0 reads 0x3F800000 through GetValueU32.
  int8_t GetValueS8() override { return m_data.value.AsS8(); }
  uint8_t GetValueU8() override { return m_data.value.AsU8(); }
  int16_t GetValueS16() override { return m_data.value.AsS16(); }
  uint16_t GetValueU16() override { return m_data.value.AsU16(); }
  int32_t GetValueS32() override { return m_data.value.AsS32(); }
  uint32_t GetValueU32() override { return m_data.value.AsU32(); }
  float GetValueR32() override { return m_data.value.AsR32(); }
  QString GetValueStr() override { return m_data.value.Str(); }
  QByteArray GetValueBin() override { return m_data.value.Bin(); }
  // These three convert by the register's type. For an untyped, text or binary register they
  // return FALSE and set the result to 0.
  BOOL GetValueInt(int* out) override { return m_data.value.ToInt(out); }
  BOOL GetValueUInt(UINT* out) override { return m_data.value.ToUInt(out); }
  BOOL GetValueDouble(double* out) override { return m_data.value.ToDouble(out); }

  int8_t GetMinS8() override { return m_data.min.AsS8(); }
  uint8_t GetMinU8() override { return m_data.min.AsU8(); }
  int16_t GetMinS16() override { return m_data.min.AsS16(); }
  uint16_t GetMinU16() override { return m_data.min.AsU16(); }
  int32_t GetMinS32() override { return m_data.min.AsS32(); }
  uint32_t GetMinU32() override { return m_data.min.AsU32(); }
  float GetMinR32() override { return m_data.min.AsR32(); }
  BOOL GetMinInt(int* out) override { return m_data.min.ToInt(out); }
  BOOL GetMinUInt(UINT* out) override { return m_data.min.ToUInt(out); }
  BOOL GetMinDouble(double* out) override { return m_data.min.ToDouble(out); }

  int8_t GetMaxS8() override { return m_data.max.AsS8(); }
  uint8_t GetMaxU8() override { return m_data.max.AsU8(); }
  int16_t GetMaxS16() override { return m_data.max.AsS16(); }
  uint16_t GetMaxU16() override { return m_data.max.AsU16(); }
  int32_t GetMaxS32() override { return m_data.max.AsS32(); }
  uint32_t GetMaxU32() override { return m_data.max.AsU32(); }
  float GetMaxR32() override { return m_data.max.AsR32(); }
  BOOL GetMaxInt(int* out) override { return m_data.max.ToInt(out); }
  BOOL GetMaxUInt(UINT* out) override { return m_data.max.ToUInt(out); }
  BOOL GetMaxDouble(double* out) override { return m_data.max.ToDouble(out); }

  // For text and binary registers the maximum cell holds the length limit, which is why both
  // getters read the same unsigned number.
  UINT GetMaxStrLength() override { return m_data.max.AsU32(); }
  UINT GetMaxBinLength() override { return m_data.max.AsU32(); }
  LCID GetLcid() override { return m_data.lcid; }
  UINT GetCodePage() override { return m_data.codePage; }

  // The size counts a terminator, so 123456 with size 2 gives "1" and returns 1. Size 0 returns
  // E_INVALIDARG as the int and leaves the buffer alone.
  int FormatValue(QString& buf, UINT size, int digits) override;
  int FormatMin(QString& buf, UINT size, int digits) override;
  int FormatMax(QString& buf, UINT size, int digits) override;

  HRESULT LoadXml(CVelXmlNode& reg) override;
  HRESULT SaveXml(CVelXmlNode& reg) override;

  // Kept by the library: where the register sits in its table and in its list
  // (-1: not added), whether the library still holds its reference, and the
  // library itself (null once the library is gone).
  int m_slot = -1;
  int m_index = -1;
  bool m_libRef = false;
  // Not a counted reference: holding a register does not keep its library alive, and GetLib fails
  // once this is null.
  CRegLib* m_lib;
  // Renumbering by the library: the new address, without telling the owners.
  void MovedTo(int addr) { m_data.addr = addr; }

 protected:
  // Protected because a register ends with its last Release, not with a delete from outside.
  ~CRegObj() override;

 private:
  struct CRegData {
    // -1 means no address yet, since 0 is a valid one; the library refuses to add such a register.
    int addr = -1;
    BOOL marked = FALSE;
    BOOL readable = TRUE;
    BOOL writable = TRUE;
    BOOL notify = TRUE;
    UINT editMask = PROJ_REG_EDIT_ALL;
    LCID lcid = 0;
    UINT codePage = 0;
    QString name;
    QString comment;
    CRegCell value;
    CRegCell min;
    CRegCell max;
    // "Type" and the nodes that go with it, as read, for a register they left
    // without a type: it saves them back, so the file keeps the register whole.
    std::vector<std::pair<QString, QString>> unreadType;
  };

  // True when at least one of the given bits is set, so a caller that passes two bits would not be
  // asking for both.
  bool Allowed(UINT bit) const { return (m_data.editMask & bit) != 0; }
  HRESULT SetFlag(BOOL& field, BOOL v, UINT bit);
  HRESULT SetText(QString& field, const QString& v, UINT bit);
  // The type setters' rules; `loading` skips the edit mask and the owners.
  template <class T>
  HRESULT ApplyType(bool loading, T initial, T min, T max, void (CRegCell::*set)(T));
  HRESULT ApplyStr(bool loading, const QString& initial, UINT maxLength, LCID lcid);
  // The cell's getter and setter come in as member pointers, so one body serves the numeric types.
  // The value is already cut to T on entry: 0x10005 for an S16 holding 5 counts as unchanged.
  template <class T>
  HRESULT ApplyValue(UINT type, T v, T (CRegCell::*get)() const, void (CRegCell::*set)(T));
  void ReadTyped(const CVelXmlNode& reg, UINT type);
  void WriteTyped(CVelXmlNode& reg) const;
  // An owner may remove itself and drop the last reference to this register while it is being
  // told, and the owners after it must still be told.
  void NotifyOwners();

  CRegData m_data;
  // Each entry holds a reference. An owner added twice has two entries, is told twice and must be
  // removed twice.
  std::vector<IProjRegOwner*> m_owners;
};
