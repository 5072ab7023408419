// The canvas's undo record: its variable address.
#pragma once

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawCanvas;

namespace sudo {

class DrawCanvasRd : public SudoRd {
 public:
  DrawCanvasRd(CDrawCanvas* obj, UINT mask);

  void apply() override;
  bool SameAs(const DrawCanvasRd& other) const;

 private:
  CDrawCanvas* m_obj;
  UINT m_mask;
  UINT m_addr;
};

}  // namespace sudo
