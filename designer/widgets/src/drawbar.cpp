/*
 * Draws a bar whose filled band runs between two register values in a colour read from a third
 * register. Positions are pixel offsets from the widget's left edge, or from its top edge when
 * vertical. The setters ignore unchanged values and report real changes through Changed, but write
 * no history themselves; the property page records around them. Files hold the registers by
 * address, and loading binds them again.
 */
#include "widgets/drawbar.h"

#include <algorithm>
#include <utility>

#include "document/drawctx.h"
#include "document/drawobjkinds.h"
#include "modelcore/graphics/dib.h"
#include "modelcore/project/gaugepersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawbarprop.h"
#include "widgets/widgetkinds.h"

CDrawBar::CDrawBar(int x, int y) {
  m_nType = DRAWOBJ_BAR;
  m_pPageClass = &CDrawBarProp::staticMetaObject;
  for (CRegRef* ref : {&m_fillPos1, &m_fillPos2, &m_fillColor}) ref->Set(kRegTypes, nullptr, &m_owner);
  InitRectAt(x, y);
}

int CDrawBar::GetRegisterText(QString& text) {
  const int addresses[] = {RegAddressOf(m_fillColor), RegAddressOf(m_fillPos1), RegAddressOf(m_fillPos2)};
  return FormatRegAddrs(text, addresses, 3);
}

void CDrawBar::Load(const CVelXmlNode& item) {
  CDrawBarPersist persist;
  persist.m_crBk = m_crBk;  // a file without the colour keeps the default
  persist.Load(item);
  LoadCommon(persist);
  m_bHorz = persist.m_bHorz ? TRUE : FALSE;
  m_nBkMode = persist.m_nBkMode;  // 0 or 1 as read
  m_crBk = persist.m_crBk;
  BindRegAddress(m_fillPos1, persist.m_nRegFillPos1);
  BindRegAddress(m_fillPos2, persist.m_nRegFillPos2);
  BindRegAddress(m_fillColor, persist.m_nRegFillColor);
}

void CDrawBar::Save(CVelXmlNode& item) {
  CDrawBarPersist persist;
  SaveCommon(persist);
  persist.m_bHorz = m_bHorz;
  persist.m_nBkMode = m_nBkMode;
  persist.m_crBk = m_crBk;
  persist.m_nRegFillPos1 = RegAddressOf(m_fillPos1);
  persist.m_nRegFillPos2 = RegAddressOf(m_fillPos2);
  persist.m_nRegFillColor = RegAddressOf(m_fillColor);
  persist.Save(item);
}

// Returns FALSE without touching the outputs unless all three registers are bound and readable.
// The band may come out empty, so the caller has to check it before filling.
BOOL CDrawBar::GetBand(RECT* band, DWORD* color) {
  IProjReg* pos1 = m_fillPos1.GetReg();
  IProjReg* pos2 = m_fillPos2.GetReg();
  IProjReg* fill = m_fillColor.GetReg();
  int a = 0, b = 0;
  UINT rgb565 = 0;
  if (!pos1 || !pos2 || !fill || !pos1->GetValueInt(&a) || !pos2->GetValueInt(&b) || !fill->GetValueUInt(&rgb565))
    return FALSE;
  // The two positions may arrive in either order. With left 10, right 110 and values 150 and 20,
  // the swap gives 20 and 150, and the band runs from 30 to 110, since 160 is cut at the right
  // edge.
  if (b < a) std::swap(a, b);
  // Register values are anything the host sends: 64 bits, then into the widget.
  const RECT& r = GetRect();
  // Adding in 64 bits keeps an extreme register value from overflowing before it is cut to the
  // widget.
  const auto clampTo = [](int64_t v, LONG lo, LONG hi) { return static_cast<LONG>(std::clamp<int64_t>(v, lo, hi)); };
  *band = r;
  if (m_bHorz) {
    band->left = clampTo(int64_t{r.left} + a, r.left, r.right);
    band->right = clampTo(int64_t{r.left} + b, r.left, r.right);
  } else {
    band->top = clampTo(int64_t{r.top} + a, r.top, r.bottom);
    band->bottom = clampTo(int64_t{r.top} + b, r.top, r.bottom);
  }
  *color = CProjSpecific::ToSYS_COLOR(static_cast<USHORT>(rgb565));
  return TRUE;
}

void CDrawBar::Draw(CDrawCtx& ctx) {
  const RECT& r = GetRect();
  // Besides skipping an empty widget, this keeps the lower bound below the upper one, as
  // std::clamp in GetBand requires.
  if (r.left >= r.right || r.top >= r.bottom) return;
  if (IProjGraph* graph = ctx.Graph()) {
    if (m_nBkMode == kBkColor)
      graph->FillRect(m_crBk, &r);
    else
      graph->DrawFocusRect(r.left, r.top, r.right, r.bottom);
  }
  RECT band;
  DWORD color = 0;
  // The background is already painted here, so the hint appears on top of it.
  if (!GetBand(&band, &color)) {
    DrawPlaceholder(ctx, r, kStrBarHint);
    return;
  }
  IProjGraph* graph = ctx.Graph();
  if (graph && band.left < band.right && band.top < band.bottom) graph->FillRect(color, &band);
}

void CDrawBar::Changed(UINT mask) {
  Invalidate();
  MarkChanged(mask);
}

void CDrawBar::SetHorz(BOOL horz) {
  // Compares truth values, so any nonzero argument counts as the same as TRUE.
  if (!horz == !m_bHorz) return;
  m_bHorz = horz ? TRUE : FALSE;
  Changed(BAR_CHANGED_HORZ);
}

void CDrawBar::SetBkMode(int mode) {
  if (mode == m_nBkMode || (mode != kBkTransparent && mode != kBkColor)) return;
  m_nBkMode = mode;
  Changed(BAR_CHANGED_BKMODE);
}

void CDrawBar::SetBkColor(DWORD argb) {
  if (argb == m_crBk) return;
  m_crBk = argb;
  Changed(BAR_CHANGED_BKCOLOR);
}

void CDrawBar::SetReg(CRegRef& ref, int address, UINT mask) {
  // The address is compared again after binding because a refused one can still clear a bound
  // register. Going from 5 to a refused address ends at -1 and is reported; going from -1 it stays
  // -1 and is not.
  const int before = RegAddressOf(ref);
  if (before == address) return;
  BindRegAddress(ref, address);
  // A refused address leaves the reference as it was unless it was bound.
  if (RegAddressOf(ref) != before) Changed(mask);
}

void CDrawBar::SetFillPos1Reg(int address) { SetReg(m_fillPos1, address, BAR_CHANGED_FILLPOS1); }
void CDrawBar::SetFillPos2Reg(int address) { SetReg(m_fillPos2, address, BAR_CHANGED_FILLPOS2); }
void CDrawBar::SetFillColorReg(int address) { SetReg(m_fillColor, address, BAR_CHANGED_FILLCOLOR); }
