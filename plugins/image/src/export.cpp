// The plug-in's factory export.
#include "imagelib.h"

// Sets *out to null before creating; a null `out` is refused.
extern "C" __attribute__((visibility("default"))) HRESULT CreateImageLibObject(IProjImageLib** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CImageLib>(out);
}
