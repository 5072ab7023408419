// CColorLib: the colour library over an exchangeable colour chooser.
#pragma once

#include <functional>

#include "modelcore/interfaces/colorlib.h"

// The dialog works with COLORREF values (0x00BBGGRR); the interface with ARGB.
inline COLORREF ArgbToColorRef(ULONG argb) {
  return (argb & 0x0000FF) << 16 | (argb & 0x00FF00) | (argb & 0xFF0000) >> 16;
}
inline ULONG ColorRefToArgb(COLORREF ref) {
  return 0xFF000000u | (ref & 0x0000FF) << 16 | (ref & 0x00FF00) | (ref & 0xFF0000) >> 16;
}

enum class ColorChoice { Chosen, Cancelled, Failed };

// Shows a modal colour dialog starting at `initial`; on Chosen `chosen` holds the
// user's colour. Both are COLORREF values.
using ColorChooser = std::function<ColorChoice(COLORREF initial, COLORREF& chosen)>;

// The real chooser: QColorDialog without owner, solid colours only.
ColorChoice ChooseWithColorDialog(COLORREF initial, COLORREF& chosen);

class CColorLib : public CObjBaseImpl<IProjColorLib> {
 public:
  explicit CColorLib(ColorChooser chooser = ChooseWithColorDialog);
  int GetPixelFormat() override;
  HRESULT ChooseColor(QWidget* parent, ULONG* colour) override;

 private:
  ColorChooser m_chooser;
};
