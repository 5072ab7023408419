// The factory export of the register plug-in.
#include "modelcore/interfaces/reglib.h"
#include "reglibobj.h"

extern "C" __attribute__((visibility("default"))) HRESULT CreateRegLibObject(IProjRegLib** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CRegLib>(out);
}
