/*
 * Builds the timer's property page and carries user input into CDrawTimer1. Each handler fetches
 * the object, returns if there is none, and runs the setter inside RecordChange with the mask of
 * the setting concerned. UpdateFromObject is the way back, from object to controls. Interval and
 * loop entries are checked here first, so a bad entry never reaches the setter and leaves no
 * record.
 */
#include "widgets/drawtimer1prop.h"

#include <QCheckBox>

#include "document/drawobjkinds.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "platform/numparse.h"
#include "widgets/drawtimer1.h"
#include "widgets/sudodrawtimer1rd.h"
#include "widgets/widgetkinds.h"

namespace {

// Used as decimal object names; Edit(id) reaches the three edit fields by these same numbers, so
// each must stay unique on the page.
constexpr int kTimerRegId = 1650, kValueId = 1651, kWrapId = 1652, kDisabledId = 1653, kIntervalId = 2134,
              kLoopId = 2135;

}  // namespace

CDrawTimer1Prop::CDrawTimer1Prop() : m_reg(new CPropCtrlLink), m_wrap(new QCheckBox), m_disabled(new QCheckBox) {
  if (const DrawObjKind* kind = FindDrawObjKind(DRAWOBJ_TIMER1)) setWindowTitle(QString::fromUtf8(kind->pageTitle));
  m_reg->setObjectName(QString::number(kTimerRegId));
  m_wrap->setObjectName(QString::number(kWrapId));
  m_disabled->setObjectName(QString::number(kDisabledId));
  AddRow(QStringLiteral("目标寄存器："), m_reg);
  // One row per edit field, in page order; the member pointer lets a single loop connect each
  // field to its own handler.
  const struct {
    int id;
    const char* label;  // UTF-8
    void (CDrawTimer1Prop::*handler)();
  } edits[] = {{kValueId, "加或减数值：", &CDrawTimer1Prop::OnValue},
               {kIntervalId, "间隔(毫秒)：", &CDrawTimer1Prop::OnInterval},
               {kLoopId, "运行次数：", &CDrawTimer1Prop::OnLoop}};
  for (const auto& row : edits) {
    // The pointer is not kept in a member, so later code has to go through Edit(id).
    auto* edit = new CPropCtrlEdit;
    edit->setObjectName(QString::number(row.id));
    AddRow(QString::fromUtf8(row.label), edit);
    connect(edit, &CMyNotifyEdit::EntryFinished, this, row.handler);
  }
  AddRow(QStringLiteral("数值环绕："), m_wrap);
  AddRow(QStringLiteral("指令启动："), m_disabled);
  m_reg->SetLinkText(QString());
  connect(m_reg, &QLabel::linkActivated, this, [this](const QString& link) { OnReg(link); });
  // QCheckBox emits clicked for user clicks but not for setChecked, so refreshing the page does
  // not record a change.
  connect(m_wrap, &QCheckBox::clicked, this, [this](bool on) {
    if (CDrawTimer1* obj = TimerObj())
      RecordChange<sudo::DrawTimer1Rd>(obj, TIMER1_CHANGED_WRAP, [&] { obj->SetWrap(on); });
  });
  // The box maps straight onto the disabled flag, so checking it stores TRUE.
  connect(m_disabled, &QCheckBox::clicked, this, [this](bool on) {
    if (CDrawTimer1* obj = TimerObj())
      RecordChange<sudo::DrawTimer1Rd>(obj, TIMER1_CHANGED_DISABLED, [&] { obj->SetDisabled(on); });
  });
}

CDrawTimer1* CDrawTimer1Prop::TimerObj() const { return static_cast<CDrawTimer1*>(GetObject()); }

// Writes only the controls named in the mask, so refreshing one setting does not overwrite text
// being typed in another field.
void CDrawTimer1Prop::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawTimer1*>(object);
  if (!obj) return;
  if (mask & TIMER1_CHANGED_REG) m_reg->SetRegister(&obj->GetRegRef(), TRUE);
  if (mask & TIMER1_CHANGED_VALUE) Edit(kValueId)->setText(obj->GetValue());
  if (mask & TIMER1_CHANGED_INTERVAL) Edit(kIntervalId)->setText(QString::number(obj->GetInterval()));
  if (mask & TIMER1_CHANGED_LOOP) Edit(kLoopId)->setText(QString::number(obj->GetLoop()));
  if (mask & TIMER1_CHANGED_WRAP) m_wrap->setChecked(obj->GetWrap() != FALSE);
  if (mask & TIMER1_CHANGED_DISABLED) m_disabled->setChecked(obj->GetDisabled() != FALSE);
}

void CDrawTimer1Prop::OnReg(const QString& linkId) {
  CDrawTimer1* obj = TimerObj();
  if (!obj) return;
  const bool clear = CPropCtrlLink::GetAction(linkId) == CPropCtrlLink::kActionClear;
  // ClearReg returns void and ChooseReg a BOOL; the cast gives both branches of the conditional
  // the same type.
  RecordChange<sudo::DrawTimer1Rd>(obj, TIMER1_CHANGED_REG, [&] { clear ? obj->ClearReg() : (void)obj->ChooseReg(); });
  UpdateFromObject(obj, TIMER1_CHANGED_REG);
}

// The text goes over as typed, neither trimmed nor checked, and SetValue drops it if it equals the
// stored value.
void CDrawTimer1Prop::OnValue() {
  CDrawTimer1* obj = TimerObj();
  if (!obj) return;
  const QString text = Edit(kValueId)->text();
  RecordChange<sudo::DrawTimer1Rd>(obj, TIMER1_CHANGED_VALUE, [&] { obj->SetValue(text); });
}

// An entry that does not parse, or lies below the minimum, is replaced by the stored interval and
// nothing is recorded. The parse comes first in the condition, so ms is compared only once it
// holds a parsed number.
void CDrawTimer1Prop::OnInterval() {
  CDrawTimer1* obj = TimerObj();
  if (!obj) return;
  uint32_t ms = 0;
  if (!NumParse::ParseUInt32(Edit(kIntervalId)->text().trimmed(), ms) || ms < CDrawTimer1::kMinInterval) {
    Edit(kIntervalId)->setText(QString::number(obj->GetInterval()));
    return;
  }
  RecordChange<sudo::DrawTimer1Rd>(obj, TIMER1_CHANGED_INTERVAL, [&] { obj->SetInterval(ms); });
  UpdateFromObject(obj, TIMER1_CHANGED_INTERVAL);
}

void CDrawTimer1Prop::OnLoop() {
  CDrawTimer1* obj = TimerObj();
  if (!obj) return;
  int32_t count = 0;
  // The signed parse lets -1 through, while -2 puts the stored count back into the field.
  if (!NumParse::ParseInt32(Edit(kLoopId)->text().trimmed(), count) || count < -1) {
    Edit(kLoopId)->setText(QString::number(obj->GetLoop()));
    return;
  }
  RecordChange<sudo::DrawTimer1Rd>(obj, TIMER1_CHANGED_LOOP, [&] { obj->SetLoop(count); });
  // Rewrites the field from the stored number, so an entry of " 3 " ends up shown as "3".
  UpdateFromObject(obj, TIMER1_CHANGED_LOOP);
}
