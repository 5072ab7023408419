/*
 * Displays one page and lets the user edit it: it paints through an off-screen buffer, keeps the
 * set of selected objects, hands mouse input to the project's current tool and moves the selection
 * with the arrow keys. Painting, invalidation and mouse input share m_pageOrigin, the viewport
 * position of the page's 0, 0, which is worked out again on resize and scroll. SetPage ties a page
 * to the view and clears the state that belonged to the old one. The selected objects are borrowed
 * pointers into the shown page.
 */
#include "document/drawobjview.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "document/designerevents.h"
#include "document/drawctx.h"
#include "document/drawobj.h"
#include "document/drawtool.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/sudodrawobjrd.h"
#include "document/sudopagerd.h"
#include "document/sudoscope.h"
#include "platform/exceptions.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/shellutil.h"
#include "uilib/syscolors.h"

namespace {

// Writes the common part and tells whether it has any area. Boxes that merely touch do not count:
// spans 0 to 10 and 10 to 20 give left 10 and right 10, hence false.
bool Intersect(RECT* out, const RECT& a, const RECT& b) {
  *out =
      RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return out->left < out->right && out->top < out->bottom;
}

UINT MouseFlags(Qt::KeyboardModifiers modifiers) { return (modifiers & Qt::ControlModifier) ? MK_CONTROL : 0; }

bool IsArrow(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

CDrawObjView::CDrawObjView(QWidget* parent) : CMyView(parent) {
  SetBorder(0, nullptr);
  m_selection.reserve(499);
  setFocusPolicy(Qt::StrongFocus);
  // Moves must arrive with no button pressed as well, since mouseMoveEvent passes them to the tool
  // or resets the cursor.
  viewport()->setMouseTracking(true);
  // The back buffer covers every repaint: no erase.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  CreateActions();
  if (theApp.m_pAppData) {
    static const UINT codes[] = {EVT_PROJECT_CHANGED};
    theApp.m_pAppData->m_eventLib.Register(this, &CDrawObjView::OnProjEvent, codes, 1);
    m_bRegistered = true;
  }
}

long CDrawObjView::OnProjEvent(void* user, UINT, ULONG_PTR, ULONG_PTR what) {
  auto* view = static_cast<CDrawObjView*>(user);
  // A rotation can change the screen size, so the scroll sizes and the page origin are worked out
  // again.
  if (what == EVT_CHANGED_ROTATION && view->isVisible()) view->OnInitialUpdate();
  return 0;
}

CDrawObjView::~CDrawObjView() {
  if (m_bRegistered && theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
  // The page holds a pointer to this view and must drop it before the view is gone.
  if (m_pPage) m_pPage->DetachView();
}

CProject* CDrawObjView::Project() const { return m_pPage ? m_pPage->GetProject() : nullptr; }

void CDrawObjView::Select(CDrawObj* obj, BOOL add) {
  // Objects of another page are ignored, so the set holds objects of the shown page alone.
  if (!obj || !m_pPage || obj->GetOwner() != m_pPage) return;
  if (!add) ClearSelection();
  if (!m_selection.insert(obj).second) return;
  InvalidateObj(obj);
  // The primary mark belongs to a lone selected object. The first one selected gets it, and adding
  // a second takes it away again.
  if (m_selection.size() == 1) {
    m_pPrimary = obj;
    obj->SetPrimary(TRUE);
  } else if (m_pPrimary && m_pPrimary->IsPrimary()) {
    m_pPrimary->SetPrimary(FALSE);
  }
}

BOOL CDrawObjView::Deselect(CDrawObj* obj) {
  if (!m_selection.erase(obj)) return FALSE;
  InvalidateObj(obj);
  if (obj->IsPrimary()) obj->SetPrimary(FALSE);
  // An object that leaves the selection also ends its in-place editing.
  if (obj->IsEditing()) obj->Activate(FALSE);
  return TRUE;
}

void CDrawObjView::ClearSelection() {
  // Works on a copy, because Deselect erases from m_selection and would invalidate the iterator of
  // a direct loop.
  const std::vector<CDrawObj*> selected(m_selection.begin(), m_selection.end());
  for (CDrawObj* obj : selected) Deselect(obj);
}

void CDrawObjView::SelectAll() {
  if (!m_pPage) return;
  for (CDrawObj* obj : m_pPage->GetObjs()) {
    if (!IsSelected(obj)) Select(obj, TRUE);
  }
}

void CDrawObjView::NetSelect(const RECT& net, BOOL add) {
  if (!add) ClearSelection();
  if (!m_pPage) return;
  // A net dragged up or to the left has its corners swapped, so it is put in order before the
  // test.
  const RECT rect = NormalizedRect(net);
  for (CDrawObj* obj : m_pPage->GetObjs()) {
    if (obj->IntersectsRect(rect)) Select(obj, TRUE);
  }
}

void CDrawObjView::SetNetRect(const RECT& rect) {
  // One pixel more: the outline sits on the edges.
  const auto grown = [](const RECT& r) { return RECT{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}; };
  // Both the old and the new area are marked, the old one so that its outline disappears.
  InvalidatePageRect(grown(m_netRect));
  m_netRect = NormalizedRect(rect);
  InvalidatePageRect(grown(m_netRect));
  // Paints at once instead of waiting for the event loop, so the net keeps up with the mouse.
  viewport()->repaint();
}

// Derived from the set rather than from m_pPrimary: with none or several selected there is no
// primary.
CDrawObj* CDrawObjView::GetPrimary() const { return m_selection.size() == 1 ? *m_selection.begin() : nullptr; }

void CDrawObjView::MoveSelection(int dx, int dy) {
  if (m_selection.empty() || (dx == 0 && dy == 0)) return;
  // The set has no defined order, so the objects are moved in page order, from a separate list
  // that a change to the selection cannot disturb.
  for (CDrawObj* obj : SelectedInOrder()) obj->MoveTo(obj->GetRect().left + dx, obj->GetRect().top + dy);
}

std::vector<CDrawObj*> CDrawObjView::SelectedInOrder() const {
  std::vector<CDrawObj*> out;
  if (!m_pPage) return out;
  for (CDrawObj* obj : m_pPage->GetObjs()) {
    if (IsSelected(obj)) out.push_back(obj);
  }
  return out;
}

void CDrawObjView::SetPage(CPageObj* page) {
  if (page == m_pPage) return;
  if (m_pPage) {
    // Done while the old page is still attached, so that an edit in progress on this object ends
    // properly.
    if (m_pPrimary && IsSelected(m_pPrimary)) Deselect(m_pPrimary);
    m_pPage->DetachView();
  }
  m_bCapture = false;
  // Must come before the calls to Project() below, which reads the project from m_pPage.
  m_pPage = page;
  m_pPrimary = nullptr;
  m_selection.clear();
  // These records point to objects of the old page, so an arrow key move that was under way is
  // dropped.
  m_keyMoveOrigins.clear();
  m_keyMoveBefore.reset();
  m_bKeyMove = FALSE;
  m_pageOrigin = QPoint();
  if (page && Project()) {
    m_nPixelFormat = Project()->GetPixelFormat();
    page->AttachView(this);
    Project()->GetToolMgr().SelectTool(0);
  } else {
    m_nPixelFormat = 0;
    m_backBuffer.reset();
    if (page) page->AttachView(this);
  }
  OnInitialUpdate();
}

void CDrawObjView::HideView() {
  SetPage(nullptr);
  CMyView::HideView();
}

CDrawTool* CDrawObjView::GetCurrentTool() const {
  return m_pPage && Project() ? Project()->GetToolMgr().GetCurrentTool() : nullptr;
}

void CDrawObjView::SelectTool(int type) {
  if (m_pPage && Project()) Project()->GetToolMgr().SelectTool(type);
}

void CDrawObjView::SetCapture() { m_bCapture = true; }

void CDrawObjView::ReleaseCapture() {
  if (!m_bCapture) return;
  // Cleared before the tool is told, so a nested call from the tool returns at once.
  m_bCapture = false;
  if (CDrawTool* tool = GetCurrentTool()) tool->OnCaptureChanged(this);
}

void CDrawObjView::InvalidatePageRect(const RECT& rect) {
  // Page coordinates become viewport coordinates by adding the origin: with the origin at 20, a
  // left edge of 5 is updated at 25.
  viewport()->update(
      QRect(rect.left + m_pageOrigin.x(), rect.top + m_pageOrigin.y(), rect.right - rect.left, rect.bottom - rect.top));
}

void CDrawObjView::InvalidateObj(CDrawObj* obj) {
  if (!obj) return;
  RECT tracker;
  // The tracker rectangle is used, not the object's own, because paintings of the handles are
  // clipped to it and they need refreshing too.
  obj->GetTrackerRect(&tracker);
  InvalidatePageRect(tracker);
}

void CDrawObjView::OnInitialUpdate() {
  if (m_pPage) {
    const SIZE screen = m_pPage->GetScreenSize();
    // The margin counts on both sides: a 480 by 272 screen with a margin of 10 gives 500 by 292.
    SetScrollSizes(screen.cx + 2 * m_nMargin, screen.cy + 2 * m_nMargin);
  } else {
    SetScrollSizes(0, 0);
  }
  UpdatePageOrigin();
  viewport()->update();
}

void CDrawObjView::UpdatePageOrigin() {
  const QSize extent = GetTotalSize();
  const QSize client = viewport()->size();
  const auto place = [this](int clientLen, int extentLen) {
    // Centres the page when the window has room, but keeps at least the margin. With an extent of
    // 500 and a margin of 10, a window of 1000 gives 250, while one of 510 gives 5, which is too
    // little, so 10 is used.
    const int centred = (clientLen - extentLen) / 2;
    return extentLen < clientLen && centred >= m_nMargin ? centred : m_nMargin;
  };
  const QPoint origin =
      QPoint(place(client.width(), extent.width()), place(client.height(), extent.height())) - GetScrollPosition();
  const QPoint delta = origin - m_pageOrigin;
  m_pageOrigin = origin;
  // In-place editors follow the page.
  for (QWidget* child : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    child->move(child->pos() + delta);
}

void CDrawObjView::resizeEvent(QResizeEvent* event) {
  CMyView::resizeEvent(event);
  UpdatePageOrigin();
}

void CDrawObjView::scrollContentsBy(int dx, int dy) {
  // The origin is read afresh from the scroll position, so the deltas are not needed.
  UpdatePageOrigin();
  viewport()->update();
  (void)dx;
  (void)dy;
}

void CDrawObjView::paintEvent(QPaintEvent* event) {
  const QRect clip = event->rect();
  if (clip.isEmpty()) return;
  QPainter screen(viewport());
  if (!m_pPage || !Project()) {
    // The viewport is declared opaque, so the area has to be filled even without a page; the OR
    // forces full alpha.
    screen.fillRect(clip, QColor::fromRgba(GetSysColorArgb(COLOR_WINDOW) | 0xFF000000u));
    return;
  }
  PaintPage(screen, clip);
}

void CDrawObjView::PaintPage(QPainter& screen, const QRect& clip) {
  const int w = clip.width();
  const int h = clip.height();
  if (!m_backBuffer || m_backBuffer->GetWidth() < w || m_backBuffer->GetHeight() < h) {
    auto buffer = std::make_unique<CProjDIB>();
    // The buffer grows in each direction and does not shrink while a page is shown: an 800 by 50
    // repaint followed by one of 100 by 600 leaves 800 by 600. If the larger one cannot be made,
    // the old one is kept and this paint is skipped.
    const int bw = std::max(w, m_backBuffer ? m_backBuffer->GetWidth() : 0);
    const int bh = std::max(h, m_backBuffer ? m_backBuffer->GetHeight() : 0);
    if (!buffer->CreateObject(m_nPixelFormat, bw, bh)) return;
    m_backBuffer = std::move(buffer);
  }
  IProjGraphLib* lib = Project()->GetGraphLib();
  CVelObjPtr<IProjGraph> graph;
  if (!lib || FAILED(lib->CreateGraph(&graph))) return;
  // The area is as small as the clip, but the stride is that of the buffer, which may be wider.
  // The QImage below wraps the same bits, so the graph and the painter draw into one picture.
  if (FAILED(graph->Attach(m_nPixelFormat, w, h, m_backBuffer->GetStride(), m_backBuffer->GetBits()))) return;
  QImage image(m_backBuffer->GetBits(), w, h, m_backBuffer->GetStride(), m_backBuffer->GetImage().format());
  // The clip in page coordinates: a clip starting at 30 with the origin at 20 starts at page
  // position 10.
  const RECT pageClip{clip.left() - m_pageOrigin.x(), clip.top() - m_pageOrigin.y(), clip.left() - m_pageOrigin.x() + w,
                      clip.top() - m_pageOrigin.y() + h};
  const SIZE size = m_pPage->GetScreenSize();
  {
    // The enclosing block ends the drawing context before the image is copied to the screen.
    CDrawCtx ctx(&image, graph.get());
    ctx.SetOrigin(pageClip.left, pageClip.top);
    graph->FillRect(GetSysColorArgb(COLOR_WINDOW) | 0xFF000000u, &pageClip);
    m_pPage->DrawBackground(ctx);
    if (m_bGrid) DrawGrid(ctx, pageClip, size);
    const auto& objs = m_pPage->GetObjs();
    // Runs backwards, so the first object of the page is drawn last and lies on top.
    for (auto it = objs.rbegin(); it != objs.rend(); ++it) {
      CDrawObj* obj = *it;
      RECT tracker, part;
      obj->GetTrackerRect(&tracker);
      if (!Intersect(&part, tracker, pageClip)) continue;
      RECT inner;
      // A widget that fails to draw (out of memory) is left out; the page and
      // the other widgets still show, and the paint never reaches the event loop.
      try {
        // The object is clipped to its own rectangle; its handles are clipped to the larger
        // tracker rectangle further down.
        if (Intersect(&inner, obj->GetRect(), pageClip)) {
          ctx.SetClip(&inner);
          obj->Draw(ctx);
          obj->DrawOverlay(ctx);
        }
      } catch (const CException& e) {
        DebugTrace("CDrawObjView::PaintPage", __LINE__, e.GetErrorMessage());
      } catch (const std::exception& e) {
        DebugTrace("CDrawObjView::PaintPage", __LINE__, QString::fromLocal8Bit(e.what()));
      }
      if (IsSelected(obj)) {
        ctx.SetClip(&part);
        obj->DrawHandles(ctx);
      }
      ctx.SetClip(nullptr);
    }
    const int m = m_nMargin;
    const DWORD black = 0xFF000000u;
    // The margin is painted after the objects, so whatever reaches past the edge of the screen
    // area is covered.
    graph->FillRectLtrb(black, -m, -m, size.cx + m, 0);
    graph->FillRectLtrb(black, -m, size.cy, size.cx + m, size.cy + m);
    graph->FillRectLtrb(black, -m, 0, 0, size.cy);
    graph->FillRectLtrb(black, size.cx, 0, size.cx + m, size.cy);
    // One non-zero side is enough, so that a straight horizontal or vertical drag already counts
    // as a net.
    if (m_netRect.right > m_netRect.left || m_netRect.bottom > m_netRect.top) {
      QPainter* p = ctx.Painter();
      const QColor highlight = QColor::fromRgba(GetSysColorArgb(COLOR_HIGHLIGHT) | 0xFF000000u);
      const QRect net(m_netRect.left, m_netRect.top, m_netRect.right - m_netRect.left,
                      m_netRect.bottom - m_netRect.top);
      QColor tint = highlight;
      tint.setAlpha(0x40);
      p->fillRect(net, tint);
      p->setPen(highlight);
      // QPainter draws an outline one pixel past the width and height, so the box is made smaller
      // to stay inside the net.
      p->drawRect(net.adjusted(0, 0, -1, -1));
    }
  }
  screen.drawImage(clip.topLeft(), image);
}

void CDrawObjView::DrawGrid(CDrawCtx& ctx, const RECT& clip, SIZE screen) {
  IProjGraph* graph = ctx.Graph();
  CProject* project = Project();
  if (!graph || !project) return;
  const DWORD color = project->GetGridColor();
  // The step is the cell plus its one-pixel line: a grid width of 9 gives 10, with lines at 9, 19,
  // 29.
  const int stepX = project->GetGridWidth() + 1;
  const int stepY = project->GetGridHeight() + 1;
  // Only lines that can meet the clip box.
  for (int x = std::max(1, clip.left / stepX) * stepX - 1; x < screen.cx && x < clip.right; x += stepX) {
    if (x >= clip.left) graph->DrawLine(color, x, 0, x, screen.cy);
  }
  for (int y = std::max(1, clip.top / stepY) * stepY - 1; y < screen.cy && y < clip.bottom; y += stepY) {
    if (y >= clip.top) graph->DrawLine(color, 0, y, screen.cx, y);
  }
}

void CDrawObjView::mousePressEvent(QMouseEvent* event) {
  CDrawTool* tool = GetCurrentTool();
  if (event->button() != Qt::LeftButton || !tool) return;
  const QPoint p = event->position().toPoint() - m_pageOrigin;
  {
    sudo::SudoScope scope;
    tool->OnLButtonDown(this, MouseFlags(event->modifiers()), p.x(), p.y());
  }
  // Runs after the tool has handled the press: if nothing is selected then, the page's own
  // properties are shown.
  if (m_pPage && m_selection.empty()) m_pPage->ShowProperties(TRUE);
}

void CDrawObjView::mouseReleaseEvent(QMouseEvent* event) {
  CDrawTool* tool = GetCurrentTool();
  if (event->button() != Qt::LeftButton || !tool) return;
  const QPoint p = event->position().toPoint() - m_pageOrigin;
  // The tool finishes its work before the capture ends; in the other order it would first be told
  // that the capture was lost.
  tool->OnLButtonUp(this, MouseFlags(event->modifiers()), p.x(), p.y());
  ReleaseCapture();
}

void CDrawObjView::mouseDoubleClickEvent(QMouseEvent* event) {
  CDrawTool* tool = GetCurrentTool();
  if (event->button() != Qt::LeftButton || !tool) return;
  const QPoint p = event->position().toPoint() - m_pageOrigin;
  // What a kind's double-click action changes is undoable.
  sudo::SudoScope scope;
  tool->OnLButtonDblClk(this, MouseFlags(event->modifiers()), p.x(), p.y());
}

void CDrawObjView::mouseMoveEvent(QMouseEvent* event) {
  CDrawTool* tool = GetCurrentTool();
  if (!tool) {
    viewport()->setCursor(Qt::ArrowCursor);
    return;
  }
  const QPoint p = event->position().toPoint() - m_pageOrigin;
  tool->OnMouseMove(this, MouseFlags(event->modifiers()), p.x(), p.y());
}

void CDrawObjView::OnCancelMode() {
  // The tool cancels first, while the selection it may be working on is still there.
  if (CDrawTool* tool = GetCurrentTool()) tool->OnCancel(this);
  ReleaseCapture();
  ClearSelection();
}

void CDrawObjView::focusOutEvent(QFocusEvent* event) {
  // The button may be released elsewhere once the focus is gone, so the drag ends here; hideEvent
  // does the same.
  ReleaseCapture();
  CMyView::focusOutEvent(event);
}

void CDrawObjView::hideEvent(QHideEvent* event) {
  ReleaseCapture();
  CMyView::hideEvent(event);
}

void CDrawObjView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (IsArrow(key)) {
    // The starting positions are stored on the first press only. Repeats from a held key find
    // m_bKeyMove set and just move on, so the whole hold becomes one undo step.
    if (!m_bKeyMove) {
      m_bKeyMove = TRUE;
      m_keyMoveBefore = std::make_unique<sudo::DrawObjsPosRd>();
      for (CDrawObj* obj : m_selection) {
        m_keyMoveOrigins[obj] = POINT{obj->GetRect().left, obj->GetRect().top};
        m_keyMoveBefore->add(obj);
      }
    }
    const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    MoveSelection(dx, dy);
  } else if (key == Qt::Key_Escape) {
    OnCancelMode();
  } else if (key == Qt::Key_Delete) {
    OnCmdEdit(ID_EDIT_CLEAR);
  } else {
    CMyView::keyPressEvent(event);
  }
}

void CDrawObjView::keyReleaseEvent(QKeyEvent* event) {
  // A held key also sends repeated releases; acting on them would cut the move into many steps.
  if (event->isAutoRepeat()) return;
  if (IsArrow(event->key()) && m_keyMoveBefore) {
    auto* after = new sudo::DrawObjsPosRd;
    bool moved = false;
    for (const auto& [obj, pos] : m_keyMoveOrigins) {
      // Compares with the starting positions, so a move that ends where it began, or moved
      // nothing, leaves no undo step.
      moved = moved || obj->GetRect().left != pos.x || obj->GetRect().top != pos.y;
      after->add(obj);
    }
    if (moved && Project()) {
      sudo::SudoScope scope;
      // Both records are handed over to the new undo entry; in the other branch the second is
      // deleted here and the first is freed by the reset below.
      Project()->GetSudoMgr().push(new sudo::Sudo(m_keyMoveBefore.release(), after));
    } else {
      delete after;
    }
  }
  m_keyMoveBefore.reset();
  m_bKeyMove = FALSE;
  m_keyMoveOrigins.clear();
}
