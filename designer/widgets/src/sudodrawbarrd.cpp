/*
 * Implements the undo record for one bar property. The constructor reads the property chosen by
 * the mask into m_value, and apply writes it back through the matching setter. Registers are held
 * as addresses, so one number serves every case. The mask must be a single flag: a combination
 * matches no case and apply then does nothing.
 */
#include "widgets/sudodrawbarrd.h"

#include "widgets/drawbar.h"
#include "widgets/widgetkinds.h"

namespace sudo {

DrawBarRd::DrawBarRd(CDrawBar* obj, UINT mask) : m_obj(obj), m_mask(mask) {
  switch (mask) {
    case BAR_CHANGED_HORZ: m_value = obj->GetHorz() ? 1 : 0; break;
    case BAR_CHANGED_BKMODE: m_value = obj->GetBkMode(); break;
    case BAR_CHANGED_BKCOLOR: m_value = obj->GetBkColor(); break;
    case BAR_CHANGED_FILLPOS1: m_value = RegAddressOf(obj->FillPos1()); break;
    case BAR_CHANGED_FILLPOS2: m_value = RegAddressOf(obj->FillPos2()); break;
    case BAR_CHANGED_FILLCOLOR: m_value = RegAddressOf(obj->FillColor()); break;
    default: break;
  }
}

void DrawBarRd::apply() {
  const int value = static_cast<int>(m_value);
  switch (m_mask) {
    case BAR_CHANGED_HORZ: m_obj->SetHorz(value ? TRUE : FALSE); break;
    case BAR_CHANGED_BKMODE: m_obj->SetBkMode(value); break;
    // Colours are converted from m_value directly instead of through the signed int above.
    case BAR_CHANGED_BKCOLOR: m_obj->SetBkColor(static_cast<DWORD>(m_value)); break;
    case BAR_CHANGED_FILLPOS1: m_obj->SetFillPos1Reg(value); break;
    case BAR_CHANGED_FILLPOS2: m_obj->SetFillPos2Reg(value); break;
    case BAR_CHANGED_FILLCOLOR: m_obj->SetFillColorReg(value); break;
    default: break;
  }
}

// The mask is compared too, so equal numbers from different properties do not count as the same
// state.
bool DrawBarRd::SameAs(const DrawBarRd& other) const {
  return m_obj == other.m_obj && m_mask == other.m_mask && m_value == other.m_value;
}

}  // namespace sudo
