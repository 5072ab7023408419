/*
 * Wraps an exchangeable chooser in the colour interface, turning ARGB into COLORREF for the
 * chooser and back, and exports the factory.
 */
#include "colorlib.h"

#include "modelcore/graphics/pixelformat.h"

CColorLib::CColorLib(ColorChooser chooser) : m_chooser(std::move(chooser)) {}

int CColorLib::GetPixelFormat() { return PixelFormat16bppRGB565; }

HRESULT CColorLib::ChooseColor(QWidget*, ULONG* colour) {
  if (!colour) return E_INVALIDARG;
  COLORREF chosen = 0;
  switch (m_chooser(ArgbToColorRef(*colour), chosen)) {
    // The caller's colour is written on this branch alone, so whatever a cancelled chooser left in
    // `chosen` is dropped.
    case ColorChoice::Chosen: *colour = ColorRefToArgb(chosen); return S_OK;
    case ColorChoice::Cancelled: return S_FALSE;
    case ColorChoice::Failed: break;
  }
  return E_FAIL;
}

extern "C" HRESULT CreateColorLibObject(int pixelFormat, IProjColorLib** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (pixelFormat != PixelFormat16bppRGB565) return E_NOTIMPL;
  return ProjNewObject<CColorLib>(out);
}
