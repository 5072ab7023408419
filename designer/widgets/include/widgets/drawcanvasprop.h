// The canvas page: the variable address 2006 as "%05XH(%u)". An entry that is
// no number or lies above 0x20000 shows the stored address again; a changed
// address becomes one undo step.
#pragma once

#include "document/drawobjprop.h"

class CDrawCanvas;

class CDrawCanvasProp : public CDrawObjProp {
  Q_OBJECT

 public:
  CDrawCanvasProp();

  void UpdateFromObject(void* object, UINT mask) override;

 private:
  void OnAddr();
  void ShowAddr();
  CDrawCanvas* CanvasObj() const;
};
