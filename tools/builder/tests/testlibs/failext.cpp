// A compiler extension whose factory fails.
#include "modelcore/interfaces/builderext.h"

extern "C" HRESULT CreateBuilderExtObject(IProjBuilderExt** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return E_NOTIMPL;
}
