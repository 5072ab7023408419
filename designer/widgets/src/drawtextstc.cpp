/*
 * Models the static text widget, which stores its label through a persist record and draws its own
 * string, or a hint when that string is empty.
 */
#include "widgets/drawtextstc.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/textpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawtextstcprop.h"
#include "widgets/widgetkinds.h"

CDrawTextStc::CDrawTextStc(int x, int y) {
  m_nType = DRAWOBJ_TEXT_STC;
  m_pPageClass = &CDrawTextStcProp::staticMetaObject;
  m_nBkMode = kBkTransparent;
  m_crText = GetLastColor();
  m_crBk = 0xFFFFFFFF;
  InitRectAt(x, y);
}

void CDrawTextStc::Load(const CVelXmlNode& item) {
  CDrawTextStcPersist persist;
  persist.Load(item);
  LoadLabel(persist);
}

void CDrawTextStc::Save(CVelXmlNode& item) {
  CDrawTextStcPersist persist;
  SaveLabel(persist);
  persist.Save(item);
}

void CDrawTextStc::Draw(CDrawCtx& ctx) {
  // Nothing is painted during editing, not even the background or the hint.
  if (IsEditing()) return;
  const RECT& rect = GetRect();
  // New widgets have a transparent background, so without the hint an empty label would be
  // invisible on the canvas.
  if (m_strText.isEmpty()) {
    DrawPlaceholder(ctx, rect, kStrTextStcHint);
    return;
  }
  DrawBackground(ctx, &rect, TRUE);
  DrawText(ctx, &rect, m_crText, m_strText, static_cast<int>(m_strText.size()), TRUE);
}
