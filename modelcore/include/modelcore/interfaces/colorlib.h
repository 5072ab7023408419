// The colour plug-in: lets the user pick a colour for the model's screen. Hosts
// load it by file name and call CreateColorLibObject with the model's pixel format.
#pragma once

#include "modelcore/core/objbase.h"
#include "platform/wintypes.h"

class QWidget;

struct IProjColorLib : IObjBase {
  // The one pixel format the library serves (PixelFormat16bppRGB565).
  virtual int GetPixelFormat() = 0;
  // Modal colour dialog starting at the RGB of the ARGB `colour`: 0 and
  // 0xFF000000 | the chosen RGB in `colour`; 1 on cancel (`colour` unchanged);
  // E_INVALIDARG for a null pointer; E_FAIL when the dialog cannot run.
  // `parent` is not used: the dialog has no owner.
  virtual HRESULT ChooseColor(QWidget* parent, ULONG* colour) = 0;

 protected:
  ~IProjColorLib() = default;
};

// The factory export ("CreateColorLibObject"): E_NOTIMPL for any pixel format but
// PixelFormat16bppRGB565.
using PFN_CreateColorLibObject = HRESULT (*)(int pixelFormat, IProjColorLib** out);
