/*
 * Holds the widgets of a page, keeps their order, draws them and ties the page to its view and
 * property page. Index 0 is the topmost widget: hit tests run forwards and drawing runs backwards.
 * Insertion registers the widget's id, and both insertion and removal push a pair of snapshots
 * from before and after the change. Edits mark the project as modified and broadcast events; a
 * page without a project or view skips the steps that need one.
 */
#include "document/pageobj.h"

#include <algorithm>
#include <memory>

#include "document/designerevents.h"
#include "document/drawctx.h"
#include "document/drawobj.h"
#include "document/drawobjview.h"
#include "document/pagelist.h"
#include "document/project.h"
#include "document/proppage.h"
#include "document/propwnd.h"
#include "document/shellservices.h"
#include "document/sudopagerd.h"
#include "modelcore/core/projexception.h"
#include "modelcore/text/locales.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "uilib/syscolors.h"

namespace {

// Starts out zeroed before any dynamic initialiser runs, so property pages can register from
// static initialisers in other source files in any order.
const QMetaObject* s_propPageClass[3] = {};

// Indexed by page kind, so the order must stay page, keyboard, menu.
const UINT kOpenEvent[3] = {EVT_PAGE_OPEN, EVT_KEYBOARD_OPEN, EVT_MENU_OPEN};

IProjReporter* Reporter() { return theApp.m_pAppData ? theApp.m_pAppData->m_reporter.get() : nullptr; }

}  // namespace

CPageObj::CPageObj(CProject* project, int id, const QString& name, int kind)
    : m_pProject(project),
      m_nId(id),
      m_nKind(kind),
      m_lcid(kProjDefaultLcid),
      m_crBk(GetSysColorArgb(COLOR_WINDOW) | 0xFF000000u),
      m_strName(name) {
  if (CProject* open = GetProject()) open->GetSudoMgr().track_page(this);
}

CPageObj::~CPageObj() {
  if (CPropWnd* wnd = ThePropWnd()) {
    // The property page must let go of this page before the memory is gone.
    if (CPropPage* page = wnd->FindPage(s_propPageClass[m_nKind % 3])) page->Detach(this);
  }
  // Moving the pointers out first leaves m_objs empty while the widgets are destroyed.
  const std::vector<CDrawObj*> objs = std::move(m_objs);
  for (CDrawObj* obj : objs) delete obj;
  if (CProject* project = TheProject()) project->GetSudoMgr().untrack_page(this);
}

CProject* CPageObj::GetProject() const { return m_pProject ? m_pProject : TheProject(); }

BOOL CPageObj::CanAcceptObj(CDrawObj*) { return TRUE; }

void CPageObj::OnChanged(UINT mask) {
  if (CProject* project = GetProject()) project->SetModified(TRUE);
  CPropWnd* wnd = ThePropWnd();
  CPropPage* page = wnd ? wnd->FindPage(s_propPageClass[m_nKind % 3]) : nullptr;
  // Only a property page that is in front and showing this very page is refreshed; mask tells it
  // which fields to reread.
  if (page && page->IsCurrent() && page->GetObject() == this) page->UpdateFromObject(this, mask);
}

// Takes ownership of obj in every case. A refused widget is deleted here, and one that fails in
// InsertObj is deleted there, so after FALSE the caller must drop its pointer.
BOOL CPageObj::AddObj(CDrawObj* obj) {
  if (!obj) return FALSE;
  if (!CanAcceptObj(obj)) {
    delete obj;
    return FALSE;
  }
  try {
    InsertObj(obj, TRUE);
  } catch (const CException& e) {
    if (IProjReporter* reporter = Reporter()) reporter->ReportE(MB_ICONERROR, &e);
    return FALSE;
  }
  BroadcastEvent(EVT_OBJ_ADDED, obj, 0);
  if (CProject* project = GetProject()) project->SetModified(TRUE);
  return TRUE;
}

void CPageObj::InsertObj(CDrawObj* obj, BOOL front) {
  if (!obj) CProjException::ThrowInvalidArg();
  // Owns the widget until the last throw below has been passed.
  std::unique_ptr<CDrawObj> owned(obj);
  // The limit is tested before registering, so a widget too many doesn't occupy an id.
  if (GetObjCount() >= kMaxObjs) CProjException::ThrowIV(kStrTooManyObjs, static_cast<ULONG>(kMaxObjs));
  const int result = GetProject() ? GetProject()->GetObjIdTable().Register(obj) : CObjIdTable::kNoWidget;
  if (result == CObjIdTable::kNoWidget) CProjException::ThrowI(kStrObjRegisterFailed);
  if (result == CObjIdTable::kFull) CProjException::ThrowI(kStrObjIdTableFull);
  owned.release();
  sudo::PageObjRd* before = sudo::PageObjRd::Snapshot(this);
  // The first snapshot must be taken before this line and the second after it, or the pair would
  // record no difference.
  m_objs.insert(front ? m_objs.begin() : m_objs.end(), obj);
  if (before) sudo::PushPair(before, sudo::PageObjRd::Snapshot(this));
  obj->SetOwner(this);
  // An open view has already attached the older widgets in AttachView, so a late one needs its own
  // call.
  if (m_pView) obj->AttachView(m_pView);
}

// Without force, only widgets flagged as removable go. Force is what lets a keyboard drop its
// default widgets whatever their flags.
BOOL CPageObj::RemoveObjAt(int index, BOOL force) {
  CDrawObj* obj = GetObjAt(index);
  if (!obj || (!force && !(obj->GetFlags() & CDrawObj::kRemovable))) return FALSE;
  // Selection and primary state are cleared while the widget is still part of the page, before
  // listeners hear of the removal.
  if (m_pView) m_pView->Deselect(obj);
  if (obj->IsPrimary()) obj->SetPrimary(FALSE);
  BroadcastEvent(EVT_OBJ_REMOVING, obj, 0);
  sudo::PageObjRd* before = sudo::PageObjRd::Snapshot(this);
  // Only the pointer leaves the list; the widget itself is not deleted here and is still passed to
  // the event below.
  m_objs.erase(m_objs.begin() + index);
  if (before) sudo::PushPair(before, sudo::PageObjRd::Snapshot(this));
  BroadcastEvent(EVT_OBJ_REMOVED, obj, 0);
  if (CProject* project = GetProject()) project->SetModified(TRUE);
  return TRUE;
}

BOOL CPageObj::RemoveObj(CDrawObj* obj, BOOL force) {
  const int index = IndexOfObj(obj);
  return index < 0 ? FALSE : RemoveObjAt(index, force);
}

// The target is an insertion position counted before the removal, from 0 to the count. The result
// is the final index, or -1 when the move is refused.
int CPageObj::MoveObj(int from, int to) {
  const int count = GetObjCount();
  if (from < 0 || from >= count || to < 0 || to > count) return -1;
  if (to == from || to == from + 1) return from;
  CDrawObj* obj = m_objs[from];
  // Comes after the test for a move without effect, so a locked widget reports its index there and
  // -1 only for a real move.
  if (obj->IsLocked()) return -1;
  m_objs.erase(m_objs.begin() + from);
  if (from < to) --to;
  m_objs.insert(m_objs.begin() + to, obj);
  obj->Invalidate();
  if (CProject* project = GetProject()) project->SetModified(TRUE);
  BroadcastEvent(EVT_OBJ_ORDER, obj, 0);
  return to;
}

int CPageObj::MoveObjToTop(CDrawObj* obj) {
  const int i = IndexOfObj(obj);
  return i < 0 ? -1 : MoveObj(i, 0);
}

int CPageObj::MoveObjUp(CDrawObj* obj) {
  const int i = IndexOfObj(obj);
  return i < 0 ? -1 : MoveObj(i, i - 1);
}

int CPageObj::MoveObjDown(CDrawObj* obj) {
  const int i = IndexOfObj(obj);
  // Two positions on, because the target counts the widget itself. In a list of three, index 0
  // asks for 2 and lands on 1, while index 2 asks for 4 and gets -1.
  return i < 0 ? -1 : MoveObj(i, i + 2);
}

int CPageObj::MoveObjToBottom(CDrawObj* obj) {
  const int i = IndexOfObj(obj);
  return i < 0 ? -1 : MoveObj(i, GetObjCount());
}

int CPageObj::IndexOfObj(CDrawObj* obj) const {
  const auto it = std::find(m_objs.begin(), m_objs.end(), obj);
  return obj && it != m_objs.end() ? static_cast<int>(it - m_objs.begin()) : -1;
}

CDrawObj* CPageObj::GetObjAt(int index) const { return index >= 0 && index < GetObjCount() ? m_objs[index] : nullptr; }

int CPageObj::FindObjByType(int after, int type) const {
  // The search excludes the given index, so passing the last result finds the next match; -1
  // starts at the front.
  for (int i = std::max(after + 1, 0); i < GetObjCount(); ++i) {
    if (m_objs[i]->GetType() == type) return i;
  }
  return -1;
}

CDrawObj* CPageObj::HitTestObj(POINT point) const {
  // Front to back, so the topmost of overlapping widgets wins.
  for (CDrawObj* obj : m_objs) {
    if (obj->HitTest(point)) return obj;
  }
  return nullptr;
}

void CPageObj::NotifyObjs(int what, int newValue, int oldValue) {
  for (CDrawObj* obj : m_objs) obj->OnProjectChange(what, newValue, oldValue);
}

void CPageObj::DrawBackground(CDrawCtx& ctx) {
  const SIZE screen = GetScreenSize();
  const RECT rect{0, 0, screen.cx, screen.cy};
  // An image replaces the colour altogether, so no fill is done beneath it.
  if (m_pBkImage) {
    m_pBkImage->Draw(ctx.Graphics(), &rect);
    return;
  }
  IProjGraph* graph = ctx.Graph();
  if (!graph) return;
  // A page without background shows the workspace colour in the editor.
  graph->FillRect(m_crBk ? m_crBk : (GetSysColorArgb(COLOR_APPWORKSPACE) | 0xFF000000u), &rect);
}

void CPageObj::DrawObjs(CDrawCtx& ctx) {
  for (auto it = m_objs.rbegin(); it != m_objs.rend(); ++it) (*it)->Draw(ctx);
}

// Paints what lies beneath obj, from the bottom up, and stops before it. When obj is not on the
// page, all widgets are drawn.
void CPageObj::DrawBelow(CDrawCtx& ctx, CDrawObj* obj) {
  DrawBackground(ctx);
  for (auto it = m_objs.rbegin(); it != m_objs.rend() && *it != obj; ++it) (*it)->Draw(ctx);
}

void CPageObj::InvalidateView() {
  if (m_pView) m_pView->viewport()->update();
}

SIZE CPageObj::GetScreenSize() const {
  return GetProject() ? SIZE{GetProject()->GetScreenWidth(), GetProject()->GetScreenHeight()} : SIZE{0, 0};
}

// The view is stored first, so property page code run from here can already repaint through
// InvalidateView.
void CPageObj::AttachView(CDrawObjView* view) {
  m_pView = view;
  ShowProperties(TRUE);
  for (CDrawObj* obj : m_objs) obj->AttachView(view);
}

void CPageObj::DetachView() {
  ShowProperties(FALSE);
  for (CDrawObj* obj : m_objs) obj->DetachView();
  if (m_pBkImage) m_pBkImage->Unload();
  // Cleared last, so the steps above can still reach the view.
  m_pView = nullptr;
}

void CPageObj::ShowProperties(BOOL show) {
  CPropPage* page = GetPropPage();
  if (!page) return;
  if (show) {
    page->Attach(this, static_cast<UINT>(-1));
  } else {
    page->Detach(this);
  }
}

CPropPage* CPageObj::GetPropPage() {
  CPropWnd* wnd = ThePropWnd();
  return wnd ? wnd->GetPage(s_propPageClass[m_nKind % 3]) : nullptr;
}

// A kind outside 0 to 2 is ignored.
void CPageObj::SetPropPageClass(int kind, const QMetaObject* pageClass) {
  if (kind >= 0 && kind < 3) s_propPageClass[kind] = pageClass;
}

void CPageObj::Open() { BroadcastEvent(kOpenEvent[m_nKind % 3], this, 0); }
