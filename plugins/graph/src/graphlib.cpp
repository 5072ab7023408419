// The library object and the plug-in's export.
#include "graphobj.h"

namespace {

class CMyGraphLib : public CObjBaseImpl<IProjGraphLib> {
 public:
  // The new graph has no pixels to draw on until Attach succeeds.
  HRESULT CreateGraph(IProjGraph** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    return ProjNewObject<CMyGraph>(out);
  }
};

}  // namespace

// C linkage leaves the exported name unmangled, so it can be looked up as written.
extern "C" __attribute__((visibility("default"))) HRESULT CreateGraphLibObject(IProjGraphLib** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CMyGraphLib>(out);
}
