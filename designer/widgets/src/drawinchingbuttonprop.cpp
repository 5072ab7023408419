/*
 * Runs the page for the button's three byte fields and its pulse interval. A table drives the
 * links, so creating, editing and refreshing them is the same code for each. Edits go to the
 * object's setters, and the interval row follows the pulse data.
 */
#include "widgets/drawinchingbuttonprop.h"

#include "document/drawobjkinds.h"
#include "document/propctrledit.h"
#include "platform/numparse.h"
#include "widgets/drawinchingbutton.h"
#include "widgets/widgetkinds.h"

namespace {

// Describes one link row: its control id, label and change bit, with member pointers to the getter
// and setter it works on.
struct BytesLink {
  int id;
  const char* label;  // UTF-8
  UINT mask;
  const CBinData& (CDrawInchingButton::*get)() const;
  void (CDrawInchingButton::*set)(const BYTE*, UINT);
};
// The order here is the order of the rows on the page. The lambdas keep references to these
// entries, so the table needs static lifetime.
const BytesLink kInchingLinks[] = {
    {2152, "按下发送：", INCHBTN_CHANGED_DOWN, &CDrawInchingButton::GetDownData, &CDrawInchingButton::SetDownData},
    {2151, "弹起发送：", INCHBTN_CHANGED_UP, &CDrawInchingButton::GetUpData, &CDrawInchingButton::SetUpData},
    {2153, "定时发送：", INCHBTN_CHANGED_PULSE, &CDrawInchingButton::GetPulseData, &CDrawInchingButton::SetPulseData},
};

}  // namespace

CDrawInchingButtonProp::CDrawInchingButtonProp() : CDrawButtonBaseProp(DRAWOBJ_INCHING_BUTTON, 2150) {
  for (const BytesLink& entry : kInchingLinks) {
    CPropCtrlLink* link = AddLinkRow(entry.id, QString::fromUtf8(entry.label));
    connect(link, &QLabel::linkActivated, this, [this, &entry](const QString& action) {
      auto* obj = static_cast<CDrawInchingButton*>(ButtonObj());
      if (!obj) return;
      // The interval bit goes along with each field because changed pulse data alters what the
      // interval row shows.
      BytesLinkAction((obj->*entry.get)(), action, entry.mask | INCHBTN_CHANGED_INTERVAL,
                      [obj, &entry](const BYTE* bytes, UINT length) { (obj->*entry.set)(bytes, length); });
    });
  }
  m_interval = AddEditRow(2154, QStringLiteral("定时间隔(毫秒)"), [this] { OnInterval(); });
}

void CDrawInchingButtonProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawInchingButton*>(object);
  if (!obj) return;
  for (const BytesLink& entry : kInchingLinks) {
    if (mask & entry.mask) Link(entry.id)->SetBinData(&(obj->*entry.get)(), TRUE);
  }
  if (mask & INCHBTN_CHANGED_INTERVAL) {
    // Without pulse data the row shows 0 and is disabled, while the object keeps its stored
    // interval.
    const bool pulse = !obj->GetPulseData().IsEmpty();
    m_interval->setText(QString::number(pulse ? obj->GetInterval() : 0));
    m_interval->setEnabled(pulse);
  }
}

void CDrawInchingButtonProp::OnInterval() {
  auto* obj = static_cast<CDrawInchingButton*>(ButtonObj());
  if (!obj) return;
  sudo::SudoScope scope;
  int32_t ms = 0;
  // SetInterval also returns TRUE for the current value, so just unreadable or out-of-range
  // entries are refused.
  if (!NumParse::ParseInt32(m_interval->text(), ms) || !obj->SetInterval(ms))
    RefuseEntry(m_interval, QString::number(obj->GetInterval()));
  Refresh(INCHBTN_CHANGED_INTERVAL);
}
