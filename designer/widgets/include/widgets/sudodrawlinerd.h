// The undo record of a line: both end points and the colour as they were when
// the record was made. Applying it sets all three, whatever its mask, so an
// undo of a colour change also puts the points back.
#pragma once

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawLine;

namespace sudo {

class DrawLineRd : public SudoRd {
 public:
  DrawLineRd(CDrawLine* obj, UINT mask);
  void apply() override;

 private:
  CDrawLine* m_obj;
  POINT m_pt1;
  POINT m_pt2;
  DWORD m_color;
};

}  // namespace sudo
