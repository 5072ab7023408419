/*
 * Records one property of a progress widget, named by the mask, and writes it back on apply(). The
 * constructor reads the value at once, so a record made before an edit holds the old state and one
 * made after it the new. All properties share the single m_value slot, which means both switches
 * must pair the same mask with the same property.
 */
#include "widgets/sudodrawprogressrd.h"

#include "widgets/drawprogress.h"

namespace sudo {

DrawProgressRd::DrawProgressRd(CDrawProgress* obj, UINT mask) : m_obj(obj), m_mask(mask) {
  switch (mask) {
    case PROGRESS_CHANGED_REG: m_value = obj->GetRegAddress(); break;
    case PROGRESS_CHANGED_DIRECTION: m_value = obj->GetDirection(); break;
    // Colors pass through the int slot and are cast back in apply(): 0xFF000000 is held as
    // -16777216 and returns as 0xFF000000.
    case PROGRESS_CHANGED_FGCOLOR: m_value = static_cast<int>(obj->GetFgColor()); break;
    case PROGRESS_CHANGED_BKMODE: m_value = obj->GetBkMode(); break;
    case PROGRESS_CHANGED_BKCOLOR: m_value = static_cast<int>(obj->GetBkColor()); break;
    case PROGRESS_CHANGED_TEXT: m_value = obj->GetShowText(); break;
    case PROGRESS_CHANGED_PERCENTMODE: m_value = obj->GetPercentMode(); break;
    case PROGRESS_CHANGED_SHOWPERCENT: m_value = obj->GetShowPercent(); break;
    case PROGRESS_CHANGED_FONT: m_value = obj->GetTextFont(); break;
    case PROGRESS_CHANGED_TEXTCOLOR: m_value = static_cast<int>(obj->GetTextColor()); break;
    case PROGRESS_CHANGED_TEXTPOS: m_value = obj->GetTextPos(); break;
    case PROGRESS_CHANGED_PRECISION: m_value = obj->GetPrecision(); break;
    // A mask outside the list, including several flags combined, reads nothing here and applies
    // nothing later.
    default: break;
  }
}

// Writes without saving what it overwrites, so going the other way takes a second record.
void DrawProgressRd::apply() {
  const auto color = static_cast<DWORD>(m_value);
  switch (m_mask) {
    case PROGRESS_CHANGED_REG: m_obj->SetReg(m_value); break;
    case PROGRESS_CHANGED_DIRECTION: m_obj->SetDirection(m_value); break;
    case PROGRESS_CHANGED_FGCOLOR: m_obj->SetFgColor(color); break;
    case PROGRESS_CHANGED_BKMODE: m_obj->SetBkMode(m_value); break;
    case PROGRESS_CHANGED_BKCOLOR: m_obj->SetBkColor(color); break;
    case PROGRESS_CHANGED_TEXT: m_obj->SetShowText(m_value); break;
    case PROGRESS_CHANGED_PERCENTMODE: m_obj->SetPercentMode(m_value); break;
    case PROGRESS_CHANGED_SHOWPERCENT: m_obj->SetShowPercent(m_value); break;
    case PROGRESS_CHANGED_FONT: m_obj->SetTextFont(m_value); break;
    case PROGRESS_CHANGED_TEXTCOLOR: m_obj->SetTextColor(color); break;
    case PROGRESS_CHANGED_TEXTPOS: m_obj->SetTextPos(m_value); break;
    case PROGRESS_CHANGED_PRECISION: m_obj->SetPrecision(m_value); break;
    default: break;
  }
}

}  // namespace sudo
