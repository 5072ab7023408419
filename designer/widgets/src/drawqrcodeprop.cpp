/*
 * Property page that edits one CDrawQRCode. Handlers fetch the object, run its setter inside
 * RecordChange with the matching QRCODE_CHANGED bit, and then call UpdateFromObject with that bit
 * so the control shows the stored value. Margin is the one typed field, so it is parsed and
 * range-checked before anything is recorded.
 */
#include "widgets/drawqrcodeprop.h"

#include <iterator>

#include "document/drawobjkinds.h"
#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/shellservices.h"
#include "modelcore/project/valueparser.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawqrcode.h"
#include "widgets/sudodrawqrcoderd.h"
#include "widgets/widgetkinds.h"

namespace {

// The row values are the level numbers that CDrawQRCode::LevelLetter turns into letters, so the
// two must stay in step.
constexpr CPropCtrlCbx::Row kLevels[] = {{kStrQRLevelL, 0}, {kStrQRLevelM, 1}, {kStrQRLevelQ, 2}, {kStrQRLevelH, 3}};

// Both ends are included, and each number is caption and item data at once, which lets
// SelectByData find it by value.
void FillNumbers(CPropCtrlCbx* combo, int first, int last) {
  for (int i = first; i <= last; ++i) combo->AddItem(QString::number(i), i);
}

}  // namespace

CDrawQRCodeProp::CDrawQRCodeProp() {
  SetKindPageTitle(this, DRAWOBJ_QR_CODE);
  m_reg = new CPropCtrlLink;
  m_reg->setObjectName(QStringLiteral("1673"));
  m_reg->SetLinkText(QString());
  AddRow(QStringLiteral("寄存器："), m_reg);
  m_scale = AddCombo(1669, QStringLiteral("放大倍数："));
  m_version = AddCombo(1672, QStringLiteral("最小版本："));
  m_level = AddCombo(1670, QStringLiteral("容错能力："));
  m_color = new CPropCtrlLink;
  m_color->setObjectName(QStringLiteral("1671"));
  AddRow(QStringLiteral("颜色："), m_color);
  m_margin = new CPropCtrlEdit;
  m_margin->setObjectName(QStringLiteral("2006"));
  AddRow(QStringLiteral("边缘空白："), m_margin);
  // The upper limits come from the object's class, so the lists follow when those constants
  // change.
  FillNumbers(m_scale, 1, CDrawQRCode::kMaxScale);
  FillNumbers(m_version, 0, CDrawQRCode::kMaxVersion);
  m_level->FillFromTable(kLevels, static_cast<int>(std::size(kLevels)));
  connect(m_reg, &QLabel::linkActivated, this, [this](const QString& link) { OnReg(link); });
  connect(m_scale, &QComboBox::activated, this, [this] { OnCombo(m_scale, QRCODE_CHANGED_SCALE); });
  connect(m_version, &QComboBox::activated, this, [this] { OnCombo(m_version, QRCODE_CHANGED_VERSION); });
  connect(m_level, &QComboBox::activated, this, [this] { OnCombo(m_level, QRCODE_CHANGED_LEVEL); });
  connect(m_color, &QLabel::linkActivated, this, [this] { OnColor(); });
  connect(m_margin, &CMyNotifyEdit::EntryFinished, this, [this] { OnMargin(); });
}

// Also adds the row, so the order of calls in the constructor is the order on the page. The id is
// kept as the control's object name.
CPropCtrlCbx* CDrawQRCodeProp::AddCombo(int id, const QString& label) {
  auto* combo = new CPropCtrlCbx;
  combo->setObjectName(QString::number(id));
  AddRow(label, combo);
  return combo;
}

// Unchecked cast that relies on the page being given QR code objects only; null means that no
// object is shown.
CDrawQRCode* CDrawQRCodeProp::QRObj() const { return static_cast<CDrawQRCode*>(GetObject()); }

// Reads back only the fields whose bits are set. The base class gets the object first, null
// included.
void CDrawQRCodeProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawQRCode*>(object);
  if (!obj) return;
  if (mask & QRCODE_CHANGED_REG) m_reg->SetRegister(&obj->Reg(), TRUE);
  if (mask & QRCODE_CHANGED_SCALE) m_scale->SelectByData(obj->GetScaleFactor());
  if (mask & QRCODE_CHANGED_VERSION) m_version->SelectByData(obj->GetVersion());
  if (mask & QRCODE_CHANGED_LEVEL) m_level->SelectByData(obj->GetErrLevel());
  if (mask & QRCODE_CHANGED_COLOR) m_color->SetColor(obj->GetColor(), FALSE);
  if (mask & QRCODE_CHANGED_MARGIN) m_margin->setText(QString::number(obj->GetMargin()));
}

void CDrawQRCodeProp::OnReg(const QString& linkId) {
  CDrawQRCode* obj = QRObj();
  if (!obj) return;
  RecordChange<sudo::DrawQRCodeRd>(obj, QRCODE_CHANGED_REG, [&] {
    // RunRegLink works on the register reference itself and so bypasses SetReg; the object learns
    // of the new register only through this call to Changed, made when the link reports that
    // something was altered.
    if (RunRegLink(obj->Reg(), linkId)) obj->Changed(QRCODE_CHANGED_REG);
  });
  UpdateFromObject(obj, QRCODE_CHANGED_REG);
}

// The mask both names the changed field and picks the setter, with the error level as the
// remaining case. Another combo would need a branch of its own, or its value would be stored as
// the level.
void CDrawQRCodeProp::OnCombo(CPropCtrlCbx* combo, UINT mask) {
  CDrawQRCode* obj = QRObj();
  if (!obj) return;
  LONG_PTR value = 0;
  if (combo->GetCurSelData(&value)) {
    const int v = static_cast<int>(value);
    RecordChange<sudo::DrawQRCodeRd>(obj, mask, [&] {
      if (mask == QRCODE_CHANGED_SCALE)
        obj->SetScaleFactor(v);
      else if (mask == QRCODE_CHANGED_VERSION)
        obj->SetVersion(v);
      else
        obj->SetErrLevel(v);
    });
  }
  // A missing or refused selection shows the stored value again.
  UpdateFromObject(obj, mask);
}

void CDrawQRCodeProp::OnColor() {
  CDrawQRCode* obj = QRObj();
  if (!obj) return;
  DWORD chosen = obj->GetColor();
  // Cancelling, or picking the colour already in use, leaves before RecordChange, so no record is
  // made for a choice without effect.
  if (ShellServicesOrDefault().ChooseColor(&chosen) != IDOK || chosen == obj->GetColor()) return;
  RecordChange<sudo::DrawQRCodeRd>(obj, QRCODE_CHANGED_COLOR, [&] { obj->SetColor(chosen); });
  UpdateFromObject(obj, QRCODE_CHANGED_COLOR);
}

void CDrawQRCodeProp::OnMargin() {
  CDrawQRCode* obj = QRObj();
  if (!obj) return;
  CValueParser parser;
  int32_t margin = 0;
  // The text must be a whole number within the margin range. Otherwise the entry is refused with
  // the stored margin as the text to go back to, and the object is not touched.
  if (!parser.ParseInt32(m_margin->text(), margin) || !CDrawQRCode::kMarginRange.Holds(margin)) {
    RefuseEntry(m_margin, QString::number(obj->GetMargin()));
    return;
  }
  // The result of SetMargin can be ignored, because the same range was tested above.
  RecordChange<sudo::DrawQRCodeRd>(obj, QRCODE_CHANGED_MARGIN, [&] { obj->SetMargin(margin); });
  UpdateFromObject(obj, QRCODE_CHANGED_MARGIN);
}
