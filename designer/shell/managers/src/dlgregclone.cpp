/*
 * Asks for a number of copies, then clones one source register that many times at free user
 * addresses. OK runs accept, which parses the count, checks it against the copy limit and the free
 * addresses, has PickAddresses choose the targets and CloneOne fill each of them. The addresses
 * that succeeded collect in m_addresses, and the project is marked modified before the dialog
 * closes. A failed check reports its reason and leaves the dialog open.
 */
#include "shellmanagers/dlgregclone.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "managerutil.h"
#include "modelcore/project/valueparser.h"
#include "platform/dlgbuttons.h"
#include "shellbase/designerstrings.h"

namespace {

// The free addresses of first..last, in ascending order, until `enough` are found.
void CollectFree(IProjRegLib* lib, int first, int last, size_t enough, std::vector<UINT>& out) {
  // A negative result from FindFreeAddr ends the loop. Each further search starts one past the
  // last hit, and the tests of first and a against last keep an empty range from being searched.
  for (int a = first <= last ? lib->FindFreeAddr(first, last, -1) : -1; a >= 0 && out.size() < enough;
       a = a < last ? lib->FindFreeAddr(a + 1, last, -1) : -1) {
    out.push_back(static_cast<UINT>(a));
  }
}

}  // namespace

CDlgRegClone::CDlgRegClone(IProjReg* source, QWidget* parent)
    : CWuxDlgBase(parent), m_countEdit(Named(new QLineEdit(QStringLiteral("1")), 1709)) {
  setObjectName(QStringLiteral("172"));
  setWindowTitle(QStringLiteral("克隆寄存器"));
  m_source.Set(CRegRef::kAllTypes, source, nullptr);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("克隆份数(&N)："), m_countEdit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(CreateOkCancelRow(this));
  resize(280, sizeHint().height());
}

int CDlgRegClone::CountFreeAddresses() {
  IProjRegLib* lib = ProjectRegs();
  if (!lib) return 0;
  std::vector<UINT> free;
  // The range 0..kLastUserAddr holds kLastUserAddr + 1 addresses, so this limit cannot stop the
  // count early.
  CollectFree(lib, 0, kLastUserAddr, kLastUserAddr + 1, free);
  return static_cast<int>(free.size());
}

std::vector<UINT> CDlgRegClone::PickAddresses(UINT count) const {
  std::vector<UINT> out;
  IProjRegLib* lib = ProjectRegs();
  if (!lib) return out;
  IProjReg* source = m_source.GetReg();
  const int own = source ? source->GetAddr() : -1;
  // Addresses above the source come first, then those below it. With the source at 10, a count of
  // 3 and only 8, 11 and 12 free, the result is 11, 12, 8. Both passes append to the same vector,
  // so count limits their total.
  CollectFree(lib, own + 1, kLastUserAddr, count, out);
  // Without a source, own is -1 and the first pass has already covered the range from 0; with own
  // at 0 nothing lies below. The min keeps the pass inside the user range when the source sits
  // above it.
  if (own > 0) CollectFree(lib, 0, std::min(own - 1, static_cast<int>(kLastUserAddr)), count, out);
  return out;
}

BOOL CDlgRegClone::CloneOne(UINT address) {
  IProjRegLib* lib = ProjectRegs();
  IProjReg* src = m_source.GetReg();
  CVelObjPtr<IProjReg> reg;
  if (!lib || !src || FAILED(lib->CreateReg(&reg)) || !reg) return FALSE;
  HRESULT hr = E_FAIL;
  // The type decides which getters and setter apply, so value and limits are copied in the
  // register's own type. An unlisted type gives up before anything is added to the library.
  switch (src->GetType()) {
    case PROJ_REG_S8: hr = reg->SetTypeS8(src->GetValueS8(), src->GetMinS8(), src->GetMaxS8()); break;
    case PROJ_REG_U8: hr = reg->SetTypeU8(src->GetValueU8(), src->GetMinU8(), src->GetMaxU8()); break;
    case PROJ_REG_S16: hr = reg->SetTypeS16(src->GetValueS16(), src->GetMinS16(), src->GetMaxS16()); break;
    case PROJ_REG_U16: hr = reg->SetTypeU16(src->GetValueU16(), src->GetMinU16(), src->GetMaxU16()); break;
    case PROJ_REG_S32: hr = reg->SetTypeS32(src->GetValueS32(), src->GetMinS32(), src->GetMaxS32()); break;
    case PROJ_REG_U32: hr = reg->SetTypeU32(src->GetValueU32(), src->GetMinU32(), src->GetMaxU32()); break;
    case PROJ_REG_R32: hr = reg->SetTypeR32(src->GetValueR32(), src->GetMinR32(), src->GetMaxR32()); break;
    case PROJ_REG_STR: hr = reg->SetTypeStr(src->GetValueStr(), src->GetMaxStrLength(), src->GetLcid()); break;
    default: return FALSE;
  }
  if (FAILED(hr)) return FALSE;
  reg->SetAddr(address);
  reg->SetName(src->GetName());
  reg->SetComment(src->GetComment());
  reg->SetReadable(src->GetReadable());
  reg->SetWritable(src->GetWritable());
  reg->SetNotify(src->GetNotify());
  // The register is added last, with its address, texts and flags already set. Any earlier failure
  // returns without touching the library's contents.
  return SUCCEEDED(lib->AddReg(reg.get())) ? TRUE : FALSE;
}

void CDlgRegClone::accept() {
  CValueParser parser;
  uint32_t count = 0;
  if (!parser.ParseUInt32(m_countEdit->text(), count)) {
    Report(MB_ICONERROR, kStrBadCloneCount);
    return;
  }
  if (count > kMaxCopies) {
    Report(MB_ICONERROR, kStrCloneTooMany, static_cast<int>(kMaxCopies));
    return;
  }
  const int free = CountFreeAddresses();
  // The count comes from a vector's size and is never negative, so the cast to unsigned is exact.
  if (static_cast<UINT>(free) < count) {
    Report(MB_ICONERROR, kStrCloneNoAddresses, free);
    return;
  }
  m_addresses.clear();
  // The whole list of targets is fixed before the first clone takes an address.
  for (const UINT address : PickAddresses(count)) {
    if (CloneOne(address)) m_addresses.push_back(address);  // a failing copy is skipped silently
  }
  MarkProjectModified();
  CWuxDlgBase::accept();
}
