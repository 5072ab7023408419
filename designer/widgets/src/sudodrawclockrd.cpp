/*
 * Undo step for the clock that sets its stored picture again.
 */
#include "widgets/sudodrawclockrd.h"

#include "widgets/drawclock.h"

namespace sudo {

void DrawClockRd::apply() { m_obj->SetText(m_picture); }

}  // namespace sudo
