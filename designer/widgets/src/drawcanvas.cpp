/*
 * Represents a canvas widget whose own setting is an address, loaded and saved through a persist
 * object. The designer draws it as a placeholder with a hint.
 */
#include "widgets/drawcanvas.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/timerpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawcanvasprop.h"

CDrawCanvas::CDrawCanvas(int x, int y) {
  m_nType = DRAWOBJ_CANVAS;
  m_pPageClass = &CDrawCanvasProp::staticMetaObject;
  InitRectAt(x, y);
}

void CDrawCanvas::Load(const CVelXmlNode& item) {
  CDrawCanvasPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_nAddr = persist.m_nAddr;
}

void CDrawCanvas::Save(CVelXmlNode& item) {
  CDrawCanvasPersist persist;
  SaveCommon(persist);
  persist.m_nAddr = m_nAddr;
  persist.Save(item);
}

void CDrawCanvas::Draw(CDrawCtx& ctx) { DrawPlaceholder(ctx, GetRect(), kStrCanvasHint); }

BOOL CDrawCanvas::SetAddr(UINT addr) {
  // FALSE means the address was out of range and nothing changed. An equal address returns TRUE
  // without marking a change.
  if (addr > kMaxAddr) return FALSE;
  if (addr == m_nAddr) return TRUE;
  m_nAddr = addr;
  Invalidate();
  MarkChanged(CANVAS_CHANGED_ADDR);
  return TRUE;
}
