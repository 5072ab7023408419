/*
 * Rectangle, ellipse and rounded rectangle on the canvas, built on a common base that holds the
 * colour and the filled flag. Each class loads and saves through its own persist type and draws
 * either a filled or an outlined form. Edits pass through AssignRecorded, which photographs the
 * object before and after the assignment by way of NewRecord, and then through Changed, which
 * repaints and marks the field.
 */
#include "widgets/drawshape.h"

#include <memory>

#include "document/drawctx.h"
#include "document/drawobjkinds.h"
#include "document/sudopagerd.h"
#include "modelcore/project/shapepersist.h"
#include "widgets/drawshapeprop.h"
#include "widgets/sudodrawshaperd.h"
#include "widgets/widgetkinds.h"

namespace {

// The fields every shape file keeps, both ways.
void LoadShape(CDrawObj& obj, const CDrawFillShapePersist& persist, BOOL& filled, DWORD& color) {
  // filled and color are references to the caller's members, so this writes straight into the
  // shape being loaded.
  obj.LoadCommon(persist);
  filled = persist.m_bFilled;
  color = persist.m_color;
}

void SaveShape(const CDrawObj& obj, CDrawFillShapePersist& persist, BOOL filled, DWORD color) {
  obj.SaveCommon(persist);
  persist.m_bFilled = filled;
  persist.m_color = color;
}

}  // namespace

// A new shape starts in the last colour used, which SetColor updates, so a colour picked for one
// shape carries over to the next one drawn.
CDrawFillShape::CDrawFillShape(int type, int x, int y, BOOL filled) : m_bFilled(filled), m_color(GetLastColor()) {
  m_nType = type;
  InitRectAt(x, y);
}

void CDrawFillShape::Changed(UINT mask) {
  Invalidate();
  MarkChanged(mask);
}

// The first record has to be built before assign runs, or both would hold the new value. When
// recording is off the pointer stays null and only the assignment happens. NewRecord is virtual,
// so the pair has the record type of the actual shape.
void CDrawFillShape::AssignRecorded(const std::function<void()>& assign) {
  std::unique_ptr<sudo::SudoRd> before(IsRecording() ? NewRecord() : nullptr);
  assign();
  if (before) sudo::PushPair(before.release(), NewRecord());
}

BOOL CDrawFillShape::SetColor(DWORD argb) {
  // Zero is turned down just like an unchanged colour. FALSE therefore means that nothing was
  // stored, recorded or repainted.
  if (argb == 0 || argb == m_color) return FALSE;
  SetLastColor(argb);
  AssignRecorded([&] { m_color = argb; });
  Changed(SHAPE_CHANGED_COLOR);
  return TRUE;
}

CDrawRect::CDrawRect(int x, int y, BOOL filled) : CDrawFillShape(DRAWOBJ_RECT, x, y, filled) {
  m_pPageClass = &CDrawRectProp::staticMetaObject;
}

void CDrawRect::Load(const CVelXmlNode& item) {
  CDrawRectPersist persist;
  persist.Load(item);
  LoadShape(*this, persist, m_bFilled, m_color);
}

void CDrawRect::Save(CVelXmlNode& item) {
  CDrawRectPersist persist;
  SaveShape(*this, persist, m_bFilled, m_color);
  persist.Save(item);
}

void CDrawRect::Draw(CDrawCtx& ctx) {
  IProjGraph* graph = ctx.Graph();
  if (!graph) return;
  // The flag selects between a solid and an outline call over the same rectangle and colour; the
  // other two shapes follow the same pattern.
  if (m_bFilled)
    graph->FillRect(m_color, &GetRect());
  else
    graph->FrameRect(m_color, &GetRect());
}

sudo::SudoRd* CDrawRect::NewRecord() { return new sudo::DrawRectRd(this); }

CDrawEllipse::CDrawEllipse(int x, int y, BOOL filled) : CDrawFillShape(DRAWOBJ_ELLIPSE, x, y, filled) {
  m_pPageClass = &CDrawEllipseProp::staticMetaObject;
}

void CDrawEllipse::Load(const CVelXmlNode& item) {
  CDrawEllipsePersist persist;
  persist.Load(item);
  LoadShape(*this, persist, m_bFilled, m_color);
}

void CDrawEllipse::Save(CVelXmlNode& item) {
  CDrawEllipsePersist persist;
  SaveShape(*this, persist, m_bFilled, m_color);
  persist.Save(item);
}

void CDrawEllipse::Draw(CDrawCtx& ctx) {
  IProjGraph* graph = ctx.Graph();
  if (!graph) return;
  if (m_bFilled)
    graph->FillEllipse(m_color, &GetRect());
  else
    graph->FrameEllipse(m_color, &GetRect());
}

sudo::SudoRd* CDrawEllipse::NewRecord() { return new sudo::DrawEllipseRd(this); }

CDrawRoundRect::CDrawRoundRect(int x, int y, BOOL filled) : CDrawFillShape(DRAWOBJ_ROUND_RECT, x, y, filled) {
  m_pPageClass = &CDrawRoundRectProp::staticMetaObject;
}

void CDrawRoundRect::Load(const CVelXmlNode& item) {
  CDrawRoundRectPersist persist;
  persist.Load(item);
  LoadShape(*this, persist, m_bFilled, m_color);
  // A radius outside the range is pulled to the nearest limit, not dropped, so a file with an
  // extreme value still gives a usable corner.
  m_nRadius = kRadiusRange.Clamp(persist.m_nRadius);
}

void CDrawRoundRect::Save(CVelXmlNode& item) {
  CDrawRoundRectPersist persist;
  SaveShape(*this, persist, m_bFilled, m_color);
  persist.m_nRadius = m_nRadius;
  persist.Save(item);
}

void CDrawRoundRect::Draw(CDrawCtx& ctx) {
  IProjGraph* graph = ctx.Graph();
  if (!graph) return;
  if (m_bFilled)
    graph->FillRoundRect(m_color, &GetRect(), m_nRadius);
  else
    graph->FrameRoundRect(m_color, &GetRect(), m_nRadius);
}

BOOL CDrawRoundRect::SetRadius(int pixels) {
  if (pixels == m_nRadius) return FALSE;
  // The value is clamped inside the recorded assignment, so the second record holds the radius
  // actually stored and not the one asked for.
  AssignRecorded([&] { m_nRadius = kRadiusRange.Clamp(pixels); });
  Changed(SHAPE_CHANGED_RADIUS);
  return TRUE;
}

// AssignRecorded calls this twice per edit. The record type must be the one for this class, since
// the base knows nothing of the radius.
sudo::SudoRd* CDrawRoundRect::NewRecord() { return new sudo::DrawRoundRectRd(this); }
