/*
 * Shows and edits the condition, jump target and data of a link button. Choices made by the user
 * go to the button inside a SudoScope and are then refreshed from it; UpdateFromObject does the
 * reverse and selects the rows that match the button. Page rows carry a CPageObj pointer as their
 * data, while the button stores only the page's id.
 */
#include "widgets/drawlinkbuttonprop.h"

#include "document/drawobjkinds.h"
#include "document/pageobj.h"
#include "document/propctrlpage.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawlinkbutton.h"

namespace {

// The first eight values are the last eight with 0x10000 added: 0x101F4 is 0x10000 + 500. The
// selection is found by value, so rows may be reordered, but their number must match the count
// given to FillFromTable.
constexpr CPropCtrlCbx::Row kConditions[] = {
    {kStrLinkCondFirst + 0, 0x10000}, {kStrLinkCondFirst + 1, 0x101F4}, {kStrLinkCondFirst + 2, 0x103E8},
    {kStrLinkCondFirst + 3, 0x105DC}, {kStrLinkCondFirst + 4, 0x107D0}, {kStrLinkCondFirst + 5, 0x109C4},
    {kStrLinkCondFirst + 6, 0x10BB8}, {kStrLinkCondFirst + 7, 0x10DAC}, {kStrLinkCondFirst + 8, 0},
    {kStrLinkCondFirst + 9, 500},     {kStrLinkCondFirst + 10, 1000},   {kStrLinkCondFirst + 11, 1500},
    {kStrLinkCondFirst + 12, 2000},   {kStrLinkCondFirst + 13, 2500},   {kStrLinkCondFirst + 14, 3000},
    {kStrLinkCondFirst + 15, 3500},
};

}  // namespace

CDrawLinkButtonProp::CDrawLinkButtonProp()
    : CDrawButtonBaseProp(DRAWOBJ_LINK_BUTTON, 2110), m_ctrl(new CPropCtrlCbx), m_target(new CPropCtrlPage(0)) {
  m_ctrl->setObjectName(QStringLiteral("2113"));
  m_target->setObjectName(QStringLiteral("2111"));
  AddRow(QStringLiteral("执行条件："), m_ctrl);
  AddRow(QStringLiteral("跳转目标："), m_target);
  CPropCtrlLink* data = AddLinkRow(2112, QStringLiteral("自定数据："));
  m_ctrl->FillFromTable(kConditions, 16);
  m_ctrl->setCurrentIndex(0);
  // Added before the pages are followed, because UpdateFromObject relies on the fixed item being
  // at index 0.
  m_target->AddFixedItem(kStrNoTarget, kNoTarget);
  FollowPageList(m_target, LINKBTN_CHANGED_TARGET);
  // Looks the button up at each signal instead of once, since the page may be showing another
  // object by then.
  const auto obj = [this] { return static_cast<CDrawLinkButton*>(ButtonObj()); };
  // The activated signal comes from a user's choice and not from setCurrentIndex, so refreshing
  // the box does not call back into the setters.
  connect(m_ctrl, &QComboBox::activated, this, [this, obj] {
    LONG_PTR value = 0;
    if (!obj() || !m_ctrl->GetCurSelData(&value)) return;
    sudo::SudoScope scope;
    obj()->SetCtrl(static_cast<UINT>(value));
    Refresh(LINKBTN_CHANGED_CTRL);
  });
  connect(m_target, &QComboBox::activated, this, [this, obj] {
    LONG_PTR value = 0;
    if (!obj() || !m_target->GetCurSelData(&value)) return;
    sudo::SudoScope scope;
    // The fixed item carries kNoTarget, which is no pointer and must be sorted out before the
    // cast; it is stored as -1.
    obj()->SetTarget(value == kNoTarget ? -1 : reinterpret_cast<CPageObj*>(value)->GetId());
    Refresh(LINKBTN_CHANGED_TARGET);
  });
  connect(data, &QLabel::linkActivated, this, [this, obj](const QString& link) {
    CDrawLinkButton* button = obj();
    if (!button) return;
    BytesLinkAction(button->GetData(), link, LINKBTN_CHANGED_DATA,
                    [button](const BYTE* bytes, UINT length) { button->SetData(bytes, length); });
  });
}

void CDrawLinkButtonProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawLinkButton*>(object);
  if (!obj) return;
  if (mask & LINKBTN_CHANGED_CTRL) m_ctrl->SelectByData(static_cast<LONG_PTR>(obj->GetCtrl()));
  if (mask & LINKBTN_CHANGED_TARGET) {
    int index = 0;  // the fixed item when Target names no page
    for (int i = 0; i < m_target->count(); ++i) {
      const LONG_PTR data = m_target->itemData(i).toLongLong();
      // The kNoTarget test has to stay first, as it keeps the fixed item's data from being used as
      // a page pointer.
      if (data != kNoTarget && reinterpret_cast<CPageObj*>(data)->GetId() == obj->GetTarget()) index = i;
    }
    m_target->setCurrentIndex(index);
  }
  if (mask & LINKBTN_CHANGED_DATA) Link(2112)->SetBinData(&obj->GetData(), TRUE);
}
