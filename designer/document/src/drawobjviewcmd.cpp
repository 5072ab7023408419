// The edit and layout commands of the editor view and their states.
#include <algorithm>

#include "document/drawobj.h"
#include "document/drawobjview.h"
#include "document/drawtool.h"
#include "document/pagepicture.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/sudodrawobjrd.h"
#include "document/sudopagerd.h"
#include "document/sudoscope.h"
#include "shellbase/app.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"

#include <QAction>
#include <QContextMenuEvent>
#include <iterator>

namespace {

constexpr UINT kPopupMenu = 127;
constexpr CMenuTableItem kPopupItems[] = {
    {ID_EDIT_COPY, "复制(&C)"}, {ID_EDIT_PASTE, "粘贴(&P)"}, {ID_EDIT_CUT, "剪切(&X)"},
    {0, nullptr},               {ID_SAVE_PAGE_PICTURE, "保存当前页面内容为图像(&S)..."},
};

constexpr UINT kEditCmds[] = {ID_EDIT_CLEAR, ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_SELECT_ALL,
                              ID_SAVE_PAGE_PICTURE, ID_SHOW_TEXT_BORDER, ID_SHOW_REG_ADDRESS};
// Each id listed here needs its own case in IsCmdChecked, since UpdateActions sets the check mark
// from that answer and an id without a case would show as unchecked.
constexpr UINT kCheckedCmds[] = {ID_SHOW_TEXT_BORDER, ID_SHOW_REG_ADDRESS, ID_SHOW_GRID};

}  // namespace

void CDrawObjView::CreateActions() {
  // The static initializer registers the menu table on the first call and is skipped for later
  // views. The comma expression gives the constant its value.
  static const bool registered = (RegisterMenuTable(kPopupMenu, kPopupItems), true);
  (void)registered;
  std::vector<UINT> ids(std::begin(kEditCmds), std::end(kEditCmds));
  ids.insert(ids.end(), {ID_OBJ_LOCK, ID_OBJ_UNLOCK});
  // This walks a run of consecutive ids, so a layout command gets an action here only if its id
  // lies between these two. An id outside the run has to be listed by hand, as the lock pair is.
  for (UINT id = ID_OBJ_MOVE_UP; id <= ID_GRID_SETTINGS; ++id) ids.push_back(id);
  for (UINT id : ids) {
    auto* action = new QAction(this);
    // The id travels in the action's data, where FindAction and UpdateActions read it back.
    action->setData(id);
    action->setObjectName(QString::number(id));
    action->setCheckable(std::find(std::begin(kCheckedCmds), std::end(kCheckedCmds), id) != std::end(kCheckedCmds));
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    addAction(action);
  }
}

// Offers the id to the edit commands first. FALSE from OnCmdEdit means either a foreign id or no
// page; without a page OnLayoutCmd refuses as well, so the command does nothing.
void CDrawObjView::RunCommand(UINT id) {
  if (!OnCmdEdit(id)) OnLayoutCmd(id);
}

QAction* CDrawObjView::FindAction(UINT id) const {
  for (QAction* action : actions()) {
    if (action->data().toUInt() == id) return action;
  }
  return nullptr;
}

// Refreshes the actions from the present selection, page and flags. setChecked does not emit
// triggered, so updating a check mark here cannot run the command behind it.
void CDrawObjView::UpdateActions() {
  for (QAction* action : actions()) {
    const UINT id = action->data().toUInt();
    action->setEnabled(IsCmdEnabled(id));
    if (action->isCheckable()) action->setChecked(IsCmdChecked(id));
  }
}

void CDrawObjView::contextMenuEvent(QContextMenuEvent* event) { OnContextMenu(event->globalPos()); }

void CDrawObjView::OnContextMenu(QPoint screenPos) {
  if (!m_pPage) return;
  // A gesture in progress ends before the hit test. With a creation tool this removes the object
  // still being drawn, so the menu cannot open on it.
  if (CDrawTool* tool = GetCurrentTool()) tool->OnCancel(this);
  // Converts screen to viewport to page coordinates: a viewport point of (150, 90) with the page
  // origin at (20, 10) becomes page point (130, 80).
  const QPoint at = viewport()->mapFromGlobal(screenPos) - m_pageOrigin;
  if (CDrawObj* hit = m_pPage->HitTestObj(POINT{at.x(), at.y()})) {
    // An existing selection is kept even when the object under the pointer is not part of it, so
    // the menu commands still act on that selection.
    if (m_selection.empty()) Select(hit, FALSE);
    // An object that returns TRUE has dealt with the click, and the view's own menu stays closed.
    if (hit->OnContextMenu(screenPos.x(), screenPos.y())) return;
  }
  if (!Project() || !Project()->IsOpen()) return;
  UpdateActions();
  ShowPopupMenu(kPopupMenu, QStringLiteral("DrawObjViewPopup"), screenPos.x(), screenPos.y(), this);
}

// Takes a snapshot of the page before running the command and compares the object count afterwards
// to decide whether an undo entry is due. FALSE tells RunCommand to try the layout commands; the
// unused snapshot is then freed by its unique_ptr.
BOOL CDrawObjView::OnCmdEdit(UINT id) {
  if (!m_pPage) return FALSE;
  auto before = std::make_unique<sudo::PageObjRd>(m_pPage);
  const size_t count = m_pPage->GetObjs().size();
  switch (id) {
    case ID_EDIT_CLEAR:
      DeleteSelection();
      break;
    case ID_EDIT_COPY:
      Copy();
      break;
    case ID_EDIT_CUT:
      // Deletion depends on the copy: if the clipboard cannot be started, the objects stay on the
      // page.
      if (Copy()) DeleteSelection();
      break;
    case ID_EDIT_PASTE:
      PasteFromClipboard();
      break;
    case ID_EDIT_SELECT_ALL:
      SelectAll();
      break;
    case ID_SAVE_PAGE_PICTURE:
      SavePicture();
      break;
    case ID_SHOW_TEXT_BORDER:
      g_bShowTextBorder = !g_bShowTextBorder;
      viewport()->update();
      break;
    case ID_SHOW_REG_ADDRESS:
      g_bShowRegAddress = !g_bShowRegAddress;
      viewport()->update();
      break;
    default:
      return FALSE;
  }
  // Pasting two objects onto a page of five gives seven and is recorded. Copying, saving a picture
  // and toggling a display flag leave the count alone and add no entry, so a new edit command that
  // keeps the count would need its own recording.
  if (m_pPage->GetObjs().size() != count) {
    DebugTrace("CDrawObjView::OnCmdEdit", __LINE__, QStringLiteral("change"));
    sudo::SudoScope scope;
    Project()->GetSudoMgr().push(new sudo::Sudo(before.release(), new sudo::PageObjRd(m_pPage)));
  }
  return TRUE;
}

void CDrawObjView::SavePicture() {
  QString path;
  // When the prompt yields no path the command ends without a status message; after that, both
  // success and failure are reported.
  if (!PromptPicturePath(path)) return;
  const BOOL saved = SavePageAsPicture(m_pPage, path);
  ShowStatusMessageFormat(1, saved ? kStrPagePictureSaved : kStrPagePictureFailed, path);
}

void CDrawObjView::DeleteSelection() {
  for (CDrawObj* obj : SelectedInOrder()) m_pPage->RemoveObj(obj, FALSE);
}

// TRUE means the clipboard was started and filled, which the cut command relies on before
// deleting. An empty selection returns before Begin is called.
BOOL CDrawObjView::Copy() {
  if (!m_pPage || m_selection.empty() || !Project()) return FALSE;
  CDrawObjClipboard& clipboard = Project()->GetClipboard();
  if (!clipboard.Begin()) return FALSE;
  // Each item goes before the others: the list runs from the bottom-most up.
  for (CDrawObj* obj : SelectedInOrder()) clipboard.Add(obj, FALSE);
  return TRUE;
}

void CDrawObjView::PasteFromClipboard() {
  if (Project()) Project()->GetClipboard().PasteTo(m_pPage);
}

BOOL CDrawObjView::CanPaste() const { return Project() ? Project()->GetClipboard().CanPaste() : FALSE; }

// Records the rectangles and lock states of the selection, runs the command, then finds what
// changed by comparison. Align, Distribute and the other helpers therefore just move or size
// objects and must not push undo entries themselves. One command can add one entry for rectangles
// and one for locks.
BOOL CDrawObjView::OnLayoutCmd(UINT id) {
  if (!m_pPage) return FALSE;
  const std::vector<CDrawObj*> selected = SelectedInOrder();
  std::map<CDrawObj*, std::pair<RECT, BOOL>> recorded;
  auto rectsBefore = std::make_unique<sudo::DrawObjsRectRd>();
  auto locksBefore = std::make_unique<sudo::DrawObjsLockRd>();
  for (CDrawObj* obj : selected) {
    recorded[obj] = {obj->GetRect(), obj->IsLocked()};
    rectsBefore->add(obj);
    locksBefore->add(obj);
  }
  // The four stacking commands act on exactly one object. With none or several selected they do
  // nothing, yet the id still counts as handled.
  CDrawObj* single = selected.size() == 1 ? selected.front() : nullptr;
  switch (id) {
    case ID_OBJ_LOCK:
    case ID_OBJ_UNLOCK:
      for (CDrawObj* obj : selected) obj->SetLocked(id == ID_OBJ_LOCK);
      break;
    case ID_OBJ_MOVE_UP:
      if (single) m_pPage->MoveObjUp(single);
      break;
    case ID_OBJ_MOVE_DOWN:
      if (single) m_pPage->MoveObjDown(single);
      break;
    case ID_OBJ_MOVE_TOP:
      if (single) m_pPage->MoveObjToTop(single);
      break;
    case ID_OBJ_MOVE_BOTTOM:
      if (single) m_pPage->MoveObjToBottom(single);
      break;
    case ID_ALIGN_LEFT:
    case ID_ALIGN_RIGHT:
    case ID_ALIGN_TOP:
    case ID_ALIGN_BOTTOM:
      Align(id);
      break;
    case ID_CENTER_HORZ:
    case ID_CENTER_VERT:
      CenterOnPage(id == ID_CENTER_HORZ);
      break;
    case ID_DISTRIBUTE_HORZ:
    case ID_DISTRIBUTE_VERT:
      Distribute(id == ID_DISTRIBUTE_HORZ);
      break;
    case ID_SAME_WIDTH:
    case ID_SAME_HEIGHT:
    case ID_SAME_SIZE:
      SameSize(id);
      break;
    case ID_SHOW_GRID:
      m_bGrid = !m_bGrid;
      viewport()->update();
      break;
    case ID_GRID_SETTINGS:
      if (Project()->OnGridSettings()) viewport()->update();
      break;
    default:
      return FALSE;
  }
  auto rectsAfter = std::make_unique<sudo::DrawObjsRectRd>();
  auto locksAfter = std::make_unique<sudo::DrawObjsLockRd>();
  // Only objects that differ go into the after records. Left-aligning objects at 10 and 30 to a
  // primary at 10 records just the second; if nothing differs, the record stays empty and no entry
  // is pushed.
  for (const auto& [obj, state] : recorded) {
    if (obj->GetRect() != state.first) rectsAfter->add(obj);
    if (obj->IsLocked() != state.second) locksAfter->add(obj);
  }
  if (!rectsAfter->empty()) {
    sudo::SudoScope scope;
    Project()->GetSudoMgr().push(new sudo::Sudo(rectsBefore.release(), rectsAfter.release()));
  }
  if (!locksAfter->empty()) {
    sudo::SudoScope scope;
    Project()->GetSudoMgr().push(new sudo::Sudo(locksBefore.release(), locksAfter.release()));
  }
  return TRUE;
}

// The primary object is the reference and stays where it is, since aligning it to itself gives its
// own position. Sizes are kept; only the position along one axis changes.
void CDrawObjView::Align(UINT id) {
  CDrawObj* primary = m_pPrimary;
  if (m_selection.size() < 2 || !primary || !IsSelected(primary)) return;
  const RECT ref = primary->GetRect();
  for (CDrawObj* obj : SelectedInOrder()) {
    const RECT r = obj->GetRect();
    switch (id) {
      case ID_ALIGN_LEFT: obj->MoveTo(ref.left, r.top); break;
      // Shifts by the distance between the right edges: an object spanning 10 to 40 against a
      // right edge of 100 gets left 10 + 100 - 40 = 70 and spans 70 to 100.
      case ID_ALIGN_RIGHT: obj->MoveTo(r.left + ref.right - r.right, r.top); break;
      case ID_ALIGN_TOP: obj->MoveTo(r.left, ref.top); break;
      default: obj->MoveTo(r.left, r.top + ref.bottom - r.bottom); break;
    }
  }
}

void CDrawObjView::SameSize(UINT id) {
  CDrawObj* primary = m_pPrimary;
  if (m_selection.size() < 2 || !primary || !IsSelected(primary)) return;
  const RECT ref = primary->GetRect();
  for (CDrawObj* obj : SelectedInOrder()) {
    const RECT r = obj->GetRect();
    // Same width keeps the object's own height and same height its own width; the remaining
    // command takes both from the primary.
    const int cx = id == ID_SAME_HEIGHT ? r.right - r.left : ref.right - ref.left;
    const int cy = id == ID_SAME_WIDTH ? r.bottom - r.top : ref.bottom - ref.top;
    obj->SetSize(cx, cy);
  }
}

// Centers every selected object by itself, not the selection as a group, so several objects end up
// sharing one center line. The other coordinate is left alone.
void CDrawObjView::CenterOnPage(bool horizontal) {
  const SIZE screen = m_pPage->GetScreenSize();
  for (CDrawObj* obj : SelectedInOrder()) {
    const RECT r = obj->GetRect();
    if (horizontal) {
      obj->MoveTo((screen.cx - (r.right - r.left)) / 2, r.top);
    } else {
      obj->MoveTo(r.left, (screen.cy - (r.bottom - r.top)) / 2);
    }
  }
}

// Spaces the objects evenly along one axis. They are ordered by their leading edge; the first and
// last in that order stay put and those between are moved.
void CDrawObjView::Distribute(bool horizontal) {
  std::vector<CDrawObj*> objs = SelectedInOrder();
  if (objs.size() < 3) return;
  const auto lo = [horizontal](const RECT& r) { return horizontal ? r.left : r.top; };
  const auto hi = [horizontal](const RECT& r) { return horizontal ? r.right : r.bottom; };
  std::sort(objs.begin(), objs.end(),
            [&](CDrawObj* a, CDrawObj* b) { return lo(a->GetRect()) < lo(b->GetRect()); });
  int unionLo = lo(objs.front()->GetRect()), unionHi = hi(objs.front()->GetRect());
  long long sum = 0;
  for (CDrawObj* obj : objs) {
    // The extent is taken over all objects because the last in order need not reach furthest: with
    // 0 to 100, 10 to 20 and 30 to 40, the far edge belongs to the first.
    unionLo = std::min(unionLo, lo(obj->GetRect()));
    unionHi = std::max(unionHi, hi(obj->GetRect()));
    sum += hi(obj->GetRect()) - lo(obj->GetRect());
  }
  // For 0 to 10, 15 to 35 and 60 to 100 the extent is 100 and the sizes add up to 70, so the gap
  // is 30 / 2 = 15. The middle object moves to 25 and ends at 45, 15 short of the last.
  // Overlapping objects can make the gap negative.
  const double gap = static_cast<double>(unionHi - unionLo - sum) / static_cast<double>(objs.size() - 1);
  // The running position stays a double and is cut to an int only for each MoveTo, so fractions of
  // the gap do not add up to a drift.
  double pos = hi(objs.front()->GetRect());
  for (size_t i = 1; i + 1 < objs.size(); ++i) {
    const RECT r = objs[i]->GetRect();
    pos += gap;
    if (horizontal) {
      objs[i]->MoveTo(static_cast<int>(pos), r.top);
    } else {
      objs[i]->MoveTo(r.left, static_cast<int>(pos));
    }
    pos += hi(r) - lo(r);
  }
}

// The selection minimums match the early returns in Align, SameSize and Distribute, and have to
// change together with them. Ids without a case, such as the grid and display toggles, are
// enabled.
BOOL CDrawObjView::IsCmdEnabled(UINT id) const {
  const size_t selected = m_selection.size();
  const int count = m_pPage ? m_pPage->GetObjCount() : 0;
  switch (id) {
    case ID_EDIT_CLEAR:
    case ID_EDIT_COPY:
    case ID_EDIT_CUT:
    case ID_OBJ_LOCK:
    case ID_OBJ_UNLOCK:
    case ID_CENTER_HORZ:
    case ID_CENTER_VERT:
      return selected >= 1;
    case ID_EDIT_PASTE:
      return CanPaste();
    case ID_EDIT_SELECT_ALL:
      return count >= 1;
    case ID_OBJ_MOVE_UP:
    case ID_OBJ_MOVE_DOWN:
    case ID_OBJ_MOVE_TOP:
    case ID_OBJ_MOVE_BOTTOM:
      // Restacking needs one chosen object and at least one other to pass.
      return selected == 1 && count >= 2;
    case ID_ALIGN_LEFT:
    case ID_ALIGN_RIGHT:
    case ID_ALIGN_TOP:
    case ID_ALIGN_BOTTOM:
    case ID_SAME_WIDTH:
    case ID_SAME_HEIGHT:
    case ID_SAME_SIZE:
      return selected >= 2;
    case ID_DISTRIBUTE_HORZ:
    case ID_DISTRIBUTE_VERT:
      return selected >= 3;
    default:
      return TRUE;
  }
}

BOOL CDrawObjView::IsCmdChecked(UINT id) const {
  switch (id) {
    case ID_SHOW_TEXT_BORDER: return g_bShowTextBorder;
    case ID_SHOW_REG_ADDRESS: return g_bShowRegAddress;
    case ID_SHOW_GRID: return m_bGrid;
    default: return FALSE;
  }
}
