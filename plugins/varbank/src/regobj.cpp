/*
 * Implements a register: its address, texts, flags, typed value with range, and the list of owners
 * told about changes. The public setters check the edit mask first, then skip values that are
 * already set where they compare, and only then store and notify. Type changes pass through
 * ApplyType or ApplyStr, which loading shares with the mask check and the notification switched
 * off. The value, minimum and maximum cells are set together, so a number's range can be read with
 * the same accessor as its value. Loading and saving use one table of type names, and type nodes
 * that could not be used are kept and written back.
 */
#include "regobj.h"

#include <cfloat>
#include <cmath>
#include <type_traits>
#include <utility>

#include "modelcore/text/locales.h"
#include "reglibobj.h"

namespace {

// Maps names to codes in both directions. Byte strings have no row, so WriteTyped treats such a
// register as one without a project-file form.
struct TypeName {
  const char16_t* name;
  UINT code;
};
// The "Type" names of the project file, in this order; no row has the code 0.
constexpr TypeName kTypeNames[] = {
    {u"S8", PROJ_REG_S8},   {u"U8", PROJ_REG_U8},   {u"S16", PROJ_REG_S16}, {u"U16", PROJ_REG_U16},
    {u"S32", PROJ_REG_S32}, {u"U32", PROJ_REG_U32}, {u"R32", PROJ_REG_R32}, {u"STR", PROJ_REG_STR},
};

UINT TypeFromName(const QString& name) {
  for (const TypeName& t : kTypeNames) {
    if (name == t.name) return t.code;
  }
  return PROJ_REG_NONE;
}

const char16_t* NameOfType(UINT code) {
  for (const TypeName& t : kTypeNames) {
    if (t.code == code) return t.name;
  }
  return nullptr;
}

// With integers, a range whose minimum exceeds its maximum contains nothing, so ApplyType needs no
// separate check for reversed limits.
template <class T>
bool InRange(T v, T lo, T hi) {
  return lo <= v && v <= hi;
}
// Floats may lie up to FLT_EPSILON outside the range; NaN lies in no range.
bool InRange(float v, float lo, float hi) { return v >= lo - FLT_EPSILON && v <= hi + FLT_EPSILON; }

template <class T>
bool Same(T a, T b) {
  return a == b;
}
// Differences below FLT_EPSILON, about 1.2e-7, count as no change, so setting 0.00000001 over 0
// stores nothing and tells nobody. NaN equals nothing here and goes on to the range check.
bool Same(float a, float b) { return std::fabs(static_cast<double>(a) - b) < FLT_EPSILON; }

// A number node in the type's width: a value that does not fit is refused.
template <class T>
bool ReadNumber(const CVelXmlNode& reg, const QString& tag, T& out) {
  if constexpr (std::is_same_v<T, float>) {
    return reg.ReadFloat(tag, out);
  } else if constexpr (std::is_signed_v<T>) {
    // The node is read at 32 bits and then checked against T, so 200 is refused for S8 instead of
    // wrapping to -56. `out` is written only on success.
    int32_t v = 0;
    if (!reg.ReadInt(tag, v) || !std::in_range<T>(v)) return false;
    out = static_cast<T>(v);
    return true;
  } else {
    uint32_t v = 0;
    if (!reg.ReadUInt(tag, v) || !std::in_range<T>(v)) return false;
    out = static_cast<T>(v);
    return true;
  }
}

}  // namespace

// The library pointer is not counted: the library clears it in its own destructor, and the
// register unlinks itself if it goes first.
CRegObj::CRegObj(CRegLib* lib) : m_lib(lib) {}

CRegObj::~CRegObj() {
  // Unlinking comes first so that the library's table and list stop pointing here before the
  // owners are released, as a release may run other code.
  if (m_lib) m_lib->Unlink(this);
  while (!m_owners.empty()) {
    IProjRegOwner* o = m_owners.back();
    // Taken off the list before its release, so a call back into this register no longer finds it.
    m_owners.pop_back();
    o->Release();
  }
}

HRESULT CRegObj::GetLib(IProjRegLib** out) {
  if (!out) return E_INVALIDARG;
  *out = m_lib;
  // On a detached register `out` has already been set to null. AddReg relies on this call to
  // recognise registers of its own library.
  if (!m_lib) return E_FAIL;
  m_lib->AddRef();
  return S_OK;
}

void CRegObj::NotifyOwners() {
  if (m_owners.empty()) return;
  // An owner may detach itself, or let the register go, while it is told.
  const CVelObjPtr<IProjReg> self(this);
  // The loop runs over a counted copy, so owners removed meanwhile stay alive and the iteration
  // stays valid. An owner removed by an earlier callback is still told in this round.
  std::vector<CVelObjPtr<IProjRegOwner>> owners;
  owners.reserve(m_owners.size());
  for (IProjRegOwner* o : m_owners) owners.emplace_back(o);
  // Copied before the callbacks, so all owners receive the same address even if one of them
  // changes it.
  const UINT addr = static_cast<UINT>(m_data.addr);
  for (const auto& o : owners) o->OnRegChanged(addr);
}

// Changes only the register's own number. The library's table slot is filled from it by AddReg and
// later changed by MoveAddrs, not from here.
HRESULT CRegObj::SetAddr(UINT addr) {
  if (addr > PROJ_REG_MAX_ADDR) return E_INVALIDARG;
  if (!Allowed(PROJ_REG_EDIT_ADDR)) return E_ACCESSDENIED;
  if (m_data.addr == static_cast<int>(addr)) return S_OK;
  m_data.addr = static_cast<int>(addr);
  NotifyOwners();
  return S_OK;
}

// Shared by name and comment. The mask is checked before the comparison, so a locked field gives
// E_ACCESSDENIED even when the text is the same.
HRESULT CRegObj::SetText(QString& field, const QString& v, UINT bit) {
  if (!Allowed(bit)) return E_ACCESSDENIED;
  if (field == v) return S_OK;
  field = v;
  NotifyOwners();
  return S_OK;
}

HRESULT CRegObj::SetName(const QString& name) { return SetText(m_data.name, name, PROJ_REG_EDIT_NAME); }
HRESULT CRegObj::SetComment(const QString& comment) { return SetText(m_data.comment, comment, PROJ_REG_EDIT_COMMENT); }

HRESULT CRegObj::SetFlag(BOOL& field, BOOL v, UINT bit) {
  if (!Allowed(bit)) return E_ACCESSDENIED;
  // Any nonzero input becomes TRUE before the comparison; otherwise 5 over a stored TRUE would
  // count as a change.
  const BOOL b = v ? TRUE : FALSE;
  if (field == b) return S_OK;
  field = b;
  NotifyOwners();
  return S_OK;
}

HRESULT CRegObj::SetMarked(BOOL marked) { return SetFlag(m_data.marked, marked, PROJ_REG_EDIT_MARKED); }
HRESULT CRegObj::SetReadable(BOOL readable) { return SetFlag(m_data.readable, readable, PROJ_REG_EDIT_READABLE); }
HRESULT CRegObj::SetWritable(BOOL writable) { return SetFlag(m_data.writable, writable, PROJ_REG_EDIT_WRITABLE); }
HRESULT CRegObj::SetNotify(BOOL notify) { return SetFlag(m_data.notify, notify, PROJ_REG_EDIT_NOTIFY); }

// Not subject to the mask itself, so a locked register can be unlocked again. Unknown bits are
// dropped and owners are not told.
HRESULT CRegObj::SetEditMask(UINT mask) {
  m_data.editMask = mask & PROJ_REG_EDIT_ALL;
  return S_OK;
}

// ---- owners ----

HRESULT CRegObj::GetOwner(int index, IProjRegOwner** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (index < 0 || index >= GetOwnerCount()) return PROJ_E_REG_NOT_FOUND;
  *out = m_owners[index];
  (*out)->AddRef();
  return S_OK;
}

// The same owner may be added more than once; each entry holds its own reference and needs its own
// removal.
HRESULT CRegObj::AddOwner(IProjRegOwner* owner) {
  if (!owner) return E_FAIL;
  try {
    // Grows by 16 entries at a time. The reference is taken only after the entry is stored, so a
    // failed allocation leaves no count behind.
    if (m_owners.size() == m_owners.capacity()) m_owners.reserve(m_owners.size() + 16);
    m_owners.push_back(owner);
  } catch (...) {
    return E_FAIL;
  }
  owner->AddRef();
  return S_OK;
}

HRESULT CRegObj::RemoveOwnerAt(int index) {
  if (index < 0 || index >= GetOwnerCount()) return E_FAIL;
  IProjRegOwner* o = m_owners[index];
  // Erased before the release, because the release may end the owner or call back into this list.
  m_owners.erase(m_owners.begin() + index);
  o->Release();
  return S_OK;
}

// Removes the first matching entry only; an owner that is not listed gives E_FAIL.
HRESULT CRegObj::RemoveOwner(IProjRegOwner* owner) {
  const int i = FindOwner(owner);
  return i < 0 ? E_FAIL : RemoveOwnerAt(i);
}

int CRegObj::FindOwner(IProjRegOwner* owner) {
  for (size_t i = 0; i < m_owners.size(); ++i) {
    if (m_owners[i] == owner) return static_cast<int>(i);
  }
  return -1;
}

// ---- type and value setters ----

template <class T>
HRESULT CRegObj::ApplyType(bool loading, T initial, T min, T max, void (CRegCell::*set)(T)) {
  // Both checks come before the first write, so a refused type leaves the old type, value and
  // range intact. `loading` skips the mask and the notification.
  if (!loading && !Allowed(PROJ_REG_EDIT_TYPE)) return E_ACCESSDENIED;
  if (!InRange(initial, min, max)) return E_FAIL;
  // A valid new type replaces whatever nodes were kept from a failed load; leaving them would keep
  // stale data on the register.
  m_data.unreadType.clear();
  (m_data.value.*set)(initial);
  (m_data.min.*set)(min);
  (m_data.max.*set)(max);
  if (!loading) NotifyOwners();
  return S_OK;
}

HRESULT CRegObj::SetTypeS8(int initial, int min, int max) {
  return ApplyType<int8_t>(false, static_cast<int8_t>(initial), static_cast<int8_t>(min), static_cast<int8_t>(max),
                           &CRegCell::SetS8);
}
HRESULT CRegObj::SetTypeU8(UINT initial, UINT min, UINT max) {
  return ApplyType<uint8_t>(false, static_cast<uint8_t>(initial), static_cast<uint8_t>(min), static_cast<uint8_t>(max),
                            &CRegCell::SetU8);
}
HRESULT CRegObj::SetTypeS16(int initial, int min, int max) {
  return ApplyType<int16_t>(false, static_cast<int16_t>(initial), static_cast<int16_t>(min), static_cast<int16_t>(max),
                            &CRegCell::SetS16);
}
HRESULT CRegObj::SetTypeU16(UINT initial, UINT min, UINT max) {
  return ApplyType<uint16_t>(false, static_cast<uint16_t>(initial), static_cast<uint16_t>(min),
                             static_cast<uint16_t>(max), &CRegCell::SetU16);
}
HRESULT CRegObj::SetTypeS32(int32_t initial, int32_t min, int32_t max) {
  return ApplyType<int32_t>(false, initial, min, max, &CRegCell::SetS32);
}
HRESULT CRegObj::SetTypeU32(UINT initial, UINT min, UINT max) {
  return ApplyType<uint32_t>(false, initial, min, max, &CRegCell::SetU32);
}
HRESULT CRegObj::SetTypeR32(float initial, float min, float max) {
  return ApplyType<float>(false, initial, min, max, &CRegCell::SetR32);
}

HRESULT CRegObj::ApplyStr(bool loading, const QString& initial, UINT maxLength, LCID lcid) {
  if (!loading && !Allowed(PROJ_REG_EDIT_TYPE)) return E_ACCESSDENIED;
  // A locale for which no ANSI code page is found is refused before anything changes.
  const UINT codePage = ProjLocaleAnsiCodePage(lcid);
  if (codePage == 0) return E_FAIL;
  m_data.unreadType.clear();
  m_data.value.SetStr(initial);
  // For a text the range cells hold lengths as U32, with the minimum fixed at 0, so FormatMin and
  // FormatMax print lengths.
  m_data.min.SetU32(0);
  m_data.max.SetU32(maxLength);
  m_data.lcid = lcid;
  m_data.codePage = codePage;
  if (!loading) NotifyOwners();
  return S_OK;
}

HRESULT CRegObj::SetTypeStr(const QString& initial, UINT maxLength, LCID lcid) {
  return ApplyStr(false, initial, maxLength, lcid);
}

HRESULT CRegObj::SetTypeBin(const void* data, UINT length, UINT maxLength) {
  if (!Allowed(PROJ_REG_EDIT_TYPE)) return E_ACCESSDENIED;
  // Null data is refused even with length 0, and so is a maximum of 0.
  if (!data || maxLength == 0 || length > maxLength) return E_FAIL;
  m_data.unreadType.clear();
  // This QByteArray constructor copies the bytes, so the caller's buffer may go away afterwards.
  m_data.value.SetBin(QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(length)));
  m_data.min.SetU32(0);
  m_data.max.SetU32(maxLength);
  NotifyOwners();
  return S_OK;
}

// The setter must match the current type; it never converts, so a U8 value on an S16 register
// gives E_FAIL. `get` reads value, minimum and maximum alike.
template <class T>
HRESULT CRegObj::ApplyValue(UINT type, T v, T (CRegCell::*get)() const, void (CRegCell::*set)(T)) {
  if (GetType() != type) return E_FAIL;
  if (!Allowed(PROJ_REG_EDIT_VALUE)) return E_ACCESSDENIED;
  // Tested before the range, so setting the current value again succeeds without a notification.
  // With a range of 0 to 10 and a value of 4, setting 4 does nothing, 7 is stored and announced,
  // and 11 gives E_FAIL.
  if (Same(v, (m_data.value.*get)())) return S_OK;
  if (!InRange(v, (m_data.min.*get)(), (m_data.max.*get)())) return E_FAIL;
  (m_data.value.*set)(v);
  NotifyOwners();
  return S_OK;
}

HRESULT CRegObj::SetValueS8(int value) {
  return ApplyValue<int8_t>(PROJ_REG_S8, static_cast<int8_t>(value), &CRegCell::AsS8, &CRegCell::SetS8);
}
HRESULT CRegObj::SetValueU8(UINT value) {
  return ApplyValue<uint8_t>(PROJ_REG_U8, static_cast<uint8_t>(value), &CRegCell::AsU8, &CRegCell::SetU8);
}
HRESULT CRegObj::SetValueS16(int value) {
  return ApplyValue<int16_t>(PROJ_REG_S16, static_cast<int16_t>(value), &CRegCell::AsS16, &CRegCell::SetS16);
}
HRESULT CRegObj::SetValueU16(UINT value) {
  return ApplyValue<uint16_t>(PROJ_REG_U16, static_cast<uint16_t>(value), &CRegCell::AsU16, &CRegCell::SetU16);
}
HRESULT CRegObj::SetValueS32(int32_t value) {
  return ApplyValue<int32_t>(PROJ_REG_S32, value, &CRegCell::AsS32, &CRegCell::SetS32);
}
HRESULT CRegObj::SetValueU32(UINT value) {
  return ApplyValue<uint32_t>(PROJ_REG_U32, value, &CRegCell::AsU32, &CRegCell::SetU32);
}
HRESULT CRegObj::SetValueR32(float value) {
  return ApplyValue<float>(PROJ_REG_R32, value, &CRegCell::AsR32, &CRegCell::SetR32);
}

HRESULT CRegObj::SetValueStr(const QString& value) {
  if (GetType() != PROJ_REG_STR) return E_FAIL;
  if (!Allowed(PROJ_REG_EDIT_VALUE)) return E_ACCESSDENIED;
  if (m_data.value.Str() == value) return S_OK;
  m_data.value.SetStr(value);
  NotifyOwners();
  return S_OK;
}

HRESULT CRegObj::SetValueBin(const void*, UINT) { return E_FAIL; }

// ---- formatting ----

int CRegObj::FormatValue(QString& buf, UINT size, int digits) {
  // Checked here as well as in Format, because the masked branch goes straight to CopyToBuffer,
  // which needs a size of at least 1.
  if (size == 0) return E_INVALIDARG;
  // A value that may not be shown reads as one asterisk whatever its type. The limits are not
  // masked.
  if (!Allowed(PROJ_REG_EDIT_SHOW)) return CopyToBuffer(buf, size, QStringLiteral("*"));
  return m_data.value.Format(buf, size, digits);
}

int CRegObj::FormatMin(QString& buf, UINT size, int digits) { return m_data.min.Format(buf, size, digits); }
int CRegObj::FormatMax(QString& buf, UINT size, int digits) { return m_data.max.Format(buf, size, digits); }

// ---- project file ----

void CRegObj::ReadTyped(const CVelXmlNode& reg, UINT type) {
  // A node that is missing or does not fit the type leaves the register untyped,
  // as an inconsistent range does.
  const auto numbers = [&]<class T>(void (CRegCell::*set)(T)) {
    // All three nodes are read before anything is applied, so the register gets a complete type or
    // none.
    T min{}, max{}, initial{};
    if (ReadNumber(reg, QStringLiteral("Min"), min) && ReadNumber(reg, QStringLiteral("Max"), max) &&
        ReadNumber(reg, QStringLiteral("Ini"), initial)) {
      // The result can be ignored: a refusal leaves the value cell empty, which LoadXml detects
      // through GetType.
      ApplyType<T>(true, initial, min, max, set);
    }
  };
  switch (type) {
    case PROJ_REG_S8: numbers(&CRegCell::SetS8); break;
    case PROJ_REG_U8: numbers(&CRegCell::SetU8); break;
    case PROJ_REG_S16: numbers(&CRegCell::SetS16); break;
    case PROJ_REG_U16: numbers(&CRegCell::SetU16); break;
    case PROJ_REG_S32: numbers(&CRegCell::SetS32); break;
    case PROJ_REG_U32: numbers(&CRegCell::SetU32); break;
    case PROJ_REG_R32: numbers(&CRegCell::SetR32); break;
    case PROJ_REG_STR: {
      uint32_t maxLength = 0;
      uint32_t lcid = 0;
      QString initial;
      // "Min" is not required for a text, as its minimum is fixed at 0.
      if (reg.ReadUInt(QStringLiteral("Max"), maxLength) && reg.ReadStr(QStringLiteral("Ini"), initial) &&
          reg.ReadULongH(QStringLiteral("LCID"), lcid)) {
        ApplyStr(true, initial, maxLength, lcid);
      }
      break;
    }
  }
}

// Gives S_OK for a register left untyped by unusable type nodes, but E_FAIL for a bad address or
// an unknown type name. A failed load does not restore the previous data. Owners are not told, and
// the edit mask is not consulted.
HRESULT CRegObj::LoadXml(CVelXmlNode& reg) {
  if (reg.IsNull()) return E_INVALIDARG;
  try {
    // Starts from defaults so that nothing from an earlier load survives. This also resets the
    // edit mask and the marked flag, which SaveXml does not write.
    m_data = CRegData{};
    int32_t addr = -1;
    // An address outside 0..0xFFFF is refused like a missing one.
    if (!reg.ReadInt(QStringLiteral("Addr"), addr) || addr < 0 || addr > static_cast<int32_t>(PROJ_REG_MAX_ADDR)) {
      return E_FAIL;
    }
    m_data.addr = addr;
    // The results of these reads are not checked, so a missing text or flag does not fail the
    // load.
    reg.ReadStr(QStringLiteral("Name"), m_data.name);
    reg.ReadStr(QStringLiteral("Comment"), m_data.comment);
    reg.ReadBool(QStringLiteral("Readable"), m_data.readable);
    reg.ReadBool(QStringLiteral("Writable"), m_data.writable);
    reg.ReadBool(QStringLiteral("Notify"), m_data.notify);
    QString typeName;
    reg.ReadStr(QStringLiteral("Type"), typeName);
    const UINT type = TypeFromName(typeName);
    if (type == PROJ_REG_NONE) return E_FAIL;
    ReadTyped(reg, type);
    // A known type name with unusable nodes, such as U8 with a "Max" of 300. The raw texts are
    // kept so that the next save writes them back unchanged instead of losing them.
    if (GetType() == PROJ_REG_NONE) {
      m_data.unreadType.emplace_back(QStringLiteral("Type"), typeName);
      for (const char* tag : {"Min", "Max", "Ini", "LCID"}) {
        const CVelXmlNode node = reg.FindChild(QString::fromLatin1(tag));
        // Only nodes that exist are kept, so saving does not invent empty ones.
        if (!node.IsNull()) m_data.unreadType.emplace_back(QString::fromLatin1(tag), node.Text());
      }
    }
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}

// Writes the nodes that ReadTyped expects for the same type; a change to one side needs the
// matching change in the other.
void CRegObj::WriteTyped(CVelXmlNode& reg) const {
  const UINT type = m_data.value.Type();
  const char16_t* name = NameOfType(type);
  if (!name) {
    // No project-file form: the common nodes only, and the type nodes as read
    // when they left the register without a type.
    for (const auto& [tag, text] : m_data.unreadType) reg.WriteStr(tag, text);
    return;
  }
  reg.WriteStr(QStringLiteral("Type"), QString::fromUtf16(name));
  // The accessor is passed in so that sign and width are restored before widening: an S8 minimum
  // stored as 0xFF is written as -1, not 255.
  const auto ints = [&](auto get) {
    reg.WriteInt(QStringLiteral("Min"), (m_data.min.*get)());
    reg.WriteInt(QStringLiteral("Max"), (m_data.max.*get)());
    reg.WriteInt(QStringLiteral("Ini"), (m_data.value.*get)());
  };
  const auto uints = [&](auto get) {
    reg.WriteUInt(QStringLiteral("Min"), (m_data.min.*get)());
    reg.WriteUInt(QStringLiteral("Max"), (m_data.max.*get)());
    reg.WriteUInt(QStringLiteral("Ini"), (m_data.value.*get)());
  };
  switch (type) {
    case PROJ_REG_S8: ints(&CRegCell::AsS8); break;
    case PROJ_REG_U8: uints(&CRegCell::AsU8); break;
    case PROJ_REG_S16: ints(&CRegCell::AsS16); break;
    case PROJ_REG_U16: uints(&CRegCell::AsU16); break;
    case PROJ_REG_S32: ints(&CRegCell::AsS32); break;
    case PROJ_REG_U32: uints(&CRegCell::AsU32); break;
    case PROJ_REG_R32:
      reg.WriteFloat(QStringLiteral("Min"), m_data.min.AsR32());
      reg.WriteFloat(QStringLiteral("Max"), m_data.max.AsR32());
      reg.WriteFloat(QStringLiteral("Ini"), m_data.value.AsR32());
      break;
    case PROJ_REG_STR:
      // Written as a constant, matching the minimum that ApplyStr sets.
      reg.WriteUInt(QStringLiteral("Min"), 0);
      reg.WriteUInt(QStringLiteral("Max"), m_data.max.AsU32());
      reg.WriteStr(QStringLiteral("Ini"), m_data.value.Str());
      // Only the locale is stored; the code page is derived from it again on loading.
      reg.WriteULongH(QStringLiteral("LCID"), m_data.lcid);
      break;
  }
}

HRESULT CRegObj::SaveXml(CVelXmlNode& reg) {
  if (reg.IsNull()) return E_INVALIDARG;
  // The refusals come before the first write, so a register that is left out adds nothing to the
  // element.
  if (!Allowed(PROJ_REG_EDIT_SAVE)) return E_ACCESSDENIED;
  // A negative address means none has been set, and LoadXml would refuse it on reading.
  if (m_data.addr < 0) return E_FAIL;
  try {
    reg.WriteInt(QStringLiteral("Addr"), m_data.addr);
    reg.WriteStr(QStringLiteral("Name"), m_data.name);
    reg.WriteStr(QStringLiteral("Comment"), m_data.comment);
    reg.WriteBool(QStringLiteral("Readable"), m_data.readable);
    reg.WriteBool(QStringLiteral("Writable"), m_data.writable);
    reg.WriteBool(QStringLiteral("Notify"), m_data.notify);
    WriteTyped(reg);
    return S_OK;
  } catch (...) {
    return E_FAIL;
  }
}
