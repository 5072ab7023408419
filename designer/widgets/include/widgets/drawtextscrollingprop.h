// The property page of the scrolling text: the text page without the active
// state, then direction 2078, text register 1653 and distance register 1654.
// Its own change bits share their values with the text part's font, alignment
// and background-mode bits, so either change refreshes both controls.
#pragma once

#include "widgets/drawtextbaseprop.h"

class CDrawTextScrolling;
class CPropCtrlCbx;
class CPropCtrlLink;

class CDrawTextScrollingProp : public CDrawTextBaseProp {
  Q_OBJECT

 public:
  CDrawTextScrollingProp();

  void UpdateFromObject(void* object, UINT mask) override;

 private:
  CDrawTextScrolling* ScrollObj() const;
  void OnLink(bool text, const QString& linkId);

  CPropCtrlCbx* m_direction;
  CPropCtrlLink* m_regText;
  CPropCtrlLink* m_regDistance;
};
