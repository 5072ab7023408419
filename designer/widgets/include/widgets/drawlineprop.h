// The line's page: the common edits 2001..2004 become the end points "X1：",
// "Y1：", "X2：", "Y2：" (a line shows no position or size), and the colour
// link 2010. Each handler runs inside a recording scope; the line's setters
// record themselves.
#pragma once

#include "document/drawobjprop.h"
#include "platform/wintypes.h"

class CDrawLine;
class CPropCtrlLink;

class CDrawLineProp : public CDrawObjProp {
  Q_OBJECT

 public:
  CDrawLineProp();

  void UpdateFromObject(void* object, UINT mask) override;

 private:
  CDrawLine* LineObj() const;
  void OnCoordinate(int id);
  void OnColor();

  CPropCtrlLink* m_color;
};
