/*
 * Canvas object that shows the text of a register as a QR code. Load and Save copy its settings
 * through CDrawQRCodePersist, and Draw encodes the register's current text and paints the symbol
 * as clipped squares, centred in the widget. The setters store a value only if it differs and then
 * call Changed, which both repaints and marks the field for listeners.
 */
#include "widgets/drawqrcode.h"

#include <algorithm>

#include "document/drawctx.h"
#include "document/drawobjkinds.h"
#include "modelcore/project/timerpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawqrcodeprop.h"
#include "widgets/widgetkinds.h"

CDrawQRCode::CDrawQRCode(int x, int y) {
  m_nType = DRAWOBJ_QR_CODE;
  m_pPageClass = &CDrawQRCodeProp::staticMetaObject;
  m_reg.Set(kRegTypes, nullptr, &m_owner);
  InitRectAt(x, y);
}

int CDrawQRCode::GetRegisterText(QString& text) {
  const int address = RegAddressOf(m_reg);
  return FormatRegAddrs(text, &address, 1);
}

void CDrawQRCode::Load(const CVelXmlNode& item) {
  CDrawQRCodePersist persist;
  persist.Load(item);
  LoadCommon(persist);
  BindRegAddress(m_reg, persist.m_nReg);
  // Or receives the file's value and, as the fallback, the one the object already has. The error
  // level is taken unchecked, which works because LevelLetter maps unknown levels to L.
  m_nScaleFactor = kScaleRange.Or(persist.m_nScaleFactor, m_nScaleFactor);
  m_nVersion = kVersionRange.Or(persist.m_nVersion, m_nVersion);
  m_nErrLevel = persist.m_nErrCorrectLevel;
  m_nMargin = kMarginRange.Or(persist.m_nMargin, m_nMargin);
  m_crColor = persist.m_color;
}

void CDrawQRCode::Save(CVelXmlNode& item) {
  CDrawQRCodePersist persist;
  SaveCommon(persist);
  persist.m_nReg = RegAddressOf(m_reg);
  persist.m_nScaleFactor = m_nScaleFactor;
  persist.m_nVersion = m_nVersion;
  persist.m_nErrCorrectLevel = m_nErrLevel;
  persist.m_nMargin = m_nMargin;
  persist.m_color = m_crColor;
  persist.Save(item);
}

// Turns the stored level into the letter the encoder call is given: 0 gives L, 1 gives M, 2 gives
// Q, 3 gives H, and any other number, negative ones included, also gives L.
int CDrawQRCode::LevelLetter(int level) {
  switch (level) {
    case 1: return 'M';
    case 2: return 'Q';
    case 3: return 'H';
    default: return 'L';
  }
}

void CDrawQRCode::Draw(CDrawCtx& ctx) {
  const RECT& r = GetRect();
  IProjReg* reg = m_reg.GetReg();
  if (!reg) {
    DrawPlaceholder(ctx, r, kStrQRCodeHint);
    return;
  }
  QString text = reg->GetValueStr();
  // A line break then costs one character in the symbol instead of two.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Empty text is not encoded; the null symbol makes Draw return below with nothing painted,
  // unlike a missing register, which gets the placeholder.
  const CProjQRCodeInfo* symbol =
      text.isEmpty() ? nullptr : m_symbol.EncodeString(text, m_nVersion, LevelLetter(m_nErrLevel));
  IProjGraph* graph = ctx.Graph();
  if (!symbol || !symbol->m_pModules || symbol->m_nWidth <= 0 || !graph) return;
  // Scale and margin come from files as stored: 64 bits, and every square is
  // cut to the widget before it is drawn.
  const int64_t n = symbol->m_nWidth, s = m_nScaleFactor, m = m_nMargin;
  // Side of the whole square with the margin on both sides: 21 modules at scale 4 with margin 8
  // give 21 * 4 + 16 = 100 pixels.
  const int64_t size = n * s + 2 * m;
  // Centres the square: a widget from 10 to 210 and a size of 100 give 10 + (200 - 100) / 2 = 60.
  // If the square is larger than the widget the offset turns negative, and max pins it to the left
  // or top edge so that the excess is cut at the right and bottom.
  const int64_t x0 = std::max<int64_t>(r.left, r.left + (int64_t{r.right - r.left} - size) / 2);
  const int64_t y0 = std::max<int64_t>(r.top, r.top + (int64_t{r.bottom - r.top} - size) / 2);
  // Clipping comes before the casts: once inside the widget's rectangle, the 64-bit values fit in
  // int. Squares wholly outside come out empty and are skipped.
  const auto fill = [&](DWORD color, int64_t left, int64_t top, int64_t right, int64_t bottom) {
    left = std::max<int64_t>(left, r.left);
    top = std::max<int64_t>(top, r.top);
    right = std::min<int64_t>(right, r.right);
    bottom = std::min<int64_t>(bottom, r.bottom);
    if (left < right && top < bottom)
      graph->FillRectLtrb(color, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                          static_cast<int>(bottom));
  };
  fill(0xFFFFFFFF, x0, y0, x0 + size, y0 + size);
  if (s <= 0) return;
  for (int64_t row = 0; row < n; ++row) {
    for (int64_t col = 0; col < n; ++col) {
      // Modules lie row by row, so with 21 per row the one at row 2, column 3 has index 45. Only
      // the lowest bit decides whether it is painted.
      if (symbol->m_pModules[row * n + col] & 1) {
        const int64_t x = x0 + m + col * s, y = y0 + m + row * s;
        fill(m_crColor, x, y, x + s, y + s);
      }
    }
  }
}

void CDrawQRCode::Changed(UINT mask) {
  Invalidate();
  MarkChanged(mask);
}

BOOL CDrawQRCode::SetReg(int address) {
  const int before = RegAddressOf(m_reg);
  if (before == address) return TRUE;
  BindRegAddress(m_reg, address);
  // The address is read back after binding, so a change is reported only if the register really
  // moved, not merely because another one was asked for.
  if (RegAddressOf(m_reg) != before) Changed(QRCODE_CHANGED_REG);
  return TRUE;
}

// FALSE means out of range with nothing altered. Setting the present value again succeeds
// silently, without a repaint or a change mark; SetVersion and SetMargin follow the same rule.
BOOL CDrawQRCode::SetScaleFactor(int scale) {
  if (!kScaleRange.Holds(scale)) return FALSE;
  if (scale != m_nScaleFactor) {
    m_nScaleFactor = scale;
    Changed(QRCODE_CHANGED_SCALE);
  }
  return TRUE;
}

BOOL CDrawQRCode::SetVersion(int version) {
  if (!kVersionRange.Holds(version)) return FALSE;
  if (version != m_nVersion) {
    m_nVersion = version;
    Changed(QRCODE_CHANGED_VERSION);
  }
  return TRUE;
}

BOOL CDrawQRCode::SetErrLevel(int level) {
  if (level != m_nErrLevel) {
    m_nErrLevel = level;
    Changed(QRCODE_CHANGED_LEVEL);
  }
  return TRUE;
}

BOOL CDrawQRCode::SetColor(DWORD argb) {
  if (argb != m_crColor) {
    m_crColor = argb;
    Changed(QRCODE_CHANGED_COLOR);
  }
  return TRUE;
}

BOOL CDrawQRCode::SetMargin(int pixels) {
  if (!kMarginRange.Holds(pixels)) return FALSE;
  if (pixels != m_nMargin) {
    m_nMargin = pixels;
    Changed(QRCODE_CHANGED_MARGIN);
  }
  return TRUE;
}
