/*
 * Records one of the properties that a dynamic text widget adds, and writes it back on apply().
 * Every one of them fits an int, so ValueOf() and apply() are mirror switches over the same masks.
 */
#include "widgets/sudotextdynrd.h"

#include "widgets/drawtextdyn.h"

namespace sudo {

namespace {

// An unlisted mask gives 0, which apply() never writes since it ignores the same masks.
int ValueOf(UINT mask, const CDrawTextDyn& obj) {
  switch (mask) {
    case TEXTDYN_CHANGED_REG: return obj.GetRegAddress();
    case TEXTDYN_CHANGED_PRECISION: return obj.GetPrecision();
    case TEXTDYN_CHANGED_KEYBOARD: return obj.GetKeyboard();
    case TEXTDYN_CHANGED_PASSWORD: return obj.GetPassword();
    case TEXTDYN_CHANGED_KBAPPEND: return obj.GetKbAppendMode();
    default: return 0;
  }
}

}  // namespace

TextDynRd::TextDynRd(CDrawTextDyn* obj, UINT mask) : m_mask(mask), m_obj(obj), m_value(ValueOf(mask, *obj)) {}

void TextDynRd::apply() {
  switch (m_mask) {
    case TEXTDYN_CHANGED_REG: m_obj->SetReg(m_value); break;
    case TEXTDYN_CHANGED_PRECISION: m_obj->SetPrecision(m_value); break;
    case TEXTDYN_CHANGED_KEYBOARD: m_obj->SetKeyboard(m_value); break;
    case TEXTDYN_CHANGED_PASSWORD: m_obj->SetPassword(m_value); break;
    case TEXTDYN_CHANGED_KBAPPEND: m_obj->SetKbAppendMode(m_value); break;
    default: break;
  }
}

}  // namespace sudo
