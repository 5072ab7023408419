/*
 * Provides the common parts of the button property pages: row creation, lookup of rows by id, the
 * look dialog, byte editing and a page list that follows the project. Rows carry their id as
 * object name, and Link uses it to find them again. Edits run inside a SudoScope. FollowPageList
 * registers the page object for events, OnListEvent keeps the combo current, and the destructor
 * ends the registration.
 */
#include "widgets/drawbuttonbaseprop.h"

#include "document/designerevents.h"
#include "document/drawobjkinds.h"
#include "document/pageobj.h"
#include "document/propctrledit.h"
#include "document/propctrlpage.h"
#include "document/shellservices.h"
#include "modelcore/project/bindata.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "widgets/drawbuttonbase.h"

CDrawButtonBaseProp::CDrawButtonBaseProp(int type, int lookId) {
  if (const DrawObjKind* kind = FindDrawObjKind(type)) setWindowTitle(QString::fromUtf8(kind->pageTitle));
  if (lookId) {
    CPropCtrlLink* look = AddLinkRow(lookId, QStringLiteral("外观式样："));
    connect(look, &QLabel::linkActivated, this, [this] { OnLook(); });
  }
}

CDrawButtonBaseProp::~CDrawButtonBaseProp() {
  // m_followed is set by FollowPageList, so pages without a page list skip this. The application
  // data is checked too, as it may be absent.
  if (m_followed && theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
}

void CDrawButtonBaseProp::FollowPageList(CPropCtrlPage* combo, UINT refreshMask) {
  m_followed = combo;
  m_nRefreshMask = refreshMask;
  // Filling comes before the application data check, so the combo is filled even when no events
  // can be registered.
  combo->FillPages();
  if (!theApp.m_pAppData) return;
  const UINT kind = static_cast<UINT>(combo->GetKind());
  // Page events are spaced five codes apart per kind, so kind 2 listens at EVT_PAGE_ADDED + 10.
  // The combo must keep its kind, because OnListEvent works the codes out again.
  const UINT codes[] = {EVT_PAGE_ADDED + 5 * kind, EVT_PAGE_REMOVING + 5 * kind, EVT_PROJECT_OPENED,
                        EVT_PROJECT_CLOSED};
  theApp.m_pAppData->m_eventLib.Register(this, &CDrawButtonBaseProp::OnListEvent, codes, 4);
}

long CDrawButtonBaseProp::OnListEvent(void* user, UINT code, ULONG_PTR p1, ULONG_PTR) {
  auto* self = static_cast<CDrawButtonBaseProp*>(user);
  CPropCtrlPage* combo = self->m_followed;
  const UINT kind = static_cast<UINT>(combo->GetKind());
  if (code == EVT_PAGE_ADDED + 5 * kind) {
    combo->AddPage(reinterpret_cast<CPageObj*>(p1));
  } else if (code == EVT_PAGE_REMOVING + 5 * kind) {
    combo->RemovePage(reinterpret_cast<CPageObj*>(p1));
  } else {
    combo->FillPages();
    // After the list is rebuilt, the rows named by m_nRefreshMask are written again from the
    // object, so the combo matches it.
    if (self->GetObject()) self->UpdateFromObject(self->GetObject(), self->m_nRefreshMask);
  }
  return 0;
}

CDrawButtonBase* CDrawButtonBaseProp::ButtonObj() const { return static_cast<CDrawButtonBase*>(GetObject()); }

CPropCtrlLink* CDrawButtonBaseProp::AddLinkRow(int id, const QString& label) {
  auto* link = new CPropCtrlLink;
  // Link searches for this exact decimal name, so an id must be unique among the link rows of a
  // page.
  link->setObjectName(QString::number(id));
  link->SetLinkText(QString());
  AddRow(label, link);
  return link;
}

CPropCtrlEdit* CDrawButtonBaseProp::AddEditRow(int id, const QString& label, std::function<void()> handler) {
  auto* edit = new CPropCtrlEdit;
  edit->setObjectName(QString::number(id));
  AddRow(label, edit);
  connect(edit, &CMyNotifyEdit::EntryFinished, this, std::move(handler));
  return edit;
}

CPropCtrlLink* CDrawButtonBaseProp::Link(int id) const { return findChild<CPropCtrlLink*>(QString::number(id)); }

void CDrawButtonBaseProp::OnLook() {
  CDrawButtonBase* obj = ButtonObj();
  if (!obj) return;
  sudo::SudoScope scope;
  obj->EditLook();
}

void CDrawButtonBaseProp::BytesLinkAction(const CBinData& current, const QString& linkId, UINT mask,
                                          const std::function<void(const BYTE*, UINT)>& set) {
  sudo::SudoScope scope;
  // Clearing is passed to the callback as a null pointer with length 0, so set has to accept that
  // pair.
  if (CPropCtrlLink::GetAction(linkId) == CPropCtrlLink::kActionClear) {
    set(nullptr, 0);
  } else {
    CBinData bytes(current);
    // Cancelling skips both the callback and the refresh.
    if (ShellServicesOrDefault().EditBinData(bytes) != IDOK) return;
    set(bytes.GetData(), bytes.GetLength());
  }
  Refresh(mask);
}

void CDrawButtonBaseProp::Refresh(UINT mask) {
  if (GetObject()) UpdateFromObject(GetObject(), mask);
}
