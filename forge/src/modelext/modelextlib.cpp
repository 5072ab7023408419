// The library object behind "CreateModelExtLibObject": hands out a new service
// object per identifier.
#include <cstring>

#include "modelcore/interfaces/modelext.h"
#include "modelext/services.h"

namespace {

// Identifiers match only when all their bytes are equal; a GUID has no padding that could differ.
bool SameId(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

template <class I>
HRESULT Hand(HRESULT (*create)(I**), IObjBase** out) {
  // The factory needs an I**, and an IObjBase** cannot stand in for it. The typed local receives
  // the object and is then converted to the base pointer.
  I* service = nullptr;
  const HRESULT hr = create(&service);
  *out = service;
  return hr;
}

class CModelExtLib final : public CObjBaseImpl<IProjModelExtLib> {
 public:
  HRESULT QueryLib(const GUID* iid, IObjBase** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    // Tested after `out` is cleared, so the caller finds null here and for an unknown identifier
    // too.
    if (!iid) return E_INVALIDARG;
    if (SameId(*iid, IID_IProjSysRegLib)) return Hand(ProjSysReg::CreateService, out);
    if (SameId(*iid, IID_IProjInitParamLib)) return Hand(ProjInit::CreateService, out);
    if (SameId(*iid, IID_IProjCreator)) return Hand(ProjCreate::CreateService, out);
    if (SameId(*iid, IID_IProjBackupLib)) return Hand(ProjBackup::CreateService, out);
    return E_NOINTERFACE;
  }
};

}  // namespace

// C linkage and default visibility keep the symbol findable under its plain name.
extern "C" __attribute__((visibility("default"))) HRESULT CreateModelExtLibObject(IProjModelExtLib** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CModelExtLib>(out);
}
