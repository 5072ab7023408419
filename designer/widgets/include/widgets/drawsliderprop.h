// The property page of the slider: orientation 1655, touch 1661, notification
// 1659, register 1660, steps 2006, background mode 1656, colour or image 1657
// and its crop 1658, thumb image 1667 ("predefined" starts in the themes'
// "slider" folder, "custom" in the last folder), thumb offsets and size 2007,
// 2010, 2008, 2009, tick sides 1662 (hidden while the background is
// transparent), and, while ticks are on, distance 2011, colour 1663, numbers
// 1664 and, with numbers, their font 1668. Each handler changes the bound
// slider through its apply-only setter and records one sudo::DrawSliderRd pair
// when the value changed.
#pragma once

#include "document/drawobjprop.h"
#include "platform/wintypes.h"

class CDrawSlider;
class CPropCtrlCbx;
class CPropCtrlFont;
class CPropCtrlLink;
class QLabel;

class CDrawSliderProp : public CDrawObjProp {
  Q_OBJECT

 public:
  CDrawSliderProp();
  ~CDrawSliderProp() override;

  void UpdateFromObject(void* object, UINT mask) override;

  static long OnProjEvent(void* user, UINT code, ULONG_PTR p1, ULONG_PTR p2);

 private:
  // A control with its row label, shown and hidden together.
  struct Row {
    QWidget* ctrl = nullptr;
    QLabel* label = nullptr;
    void Show(bool shown) const;
  };

  CDrawSlider* Slider() const;
  template <class Change>
  void Apply(UINT mask, Change&& change);
  void OnEdit(int id);
  void OnReg(const QString& link);
  void OnBk();
  void OnCrop(const QString& link);
  void OnThumb(const QString& link);
  void OnTicksColor();
  void ShowCrop(CDrawSlider* slider);

  CPropCtrlCbx* m_horz;
  CPropCtrlCbx* m_touch;
  CPropCtrlCbx* m_notification;
  CPropCtrlLink* m_reg;
  CPropCtrlCbx* m_bkMode;
  Row m_bk, m_crop, m_ticksType, m_distance, m_ticksColor, m_showNum, m_font;
  CPropCtrlLink* m_thumb;
  bool m_registered = false;
};
