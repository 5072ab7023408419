// The bit lamp's page: register link 2530 (no "Clear"), On image 2531 and its
// crop 2532, Off image 2533 and its crop 2534, the bit dialog 2535.
#pragma once

#include "widgets/drawbuttonbaseprop.h"

class CDrawBitLamp;

class CDrawBitLampProp : public CDrawButtonBaseProp {
  Q_OBJECT

 public:
  CDrawBitLampProp();
  void UpdateFromObject(void* object, UINT mask) override;

 private:
  CDrawBitLamp* Lamp() const;
  void OnImage(bool on, const QString& link);
  void OnCrop(bool on, const QString& link);
  void ShowImage(bool on);
  void ShowCrop(bool on);
};
