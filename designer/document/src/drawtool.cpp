/*
 * Turns mouse input on the page into selecting, moving, resizing and creating objects. A press
 * picks what the gesture will do and takes the view's capture, moves act while the capture is
 * held, and the release ends it. The select tool saves the state before a move or resize and
 * pushes an undo entry when the result differs, while the creation tools add an object at the
 * press and drag one of its handles. Tools work on the view's selection and primary object, and
 * the manager owns them and keeps one current, with type 0 as the select tool.
 */
#include "document/drawtool.h"

#include <QApplication>

#include "document/drawobj.h"
#include "document/drawobjkinds.h"
#include "document/drawobjview.h"
#include "document/pageobj.h"
#include "document/sudo.h"
#include "document/sudodrawobjrd.h"
#include "document/sudoscope.h"
#include "document/project.h"

namespace {

void SetCursor(CDrawObjView* view, Qt::CursorShape shape) { view->viewport()->setCursor(shape); }

// Takes over both records: without a project they are deleted here, otherwise they go into the new
// undo entry. Callers must not use them afterwards.
void Push(CDrawObjView* view, sudo::SudoRd* before, sudo::SudoRd* after) {
  CProject* project = view->GetPage() ? view->GetPage()->GetProject() : nullptr;
  if (!project) {
    delete before;
    delete after;
    return;
  }
  sudo::SudoScope scope;
  project->GetSudoMgr().push(new sudo::Sudo(before, after));
}

}  // namespace

void CDrawTool::OnMouseMove(CDrawObjView*, UINT, int, int) {}
void CDrawTool::OnLButtonDown(CDrawObjView*, UINT, int, int) {}
void CDrawTool::OnLButtonUp(CDrawObjView*, UINT, int, int) {}
void CDrawTool::OnLButtonDblClk(CDrawObjView*, UINT, int, int) {}
void CDrawTool::OnCaptureChanged(CDrawObjView*) {}

void CDrawTool::OnCancel(CDrawObjView* view) {
  if (view->HasCapture()) view->ReleaseCapture();
}

CDrawToolSelect::CDrawToolSelect() : CDrawTool(0) {}
CDrawToolSelect::~CDrawToolSelect() = default;

void CDrawToolSelect::OnLButtonDown(CDrawObjView* view, UINT flags, int x, int y) {
  m_nHandle = -1;
  m_nMode = kIdle;
  CDrawObj* single = view->GetPrimary();
  // Handles are tested before objects, so a handle of the primary wins over another object under
  // the same point. A locked primary offers no handles.
  if (single && !single->IsLocked()) m_nHandle = single->HitTestHandle(x, y);
  if (m_nHandle >= 0) {
    m_nMode = kResize;
    CDrawObj::s_dragRect = single->GetRect();
    // The starting rectangle is compared on release, so pressing a handle without changing the
    // size adds no undo entry.
    m_sizingRect = single->GetRect();
    m_pSizing = single;
    m_sizeBefore = std::make_unique<sudo::DrawObjRd>(single, DRAWOBJ_CHANGED_SIZE);
  } else if (CDrawObj* hit = view->GetPage()->HitTestObj(POINT{x, y})) {
    const BOOL ctrl = (flags & MK_CONTROL) ? TRUE : FALSE;
    if (!view->IsSelected(hit)) {
      view->Select(hit, ctrl);
    } else if (ctrl) {
      view->Deselect(hit);
    }
    // A locked object can be selected but not dragged. Returning before SetCapture makes later
    // moves plain hovering and the release a no-op.
    if (hit->IsLocked()) return;
    m_nMode = kMove;
    SetCursor(view, Qt::SizeAllCursor);
    m_moveRects.clear();
    m_moveBefore = std::make_unique<sudo::DrawObjsRectRd>();
    for (CDrawObj* obj : view->GetSelection()) {
      // Keeps each object's starting rectangle so that PushMoves can tell which ones really moved.
      m_moveRects[obj] = obj->GetRect();
      m_moveBefore->add(obj);
    }
  } else {
    if (!(flags & MK_CONTROL)) view->ClearSelection();
    m_nMode = kNet;
    view->SetNetRect(RECT{x, y, x, y});
  }
  m_start = m_last = POINT{x, y};
  view->SetCapture();
}

void CDrawToolSelect::OnMouseMove(CDrawObjView* view, UINT, int x, int y) {
  if (!view->HasCapture()) {
    SetHoverCursor(view, x, y);
    return;
  }
  switch (m_nMode) {
    case kNet:
      m_last = POINT{x, y};
      view->SetNetRect(RECT{m_start.x, m_start.y, x, y});
      SetCursor(view, Qt::ArrowCursor);
      break;
    case kResize:
      if (CDrawObj* obj = view->GetPrimary()) {
        obj->MoveHandleTo(m_nHandle, x, y);
        SetCursor(view, obj->GetHandleCursor(m_nHandle).value_or(Qt::ArrowCursor));
      }
      break;
    case kMove:
      // The step is measured from the previous point, so m_last must advance after each one. A
      // drag from x 10 through 13 to 18 moves by 3 and then 5, 8 in total.
      view->MoveSelection(x - m_last.x, y - m_last.y);
      m_last = POINT{x, y};
      SetCursor(view, Qt::SizeAllCursor);
      break;
    default:
      SetCursor(view, Qt::ArrowCursor);
  }
}

// With one object selected, its handles and body choose the cursor. With several, any unlocked
// object under the pointer gives the move cursor and handles are not tested.
void CDrawToolSelect::SetHoverCursor(CDrawObjView* view, int x, int y) {
  const auto& selection = view->GetSelection();
  Qt::CursorShape shape = Qt::ArrowCursor;
  if (selection.size() == 1) {
    CDrawObj* obj = *selection.begin();
    const int handle = obj->IsLocked() ? -1 : obj->HitTestHandle(x, y);
    if (obj->IsLocked()) {
      shape = Qt::ArrowCursor;
    } else if (handle >= 0) {
      shape = obj->GetHandleCursor(handle).value_or(Qt::ArrowCursor);
    } else if (obj->HitTest(POINT{x, y})) {
      shape = Qt::SizeAllCursor;
    }
  } else if (selection.size() > 1) {
    CDrawObj* hit = view->GetPage()->HitTestObj(POINT{x, y});
    if (hit && !hit->IsLocked()) shape = Qt::SizeAllCursor;
  }
  SetCursor(view, shape);
}

void CDrawToolSelect::OnLButtonUp(CDrawObjView* view, UINT, int, int) {
  if (!view->HasCapture()) return;
  if (m_nMode == kNet) {
    // The corners are passed as dragged, so a drag up or to the left gives a right or bottom
    // smaller than left or top.
    view->NetSelect(RECT{m_start.x, m_start.y, m_last.x, m_last.y}, TRUE);
  } else if (m_nMode == kResize && m_pSizing && m_pSizing->GetRect() != m_sizingRect) {
    Push(view, m_sizeBefore.release(), new sudo::DrawObjRd(m_pSizing, DRAWOBJ_CHANGED_SIZE));
  } else if (m_nMode == kMove) {
    PushMoves(view);
  }
  m_pSizing = nullptr;
  m_moveRects.clear();
  m_sizeBefore.reset();
  m_moveBefore.reset();
  view->ReleaseCapture();
}

// Records only objects whose rectangle changed. If all are back where they began, nothing is
// pushed and the before record is freed by the caller's reset.
void CDrawToolSelect::PushMoves(CDrawObjView* view) {
  auto* after = new sudo::DrawObjsRectRd;
  for (const auto& [obj, rect] : m_moveRects) {
    if (obj->GetRect() != rect) after->add(obj);
  }
  if (after->empty()) {
    delete after;
    return;
  }
  Push(view, m_moveBefore.release(), after);
}

// The double-click action records as the same change made on the property page
// does; an in-place edit records its own entry when it ends.
void CDrawToolSelect::OnLButtonDblClk(CDrawObjView* view, UINT, int, int) {
  CDrawObj* obj = view->GetPrimary();
  if (!obj) return;
  sudo::SudoScope scope;
  obj->Activate(TRUE);
}

// Release leaves m_nMode as it was until the next press, so a finished net can still be recognized
// here and cleared.
void CDrawToolSelect::OnCaptureChanged(CDrawObjView* view) {
  if (m_nMode == kNet) view->SetNetRect(RECT{0, 0, 0, 0});
}

void CDrawToolSimple::OnLButtonDown(CDrawObjView* view, UINT, int x, int y) {
  int handle = 4;
  CDrawObj* obj = CreateDrawObjForTool(m_nType, x, y, &handle);
  CPageObj* page = view->GetPage();
  // If the object cannot be created or the page refuses it, the select tool comes back and no
  // capture is taken, so no drag begins.
  if (!obj || !page->AddObj(obj)) {
    view->SelectTool(0);
    return;
  }
  m_nHandle = handle;
  view->Select(obj, FALSE);
  m_start = m_last = POINT{x, y};
  view->SetCapture();
}

void CDrawToolSimple::OnMouseMove(CDrawObjView* view, UINT, int x, int y) {
  if (!view->HasCapture()) return;
  if (CDrawObj* obj = view->GetPrimary()) obj->MoveHandleTo(m_nHandle, x, y);
  view->viewport()->setCursor(Qt::CrossCursor);
}

void CDrawToolSimple::OnLButtonUp(CDrawObjView* view, UINT flags, int, int) {
  if (!view->HasCapture() || !view->GetPrimary()) return;
  // Saved before OnFinished, which reads it to decide whether the tool stays active.
  m_nUpFlags = flags;
  view->ReleaseCapture();
  OnFinished(view);
  view->viewport()->update();
}

void CDrawToolSimple::OnFinished(CDrawObjView* view) {
  // Holding Ctrl at the release keeps this tool for drawing another object of the same type.
  if (!(m_nUpFlags & MK_CONTROL)) view->SelectTool(0);
}

void CDrawToolSimple::OnCancel(CDrawObjView* view) {
  if (view->HasCapture()) {
    // Works on a copy because removing an object may alter the selection being walked.
    const std::vector<CDrawObj*> drawn(view->GetSelection().begin(), view->GetSelection().end());
    for (CDrawObj* obj : drawn) view->GetPage()->RemoveObj(obj, TRUE);
    view->ReleaseCapture();
  }
  view->SelectTool(0);
}

CDrawToolMgr::CDrawToolMgr() { m_tools.reserve(10); }
CDrawToolMgr::~CDrawToolMgr() = default;

// Takes ownership in every case: a second tool of a type already present is deleted and the first
// one stays.
void CDrawToolMgr::AddTool(CDrawTool* tool) {
  if (!tool) return;
  for (const auto& t : m_tools) {
    if (t->GetType() == tool->GetType()) {
      delete tool;
      return;
    }
  }
  m_tools.emplace_back(tool);
}

// A type without a tool leaves the current tool unchanged.
void CDrawToolMgr::SelectTool(int type) {
  for (const auto& t : m_tools) {
    if (t->GetType() != type) continue;
    m_pCurrent = t.get();
    if (type == 0 && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    return;
  }
}

// A second call does nothing. The select tool must be added before SelectTool(0) can find it; type
// 1 gets no tool here.
void CDrawToolMgr::CreateTools() {
  if (!m_tools.empty()) return;
  AddTool(new CDrawToolSelect);
  for (int type = 2; type <= 33; ++type) AddTool(new CDrawToolSimple(type));
  SelectTool(0);
}
