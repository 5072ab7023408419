/*
 * Property page for ordinary pages, adding the id, the data sent on show and hide, and the default
 * control to the shared rows. Edits pass through Run of the base class, here with recording on. An
 * entry the page refuses is put back to the stored value and explained in the status bar. Later
 * changes of the page arrive through UpdateFromObject.
 */
#include "document/pageprop.h"

#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/propctrllocale.h"
#include "document/propwnd.h"
#include "platform/numparse.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"

namespace {

// Must agree with the last id that CPageMgr gives its page list.
constexpr int kMaxPageId = 4095;

// Pages open this page from the property window.
const bool kPagePropRegistered = [] {
  CPropWnd::RegisterPageClass<CPageProp>();
  CPageObj::SetPropPageClass(PAGE_KIND_PAGE, &CPageProp::staticMetaObject);
  return true;
}();

}  // namespace

CPageProp::CPageProp()
    : CPageObjPropBase({1031, 1033, 1036, 1037, kStrBadPageName}, true),
      m_id(MakeEdit(1032)),
      m_onShow(MakeLink(1034)),
      m_onHide(MakeLink(1035)),
      m_defaultCtrl(MakeEdit(1038)) {
  setWindowTitle(QStringLiteral("属性-页面"));
  AddRow(QStringLiteral("名称："), m_name);
  AddRow(QStringLiteral("ID："), m_id);
  AddRow(QStringLiteral("默认语言："), m_locale);
  AddRow(QStringLiteral("显示时发送："), m_onShow);
  AddRow(QStringLiteral("隐藏时发送："), m_onHide);
  AddRow(QStringLiteral("背景图像："), m_image);
  AddRow(QStringLiteral("背景颜色："), m_color);
  AddRow(QStringLiteral("默认控件(ID)："), m_defaultCtrl);
  connect(m_id, &CMyNotifyEdit::EntryFinished, this, [this] { OnId(); });
  connect(m_defaultCtrl, &CMyNotifyEdit::EntryFinished, this, [this] { OnDefaultCtrl(); });
  OnLink(m_onShow, [this](int action) {
    Run([action](CPageObj& page) {
      if (action == CPropCtrlLink::kActionLink) page.EditOnShowData();
      // Clearing stores empty data: a null pointer with length 0.
      if (action == CPropCtrlLink::kActionClear) page.SetOnShowData(nullptr, 0);
    });
  });
  OnLink(m_onHide, [this](int action) {
    Run([action](CPageObj& page) {
      if (action == CPropCtrlLink::kActionLink) page.EditOnHideData();
      if (action == CPropCtrlLink::kActionClear) page.SetOnHideData(nullptr, 0);
    });
  });
}

void CPageProp::UpdateFromObject(void* object, UINT mask) {
  // The base class fills the shared controls; the code below handles only the ones added here.
  CPageObjPropBase::UpdateFromObject(object, mask);
  auto* page = static_cast<CPageObj*>(object);
  if (!page) return;
  if (mask & PAGE_CHANGED_ID) m_id->setText(QString::number(static_cast<UINT>(page->GetId())));
  if (mask & PAGE_CHANGED_ONSHOW) m_onShow->SetBinData(&page->GetOnShowData(), TRUE);
  if (mask & PAGE_CHANGED_ONHIDE) m_onHide->SetBinData(&page->GetOnHideData(), TRUE);
  if (mask & PAGE_CHANGED_DEFAULT_CTRL) m_defaultCtrl->setText(QString::number(page->GetDefaultCtrl()));
}

void CPageProp::OnId() {
  Run([this](CPageObj& page) {
    uint32_t id = 0;
    // The order matters: the text must parse and the value be at most 4095 before the cast to int
    // and SetId. So 4096 is turned down without asking the page, while 12 still depends on SetId
    // accepting it.
    if (NumParse::ParseUInt32(m_id->text(), id) && id <= static_cast<uint32_t>(kMaxPageId) &&
        page.SetId(static_cast<int>(id)))
      return;
    UpdateFromObject(&page, PAGE_CHANGED_ID);
    CProject* project = page.GetProject();
    const CPageList* list = project ? project->GetPageMgr().GetList(page.GetKind()) : nullptr;
    // The message gives the valid range and suggests the lowest free id, or 0 when no list can be
    // reached.
    ShowStatusMessageFormat(3, kStrBadPageId, 0, kMaxPageId, list ? list->GetFreeId() : 0);
  });
}

void CPageProp::OnDefaultCtrl() {
  Run([this](CPageObj& page) {
    int32_t id = 0;
    // Parsed as a signed number with no range test here; SetDefaultCtrl alone decides whether the
    // id is acceptable.
    if (NumParse::ParseInt32(m_defaultCtrl->text(), id) && page.SetDefaultCtrl(id)) return;
    UpdateFromObject(&page, PAGE_CHANGED_DEFAULT_CTRL);
    ShowStatusMessageId(3, kStrBadValue);
  });
}
