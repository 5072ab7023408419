/*
 * Records one property of a QR code widget and restores it on apply(), with SameAs() telling
 * whether two records hold the same state of the same widget. The value lives in one slot whatever
 * the property, so the mask decides how it is read back.
 */
#include "widgets/sudodrawqrcoderd.h"

#include "widgets/drawqrcode.h"
#include "widgets/widgetkinds.h"

namespace sudo {

DrawQRCodeRd::DrawQRCodeRd(CDrawQRCode* obj, UINT mask) : m_obj(obj), m_mask(mask) {
  switch (mask) {
    // An unbound register is recorded as -1, which RegAddressOf() returns for it.
    case QRCODE_CHANGED_REG: m_value = RegAddressOf(obj->Reg()); break;
    case QRCODE_CHANGED_SCALE: m_value = obj->GetScaleFactor(); break;
    case QRCODE_CHANGED_VERSION: m_value = obj->GetVersion(); break;
    case QRCODE_CHANGED_LEVEL: m_value = obj->GetErrLevel(); break;
    case QRCODE_CHANGED_COLOR: m_value = obj->GetColor(); break;
    case QRCODE_CHANGED_MARGIN: m_value = obj->GetMargin(); break;
    default: break;
  }
}

void DrawQRCodeRd::apply() {
  const int value = static_cast<int>(m_value);
  switch (m_mask) {
    case QRCODE_CHANGED_REG: m_obj->SetReg(value); break;
    case QRCODE_CHANGED_SCALE: m_obj->SetScaleFactor(value); break;
    case QRCODE_CHANGED_VERSION: m_obj->SetVersion(value); break;
    case QRCODE_CHANGED_LEVEL: m_obj->SetErrLevel(value); break;
    // Cast from m_value itself, not from the int copy, so the color never goes through a signed
    // type.
    case QRCODE_CHANGED_COLOR: m_obj->SetColor(static_cast<DWORD>(m_value)); break;
    case QRCODE_CHANGED_MARGIN: m_obj->SetMargin(value); break;
    default: break;
  }
}

bool DrawQRCodeRd::SameAs(const DrawQRCodeRd& other) const {
  return m_obj == other.m_obj && m_mask == other.m_mask && m_value == other.m_value;
}

}  // namespace sudo
