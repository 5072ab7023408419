// The bar graph's page: horizontal mode 2550, background mode 2551, background
// colour 2552 (hidden while transparent), the fill-start 2554, fill-end 2555
// and fill-colour 2553 registers. Each change the user makes becomes one undo
// step of a sudo::DrawBarRd pair.
#pragma once

#include "document/drawobjprop.h"

class CDrawBar;
class CPropCtrlCbx;
class CPropCtrlLink;
class CRegRef;
class QCheckBox;
class QLabel;

class CDrawBarProp : public CDrawObjProp {
  Q_OBJECT

 public:
  CDrawBarProp();

  void UpdateFromObject(void* object, UINT mask) override;

 private:
  CDrawBar* BarObj() const;
  CPropCtrlLink* AddLink(int id, const QString& label, QLabel** caption = nullptr);
  void OnHorz();
  void OnBkMode();
  void OnBkColor();
  void OnRegLink(CRegRef& (CDrawBar::*ref)(), UINT mask, const QString& linkId);

  QCheckBox* m_horz;
  CPropCtrlCbx* m_bkMode;
  CPropCtrlLink* m_bkColor;
  QLabel* m_bkColorLabel = nullptr;
  CPropCtrlLink* m_fillPos1;
  CPropCtrlLink* m_fillPos2;
  CPropCtrlLink* m_fillColor;
};
