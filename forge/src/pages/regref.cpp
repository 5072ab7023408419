#include "pages/regref.h"

#include "build/builderext.h"
#include "build/mainpack.h"
#include "build/projmgr.h"

namespace ProjBuild {

BOOL CRegRef::Bind(UINT addr) {
  IProjRegLib* lib = g_build.projMgr ? g_build.projMgr->Regs().GetInterface() : nullptr;
  if (!lib) return FALSE;
  IProjReg* reg = nullptr;
  if (FAILED(lib->GetRegByAddr(addr, &reg)) || !reg) return FALSE;
  if ((reg->GetType() & m_mask) == 0) {
    reg->Release();
    return FALSE;
  }
  Reset();
  m_reg = reg;
  if (m_owner) m_reg->AddOwner(m_owner);
  return TRUE;
}

void CRegRef::Reset() {
  if (!m_reg) return;
  if (m_owner) m_reg->RemoveOwner(m_owner);
  m_reg->Release();
  m_reg = nullptr;
}

uint16_t RegIndexOf(const CMainPack& pack, const CRegRef& ref) {
  if (!ref.Get()) BuildFailInternal();
  // Addresses are 0..0xFFFE and each is in the table once: every index fits.
  const int index = pack.FindRegIndex(static_cast<UINT>(ref.Get()->GetAddr()));
  if (index < 0) BuildFailInternal();
  return Narrow<uint16_t>(index);
}

uint16_t RegIndexOrNone(const CMainPack& pack, const CRegRef& ref) {
  return ref.Get() ? RegIndexOf(pack, ref) : kPrjNone16;
}

}  // namespace ProjBuild
