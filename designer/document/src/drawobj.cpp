/*
 * Common behaviour of page widgets: rectangle, name, id, flags, resize handles and the link to the
 * property pages. MoveTo, SetSize and MoveHandleTo go through SetRect, which checks the change,
 * stores it with AssignRect and reports it with MarkChanged. MarkChanged sets the project modified
 * and refreshes the property page while the widget is the primary one. Loading and InitRectAt
 * write the fields directly and skip that path. The constructor enters the widget in the undo
 * history's live set, and the destructor takes it out.
 */
#include "document/drawobj.h"

#include <QWidget>
#include <algorithm>
#include <optional>

#include "document/drawobjprop.h"
#include "document/drawobjview.h"
#include "document/objidtable.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/proppage.h"
#include "document/propwnd.h"
#include "modelcore/project/drawobjpersist.h"

// One rectangle shared by all widgets, so it serves a single drag at a time. It may be turned over
// while the stored m_rect is normalized.
RECT CDrawObj::s_dragRect;

namespace {

// The rectangle of these edges when every one lies in the coordinate range;
// none otherwise (sums of edges and sizes are formed in 64 bits first).
std::optional<RECT> RectInRange(int64_t l, int64_t t, int64_t r, int64_t b) {
  const auto holds = [](int64_t v) { return v >= CDrawObj::kCoordRange.lo && v <= CDrawObj::kCoordRange.hi; };
  if (!holds(l) || !holds(t) || !holds(r) || !holds(b)) return std::nullopt;
  return RECT{static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(b)};
}

// One axis of a stored rectangle: position and size as the file holds them
// (the persisted far edge is their sum, wrapped), turned over when the size is
// negative, the size held to 0..1024 and then the position so that both edges
// lie in the coordinate range.
void HoldAxis(LONG position, LONG farEdge, LONG& lo, LONG& hi) {
  // The unsigned difference undoes a wrapped sum. Position 100 with far edge 40 gives size -60,
  // which the swap turns into 40..100.
  const auto size = static_cast<int32_t>(static_cast<uint32_t>(farEdge) - static_cast<uint32_t>(position));
  int64_t a = position, b = a + size;
  if (b < a) std::swap(a, b);
  const int64_t extent = std::min<int64_t>(b - a, CDrawObj::kMaxExtent);
  // The upper bound already leaves room for the extent, so the far edge stays in range as well.
  a = std::clamp<int64_t>(a, CDrawObj::kCoordRange.lo, CDrawObj::kCoordRange.hi - extent);
  lo = static_cast<LONG>(a);
  hi = static_cast<LONG>(a + extent);
}

}  // namespace

CDrawObj::CDrawObj() {
  if (CProject* project = TheProject()) project->GetSudoMgr().track_drawobj(this);
}

CDrawObj::~CDrawObj() {
  // A page still bound to the widget would hand its edits to a dead object.
  if (CPropWnd* wnd = ThePropWnd()) {
    if (CPropPage* page = wnd->FindPage(m_pPageClass)) page->Detach(this);
  }
  if (CProject* project = TheProject()) {
    // The id table and the history know the widget by address, so both must forget it before the
    // memory goes.
    project->GetObjIdTable().Unregister(this);
    project->GetSudoMgr().untrack_drawobj(this);
  }
}

void CDrawObj::MoveTo(int x, int y) {
  const int64_t w = int64_t{m_rect.right} - m_rect.left, h = int64_t{m_rect.bottom} - m_rect.top;
  // A move that would leave the coordinate range is dropped whole, not clamped.
  if (const std::optional<RECT> r = RectInRange(x, y, x + w, y + h)) SetRect(*r);
}

void CDrawObj::SetSize(int cx, int cy) {
  if (const std::optional<RECT> r =
          RectInRange(m_rect.left, m_rect.top, int64_t{m_rect.left} + cx, int64_t{m_rect.top} + cy))
    SetRect(*r);
}

// Refuses, in this order, a locked widget, an unchanged rectangle, edges out of range, a side
// above kMaxExtent and a veto from OnRectChanging. A refusal leaves the rectangle, the project's
// modified state and the property page alone.
void CDrawObj::SetRect(const RECT& rect) {
  if (IsLocked()) return;
  const RECT r = NormalizedRect(rect);
  if (r == m_rect) return;
  if (!RectInRange(r.left, r.top, r.right, r.bottom)) return;
  const LONG width = r.right - r.left;
  const LONG height = r.bottom - r.top;
  if (width > kMaxExtent || height > kMaxExtent) return;
  // Moving (0, 0, 100, 50) by 10 to the right sets only the position bit; dragging just its left
  // edge to 10 sets both bits, as the width falls to 90.
  UINT mask = 0;
  if (r.left != m_rect.left || r.top != m_rect.top) mask |= DRAWOBJ_CHANGED_POS;
  if (width != m_rect.right - m_rect.left || height != m_rect.bottom - m_rect.top) mask |= DRAWOBJ_CHANGED_SIZE;
  // Called before the assignment, so an override still sees the old m_rect beside the new
  // rectangle.
  if (!OnRectChanging(mask, r)) return;
  AssignRect(r);
  MarkChanged(mask);
}

// Stores without checking lock or range and without marking the project. The repaint covers the
// old and new tracker areas, so handles left at the old place are erased.
void CDrawObj::AssignRect(const RECT& rect) {
  RECT before;
  GetTrackerRect(&before);
  m_rect = NormalizedRect(rect);
  if (m_pView) {
    RECT after, both;
    GetTrackerRect(&after);
    UnionRect(&both, &before, &after);
    m_pView->InvalidatePageRect(both);
  }
}

BOOL CDrawObj::HitTest(POINT point) { return PtInRect(m_rect, point) ? TRUE : FALSE; }

BOOL CDrawObj::IntersectsRect(const RECT& net) {
  const RECT n = NormalizedRect(net);
  // A widget without width or height is an empty rectangle, which IntersectRect never reports as a
  // hit; its start point inside the net is enough.
  if ((m_rect.right == m_rect.left || m_rect.bottom == m_rect.top) && PtInRect(n, {m_rect.left, m_rect.top})) {
    return TRUE;
  }
  RECT r = m_rect;
  // A flat widget is widened for the test: a vertical line at x 50 counts as 46..54.
  if (r.right == r.left) {
    r.left -= 4;
    r.right += 4;
  }
  if (r.bottom == r.top) {
    r.top -= 4;
    r.bottom += 4;
  }
  RECT hit;
  return IntersectRect(&hit, &r, &n);
}

// Default for widgets without registers: a length of 0 makes DrawOverlay leave the label out.
int CDrawObj::GetRegisterText(QString& text) {
  text.clear();
  return 0;
}

int CDrawObj::HitTestHandle(int x, int y) {
  const RECT grown{m_rect.left - kHandleSize, m_rect.top - kHandleSize, m_rect.right + kHandleSize,
                   m_rect.bottom + kHandleSize};
  if (!PtInRect(grown, {x, y})) return -1;
  const int count = GetHandleCount();
  // Where squares overlap on a small widget, the lowest handle number wins.
  for (int i = 0; i < count; ++i) {
    RECT square;
    if (GetHandleRect(i, &square) && PtInRect(square, {x, y})) return i;
  }
  return -1;
}

std::optional<Qt::CursorShape> CDrawObj::GetHandleCursor(int handle) { return HandleCursor(handle); }

std::optional<Qt::CursorShape> CDrawObj::HandleCursor(int handle) {
  static constexpr Qt::CursorShape kCursors[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor,
                                                 Qt::SizeHorCursor};
  if (handle < 0 || handle > 7) return std::nullopt;
  // Opposite handles share a cursor: 1 (top) and 5 (bottom) both give the vertical one.
  return kCursors[handle % 4];
}

BOOL CDrawObj::GetHandleRect(int handle, RECT* out) { return HandleRectOf(m_rect, handle, kHandleSize, out); }

BOOL CDrawObj::HandleRectOf(const RECT& rect, int handle, int size, RECT* out) {
  if (!out || handle < 0 || handle > 7) return FALSE;
  const LONG l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  // Handles run clockwise from the top left and lie outside the rectangle. For edges 0..100 and
  // size 8, the middle ones start at 46 and the first one covers -8..0.
  const LONG cx = (r - l - size) / 2 + l;
  const LONG cy = (b - t - size) / 2 + t;
  const POINT corners[] = {{l - size, t - size}, {cx, t - size}, {r, t - size}, {r, cy}, {r, b}, {cx, b},
                           {l - size, b},        {l - size, cy}};
  const POINT p = corners[handle];
  *out = {p.x, p.y, p.x + size, p.y + size};
  return TRUE;
}

void CDrawObj::MoveHandleTo(int handle, int x, int y) {
  if (handle < 0 || handle > 7) return;
  // Works on the drag rectangle because SetRect normalizes what it stores. Pulling handle 7 of
  // 10..50 to x 70 leaves the drag at 70..50 and the widget at 50..70, and the next step still
  // moves the same edge.
  RECT r = s_dragRect;
  if (handle == 0 || handle == 6 || handle == 7) r.left = x;
  if (handle >= 2 && handle <= 4) r.right = x;
  if (handle <= 2) r.top = y;
  if (handle >= 4 && handle <= 6) r.bottom = y;
  if (r == s_dragRect) return;
  s_dragRect = r;
  SetRect(r);
}

BOOL CDrawObj::ShowProperties(BOOL show) {
  CPropWnd* wnd = ThePropWnd();
  CPropPage* page = wnd ? wnd->GetPage(m_pPageClass) : nullptr;
  // Without a property window or page the answer is still 1, so SetPrimary can set its flag.
  if (!page) return 1;
  if (show) {
    page->Attach(this, DRAWOBJ_CHANGED_ALL);
  } else {
    page->Detach(this);
  }
  return 1;
}

BOOL CDrawObj::Activate(BOOL) { return 1; }

BOOL CDrawObj::OnRectChanging(UINT, const RECT&) { return 1; }

void CDrawObj::OnProjectChange(int, int, int) {}

BOOL CDrawObj::OnContextMenu(int, int) { return FALSE; }

void CDrawObj::UpdateProperties(UINT mask) {
  // Only the primary widget feeds the property page, and only while that page is the current one.
  if (!IsPrimary()) return;
  CPropWnd* wnd = ThePropWnd();
  CPropPage* page = wnd ? wnd->FindPage(m_pPageClass) : nullptr;
  if (page && page->IsCurrent()) page->UpdateFromObject(this, mask);
}

CProject* CDrawObj::GetProject() const { return m_pOwner ? m_pOwner->GetProject() : nullptr; }

void CDrawObj::GetTrackerRect(RECT* out) const {
  *out = {m_rect.left - kHandleSize, m_rect.top - kHandleSize, m_rect.right + kHandleSize, m_rect.bottom + kHandleSize};
  // The lock icon may reach beyond a small widget's handles.
  if (IsLocked()) {
    const RECT icon{m_rect.right - kLockIconSize, m_rect.top, m_rect.right, m_rect.top + kLockIconSize};
    const RECT grown = *out;
    UnionRect(out, &grown, &icon);
  }
}

void CDrawObj::InitRectAt(int x, int y) {
  // Starts a widget as an empty rectangle at the point and seeds the drag, so that MoveHandleTo
  // can pull it open from there.
  m_rect = {x, y, x, y};
  s_dragRect = m_rect;
}

void CDrawObj::Invalidate() {
  if (m_pView) m_pView->InvalidateObj(this);
}

void CDrawObj::MarkChanged(UINT mask) {
  CProject* project = GetProject();
  // A widget that has no owner page yet has no project, so nothing is marked or refreshed.
  if (!project) return;
  project->SetModified(TRUE);
  UpdateProperties(mask);
}

BOOL CDrawObj::SetName(const QString& name) {
  if (name == m_strName) return FALSE;
  m_strName = name;
  Invalidate();
  MarkChanged(DRAWOBJ_CHANGED_NAME);
  return TRUE;
}

BOOL CDrawObj::SetId(UINT id) {
  if (id > CObjIdTable::kMaxId) return FALSE;
  // Setting the id it already has succeeds without marking the project; FALSE means out of range,
  // no project or refused by the table.
  if (static_cast<int>(id) == m_nId) return TRUE;
  CProject* project = GetProject();
  if (!project || !project->GetObjIdTable().Assign(this, id)) return FALSE;
  Invalidate();
  MarkChanged(DRAWOBJ_CHANGED_ID);
  return TRUE;
}

BOOL CDrawObj::SetLocked(BOOL locked) {
  // The negations compare truth values, so any nonzero BOOL counts as locked.
  if (!locked == !IsLocked()) return FALSE;
  // Repainted before and after: the icon's area differs.
  Invalidate();
  m_dwFlags = locked ? (m_dwFlags | kLocked) : (m_dwFlags & ~kLocked);
  Invalidate();
  MarkChanged(DRAWOBJ_CHANGED_LOCK);
  return TRUE;
}

void CDrawObj::SetPrimary(BOOL primary) {
  if (!primary == !IsPrimary()) return;
  // The flag changes only after the page was attached or detached, so code called from there still
  // sees the old primary state.
  if (ShowProperties(primary)) m_dwFlags = primary ? (m_dwFlags | kPrimary) : (m_dwFlags & ~kPrimary);
}

// Writes the fields without the setters, so loading neither marks the project modified nor
// repaints. An overlong name is cut, and each axis of the rectangle is brought into range.
void CDrawObj::LoadCommon(const CDrawObjPersist& persist) {
  m_strName = persist.m_strName.left(CDrawObjProp::kMaxNameLength);
  m_nId = persist.m_nID;
  HoldAxis(persist.m_rect.left, persist.m_rect.right, m_rect.left, m_rect.right);
  HoldAxis(persist.m_rect.top, persist.m_rect.bottom, m_rect.top, m_rect.bottom);
  m_dwFlags = persist.m_bLocked ? (m_dwFlags | kLocked) : (m_dwFlags & ~kLocked);
}

void CDrawObj::SaveCommon(CDrawObjPersist& persist) const {
  persist.m_strName = m_strName;
  persist.m_nID = m_nId;
  persist.m_rect = m_rect;
  persist.m_bLocked = IsLocked();
}

void CDrawObj::PlaceChildWindow(QWidget* child, const RECT& pageRect) {
  // Child windows sit in view coordinates, so the page origin is added to the widget's page
  // position.
  if (!child || !m_pView) return;
  const QPoint origin = m_pView->GetPageOrigin();
  child->setGeometry(pageRect.left + origin.x(), pageRect.top + origin.y(), pageRect.right - pageRect.left,
                     pageRect.bottom - pageRect.top);
  child->update();
}

int CDrawObj::FormatRegAddrs(QString& text, const int* addresses, int count) {
  text.clear();
  for (int i = 0; addresses && i < count; ++i) {
    if (addresses[i] == -1) {
      text += QStringLiteral("(?)\n");
    } else {
      // Four hex digits at least: 26 becomes "001AH". A null array gives empty text and 0.
      text += QStringLiteral("%1H\n").arg(static_cast<UINT>(addresses[i]), 4, 16, QLatin1Char('0')).toUpper();
    }
  }
  return static_cast<int>(text.size());
}
