/*
 * Shows a pointer's register, step and angle limits, and starts the two edits it allows: the look
 * dialog and the choice of register. The number fields are for reading only. After either link is
 * used the fields are filled again from the pointer, whatever the outcome.
 */
#include "widgets/drawpointerprop.h"

#include "document/drawobjkinds.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "widgets/drawpointer.h"
#include "widgets/sudodrawpointerrd.h"
#include "widgets/widgetkinds.h"

namespace {

constexpr int kStepId = 2502, kMinAngleId = 2503, kMaxAngleId = 2504;

}  // namespace

CDrawPointerProp::CDrawPointerProp()
    : m_look(WithId(new CPropCtrlLink, 2501)), m_reg(WithId(new CPropCtrlLink, 2500)) {
  if (const DrawObjKind* kind = FindDrawObjKind(DRAWOBJ_POINTER)) setWindowTitle(QString::fromUtf8(kind->pageTitle));
  AddRow(QStringLiteral("外观设置："), m_look);
  AddRow(QStringLiteral("寄存器："), m_reg);
  const struct {
    int id;
    const char* label;  // UTF-8
  } angles[] = {{kStepId, "步进角度："}, {kMinAngleId, "最小角度："}, {kMaxAngleId, "最大角度："}};
  for (const auto& angle : angles) {
    auto* edit = WithId(new CPropCtrlEdit, angle.id);
    // Disabled because these values change through the look dialog, where one record covers them
    // all.
    edit->setEnabled(false);
    AddRow(QString::fromUtf8(angle.label), edit);
  }
  m_look->SetLinkText(QString());
  m_reg->SetLinkText(QString());
  connect(m_look, &QLabel::linkActivated, this, [this] {
    if (CDrawPointer* pointer = Pointer()) {
      pointer->EditLook();
      // EditLook does not say whether anything changed, so the three fields it can alter are
      // simply read again.
      UpdateFromObject(pointer, POINTER_CHANGED_STEP | POINTER_CHANGED_MINANGLE | POINTER_CHANGED_MAXANGLE);
    }
  });
  connect(m_reg, &QLabel::linkActivated, this, [this](const QString& link) { OnReg(link); });
}

CDrawPointer* CDrawPointerProp::Pointer() const { return static_cast<CDrawPointer*>(GetObject()); }

void CDrawPointerProp::UpdateFromObject(void* object, UINT mask) {
  // The base class runs before the null check, so it also hears that no object is shown.
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* pointer = static_cast<CDrawPointer*>(object);
  if (!pointer) return;
  if (mask & POINTER_CHANGED_REG) m_reg->SetRegister(&pointer->GetRegRef(), TRUE);
  if (mask & POINTER_CHANGED_STEP) Edit(kStepId)->setText(QString::number(pointer->GetStep()));
  if (mask & POINTER_CHANGED_MINANGLE) Edit(kMinAngleId)->setText(QString::number(pointer->GetMinAngle()));
  if (mask & POINTER_CHANGED_MAXANGLE) Edit(kMaxAngleId)->setText(QString::number(pointer->GetMaxAngle()));
}

void CDrawPointerProp::OnReg(const QString& link) {
  CDrawPointer* pointer = Pointer();
  if (!pointer) return;
  // The pointer's setters do not record, so the whole edit is wrapped here, with clearing and
  // choosing inside the same step.
  RecordChange<sudo::DrawPointerRd>(pointer, POINTER_CHANGED_REG, [&] {
    if (CPropCtrlLink::GetAction(link) == CPropCtrlLink::kActionClear) {
      // An address of -1 unbinds the register.
      pointer->SetReg(-1);
    } else if (pointer->GetRegRef().Choose()) {
      // Choose alters the register in place and bypasses SetReg, so the repaint and the change
      // mark have to be given by hand. A cancelled choice needs neither.
      pointer->Invalidate();
      pointer->MarkChanged(POINTER_CHANGED_REG);
    }
  });
  UpdateFromObject(pointer, POINTER_CHANGED_REG);
}
