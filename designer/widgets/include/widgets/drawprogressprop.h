// The property page of the progress bar: register 2510, direction 2518, fill
// mode 2519 and colour 2516, background mode 2520 and colour 2517, the text
// switch 2514 and the text controls (percent mode 2521, percent sign 2511, font
// 2512, colour 2513, position 2515, decimals 2522), which are disabled while the
// text is off. Each handler changes the bound bar through its apply-only setter
// and records one sudo::DrawProgressRd pair when the value changed. The font
// list is refilled when a project opens or the project's fonts change.
#pragma once

#include "document/drawobjprop.h"
#include "platform/wintypes.h"

class CDrawProgress;
class CPropCtrlCbx;
class CPropCtrlFont;
class CPropCtrlLink;
class QCheckBox;
class QLabel;

class CDrawProgressProp : public CDrawObjProp {
  Q_OBJECT

 public:
  CDrawProgressProp();
  ~CDrawProgressProp() override;

  void UpdateFromObject(void* object, UINT mask) override;

  static long OnProjEvent(void* user, UINT code, ULONG_PTR p1, ULONG_PTR p2);

 private:
  CDrawProgress* Bar() const;
  // Runs `change` on the bound bar and records `mask` when it changed.
  template <class Change>
  void Apply(UINT mask, Change&& change);
  void OnReg(const QString& link);
  void OnColor(UINT mask);
  void OnCheck(UINT mask, bool checked);

  CPropCtrlLink* m_reg;
  CPropCtrlCbx* m_direction;
  CPropCtrlCbx* m_fgMode;
  CPropCtrlLink* m_fgColor;
  QLabel* m_fgLabel;
  CPropCtrlCbx* m_bkMode;
  CPropCtrlLink* m_bkColor;
  QLabel* m_bkLabel;
  QCheckBox* m_text;
  QCheckBox* m_percentMode;
  QCheckBox* m_showPercent;
  CPropCtrlFont* m_font;
  CPropCtrlLink* m_textColor;
  CPropCtrlCbx* m_pos;
  CPropCtrlCbx* m_precision;
  bool m_registered = false;
};
