/*
 * Records one property of a timer widget and writes it back on apply(). The timer's value is kept
 * in m_text and the other properties in m_value, so each mask uses just one of the two.
 */
#include "widgets/sudodrawtimer1rd.h"

#include "widgets/drawtimer1.h"

namespace sudo {

DrawTimer1Rd::DrawTimer1Rd(CDrawTimer1* obj, UINT mask) : m_obj(obj), m_mask(mask) {
  switch (mask) {
    case TIMER1_CHANGED_REG: m_value = obj->GetRegAddress(); break;
    case TIMER1_CHANGED_VALUE: m_text = obj->GetValue(); break;
    case TIMER1_CHANGED_INTERVAL: m_value = obj->GetInterval(); break;
    case TIMER1_CHANGED_LOOP: m_value = obj->GetLoop(); break;
    case TIMER1_CHANGED_WRAP: m_value = obj->GetWrap(); break;
    case TIMER1_CHANGED_DISABLED: m_value = obj->GetDisabled(); break;
    default: break;
  }
}

void DrawTimer1Rd::apply() {
  switch (m_mask) {
    case TIMER1_CHANGED_REG: m_obj->SetReg(static_cast<int>(m_value)); break;
    case TIMER1_CHANGED_VALUE: m_obj->SetValue(m_text); break;
    // m_value serves several types, so each setter gets a cast to the type it is given here.
    case TIMER1_CHANGED_INTERVAL: m_obj->SetInterval(static_cast<UINT>(m_value)); break;
    case TIMER1_CHANGED_LOOP: m_obj->SetLoop(static_cast<int>(m_value)); break;
    case TIMER1_CHANGED_WRAP: m_obj->SetWrap(static_cast<BOOL>(m_value)); break;
    case TIMER1_CHANGED_DISABLED: m_obj->SetDisabled(static_cast<BOOL>(m_value)); break;
    default: break;
  }
}

}  // namespace sudo
