/*
 * Puts the fixed system registers into a project's register library and keeps the user's changes
 * to them in an XML file. Loading goes in two stages: every table row is placed and reset to its
 * defaults, then the file is laid over the result. The edit mask ties the parts together: it is
 * opened while the defaults are written, narrowed to the row's own mask afterwards, and from then
 * on decides which properties are read from or written to the file.
 */
#include "modelext/sysregs.h"

#include <QFileInfo>

#include "forge_strings.h"
#include "modelcore/project/projpath.h"
#include "modelext/services.h"
#include "platform/velxml.h"

namespace ProjSysReg {

namespace {

// Rows with this mask let the file carry only the notify flag. Rows with mask 0 take nothing from
// the file, and saving writes just their address.
constexpr UINT kNotifyOnly = PROJ_REG_EDIT_NOTIFY;

// clang-format off
constexpr SysRegDef kTable[] = {
    {u"SYS_REG_POWER_CONTROL",             8501, kNotifyOnly, 0xFF00, 1, 1, 0, PROJ_REG_STR, 0, 16, 1033},
    {u"SYS_REG_CURRENT_SCREEN_BRIGHTNESS", 8503, kNotifyOnly, 0xFF01, 1, 1, 0, PROJ_REG_U8, 0, 0, 255},
    {u"SYS_REG_CURRENT_PAGE",              8505, kNotifyOnly, 0xFF02, 1, 1, 0, PROJ_REG_U16, 0, 0, 4095},
    {u"SYS_REG_RTC_YEAR",                  8507, kNotifyOnly, 0xFF03, 1, 1, 0, PROJ_REG_U16, 1601, 1601, 30827},
    {u"SYS_REG_RTC_MONTH",                 8509, kNotifyOnly, 0xFF04, 1, 1, 0, PROJ_REG_U8, 1, 1, 12},
    {u"SYS_REG_RTC_DAY",                   8511, kNotifyOnly, 0xFF05, 1, 1, 0, PROJ_REG_U8, 1, 1, 31},
    {u"SYS_REG_RTC_DAY_OF_WEEK",           8512, kNotifyOnly, 0xFF06, 1, 1, 0, PROJ_REG_U8, 0, 0, 6},
    {u"SYS_REG_RTC_HOUR",                  8513, kNotifyOnly, 0xFF07, 1, 1, 0, PROJ_REG_U8, 0, 0, 23},
    {u"SYS_REG_RTC_MINUTE",                8515, kNotifyOnly, 0xFF08, 1, 1, 0, PROJ_REG_U8, 0, 0, 59},
    {u"SYS_REG_RTC_SECOND",                8517, kNotifyOnly, 0xFF09, 1, 1, 0, PROJ_REG_U8, 0, 0, 59},
    {u"SYS_REG_BUZZER",                    8518, 0,           0xFF0A, 0, 1, 0, PROJ_REG_U16, 0, 0, 65535},
    {u"SYS_REG_TOUCH_ENABLE",              8519, 0,           0xFF0B, 1, 1, 1, PROJ_REG_U8, 1, 0, 1},
    {u"SYS_REG_CONTROL_ENABLE",            8520, 0,           0xFF0C, 1, 1, 0, PROJ_REG_U16, 0, 0, 65534},
    {u"SYS_REG_CONTROL_DISABLE",           8521, 0,           0xFF0D, 1, 1, 0, PROJ_REG_U16, 0, 0, 65534},
    {u"SYS_REG_CONTROL_SET_FOCUS",         8522, 0,           0xFF0E, 1, 1, 0, PROJ_REG_U16, 0, 0, 65535},
    {u"SYS_REG_CONTROL_KEY_INPUT",         8523, 0,           0xFF0F, 0, 1, 0, PROJ_REG_U16, 0, 0, 65535},
};
// clang-format on

const QString kFile = QStringLiteral("sysregs.xml");
const QString kTagDoc = QStringLiteral("Doc");
const QString kTagRegs = QStringLiteral("Regs");
// Used when writing; ApplyFile takes any element below the group as a register, whatever its name.
const QString kTagReg = QStringLiteral("Reg");
const QString kTagAddr = QStringLiteral("Addr");
const QString kTagName = QStringLiteral("Name");
const QString kTagComment = QStringLiteral("Comment");
const QString kTagNotify = QStringLiteral("Notify");

// Type and range through the setter of the row's type; results are not needed:
// the register's mask allows everything at this point.
void SetType(IProjReg* reg, const SysRegDef& def) {
  // The bounds are held as int32_t for all types and converted to what the chosen setter takes.
  const int32_t i = def.initial, lo = def.minimum, hi = def.maximum;
  const auto u = [](int32_t v) { return static_cast<UINT>(v); };
  switch (def.type) {
    case PROJ_REG_S8: reg->SetTypeS8(i, lo, hi); break;
    case PROJ_REG_U8: reg->SetTypeU8(u(i), u(lo), u(hi)); break;
    case PROJ_REG_S16: reg->SetTypeS16(i, lo, hi); break;
    case PROJ_REG_U16: reg->SetTypeU16(u(i), u(lo), u(hi)); break;
    case PROJ_REG_S32: reg->SetTypeS32(i, lo, hi); break;
    case PROJ_REG_U32: reg->SetTypeU32(u(i), u(lo), u(hi)); break;
    case PROJ_REG_R32: reg->SetTypeR32(static_cast<float>(i), static_cast<float>(lo), static_cast<float>(hi)); break;
    // The numeric columns change meaning here: SYS_REG_POWER_CONTROL, with 16 and 1033, becomes an
    // empty string of at most 16 with LCID 1033.
    case PROJ_REG_STR: reg->SetTypeStr(QString(), u(lo), static_cast<LCID>(hi)); break;
    default: break;
  }
}

// The row's register in `regs`, made and added when the address is free; it then
// accepts every change.
HRESULT PlaceRow(IProjRegLib* regs, const SysRegDef& def, CVelObjPtr<IProjReg>& reg) {
  if (SUCCEEDED(regs->GetRegByAddr(def.addr, &reg)) && reg) {
    // A register from an earlier load still carries its row's narrow mask, which would stand in
    // the way of the defaults that ApplyRow is about to write.
    reg->SetEditMask(PROJ_REG_EDIT_ALL);
    return S_OK;
  }
  if (FAILED(regs->CreateReg(&reg)) || !reg) return E_FAIL;
  reg->SetEditMask(PROJ_REG_EDIT_ALL);
  // Set before the register is added, so it enters the library under the address that GetRegByAddr
  // looks for.
  reg->SetAddr(def.addr);
  return FAILED(regs->AddReg(reg.get())) ? E_FAIL : S_OK;
}

void ApplyRow(IProjReg* reg, const SysRegDef& def) {
  // SaveSysRegs skips unmarked registers, so without this mark the user's changes would not reach
  // the file.
  reg->SetMarked(TRUE);
  reg->SetReadable(def.readable);
  reg->SetWritable(def.writable);
  reg->SetNotify(def.notify);
  reg->SetName(QString::fromUtf16(def.name));
  // LoadStr needs forge's string table, which LoadSysRegs makes current before it walks the rows.
  reg->SetComment(LoadStr(def.comment));
  SetType(reg, def);
  // Must stay last: the row's mask closes properties that the calls above still have to set.
  reg->SetEditMask(def.editMask);
}

// The user's changes kept in "sysregs.xml"; what the mask forbids is ignored.
HRESULT ApplyFile(IProjRegLib* regs, const QString& path) {
  // No file means no user changes, so the defaults stand and loading succeeds.
  if (!QFileInfo::exists(path)) return S_OK;
  CVelXmlDoc doc;
  if (FAILED(doc.Load(path))) return E_FAIL;
  const CVelXmlNode root = doc.Root();
  if (root.IsNull() || root.Name() != kTagDoc) return E_FAIL;
  const CVelXmlNode group = root.FindChild(kTagRegs);
  if (group.IsNull()) return E_FAIL;
  for (CVelXmlNode item = group.FirstChild(); !item.IsNull(); item = item.NextSibling()) {
    if (item.Kind() != XML_NODE_ELEMENT) continue;
    int32_t addr = -1;
    // -1 matches no row. An entry without an address, or with one outside the table, fails the
    // whole load, which keeps the file from changing ordinary registers; entries handled before it
    // stay applied.
    if (!item.ReadInt(kTagAddr, addr) || !FindSysRegDef(addr)) return E_FAIL;
    CVelObjPtr<IProjReg> reg;
    if (FAILED(regs->GetRegByAddr(static_cast<UINT>(addr), &reg)) || !reg) return E_FAIL;
    // This is the row's mask, set by ApplyRow just before, so the table and not the file decides
    // what may change.
    const UINT mask = reg->GetEditMask();
    QString text;
    // A tag that is absent or unreadable leaves the default in place and is not an error.
    if ((mask & PROJ_REG_EDIT_NAME) && item.ReadStr(kTagName, text)) reg->SetName(text);
    if ((mask & PROJ_REG_EDIT_COMMENT) && item.ReadStr(kTagComment, text)) reg->SetComment(text);
    BOOL notify = FALSE;
    if ((mask & PROJ_REG_EDIT_NOTIFY) && item.ReadBool(kTagNotify, notify)) reg->SetNotify(notify);
  }
  return S_OK;
}

class CSRImpl final : public CObjBaseImpl<IProjSysRegLib> {
 public:
  HRESULT LoadSysRegs(IProjRegLib* regs, IProjPath* project) override {
    if (!regs || !project) return E_INVALIDARG;
    const CStringTableScope strings(&kForgeStrings);
    // All defaults go in before the file is read, because ApplyFile expects to find a register at
    // every address it meets.
    for (const SysRegDef& def : kTable) {
      CVelObjPtr<IProjReg> reg;
      // A failure ends the load at once; rows placed earlier remain in the library.
      if (FAILED(PlaceRow(regs, def, reg))) return E_FAIL;
      ApplyRow(reg.get(), def);
    }
    return ApplyFile(regs, project->GetConfigPath(kFile));
  }

  HRESULT SaveSysRegs(IProjRegLib* regs, IProjPath* project) override {
    if (!regs || !project) return E_INVALIDARG;
    const CStringTableScope strings(&kForgeStrings);
    CVelXmlDoc doc;
    CVelXmlNode root = CVelXmlNode::NewElement(kTagDoc);
    if (root.IsNull() || FAILED(doc.SetRoot(root))) return E_FAIL;
    CVelXmlNode group;
    const int count = regs->GetCount();
    for (int i = 0; i < count; ++i) {
      CVelObjPtr<IProjReg> reg;
      // A register that cannot be fetched is passed over, whereas a failure to build or save the
      // document fails the call.
      if (FAILED(regs->GetRegAt(i, &reg)) || !reg) continue;
      // The library also holds registers outside the table; both tests must pass, so only
      // addresses that ApplyFile accepts are written.
      if (!reg->GetMarked() || !FindSysRegDef(reg->GetAddr())) continue;
      if (group.IsNull()) {
        group = root.AppendElement(kTagRegs);
        if (group.IsNull()) return E_FAIL;
      }
      CVelXmlNode item = group.AppendElement(kTagReg);
      if (item.IsNull()) return E_FAIL;
      // Mirrors the mask tests in ApplyFile: 0xFF03 is saved with its address and notify flag,
      // 0xFF0B with its address alone.
      const UINT mask = reg->GetEditMask();
      item.WriteInt(kTagAddr, reg->GetAddr());
      if (mask & PROJ_REG_EDIT_NAME) item.WriteStr(kTagName, reg->GetName());
      if (mask & PROJ_REG_EDIT_COMMENT) item.WriteStr(kTagComment, reg->GetComment());
      if (mask & PROJ_REG_EDIT_NOTIFY) item.WriteBool(kTagNotify, reg->GetNotify());
    }
    return FAILED(doc.Save(project->GetConfigPath(kFile))) ? E_FAIL : S_OK;
  }
};

}  // namespace

// The span views a constant table that lives as long as the program, so the rows may be kept by
// pointer.
std::span<const SysRegDef> SysRegDefTable() { return kTable; }

const SysRegDef* FindSysRegDef(int addr) {
  for (const SysRegDef& def : kTable) {
    // Compared as int, so a negative address such as ApplyFile's -1 cannot match: 0xFF00 becomes
    // 65280.
    if (static_cast<int>(def.addr) == addr) return &def;
  }
  return nullptr;
}

HRESULT CreateService(IProjSysRegLib** out) {
  // Without `out` there is nowhere to put the object; otherwise it is cleared first, so a failed
  // creation does not leave an old pointer behind.
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CSRImpl>(out);
}

}  // namespace ProjSysReg
