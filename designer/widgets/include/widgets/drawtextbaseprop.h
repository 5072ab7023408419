// The property page base of the text kinds: font 2070, alignment 2071, margins
// 2072/2073, gaps 2074/2075, background mode 2076, text colour 2077, background
// colour or image 2079 and its crop 2081; with the active state also 2078, 2080
// and 2082. Each handler changes the bound widget through its apply-only setter
// and records one sudo::TextBaseRd pair when the value changed. Combos act on
// the user's choice, edits on a finished entry the user changed, so filling or
// refreshing the page records nothing. The page refills its font list when a
// project opens or the project's fonts change.
#pragma once

#include "document/drawobjprop.h"
#include "platform/wintypes.h"

class CDrawTextBase;
class CPropCtrlCbx;
class CPropCtrlEdit;
class CPropCtrlFont;
class CPropCtrlLink;
class QLabel;

class CDrawTextBaseProp : public CDrawObjProp {
  Q_OBJECT

 public:
  // `active`: the page has the active-state links (the register text's page).
  explicit CDrawTextBaseProp(BOOL active = FALSE);
  ~CDrawTextBaseProp() override;

  void UpdateFromObject(void* object, UINT mask) override;

  // The designer-event callback (project opened, fonts changed).
  static long OnProjEvent(void* user, UINT code, ULONG_PTR p1, ULONG_PTR p2);

 protected:
  CDrawTextBase* TextObj() const;
  // The page's title from its kind's row of the kinds table.
  void SetTitleOf(int type);

 private:
  // The normal (false) or active (true) set of background links.
  struct BkLinks {
    CPropCtrlLink* color = nullptr;  // text colour
    CPropCtrlLink* bk = nullptr;
    CPropCtrlLink* crop = nullptr;
    QLabel* bkLabel = nullptr;
    QLabel* cropLabel = nullptr;
  };

  CPropCtrlLink* AddLink(int id, const QString& label, QLabel** labelOut = nullptr);
  void OnFont();
  void OnAlign();
  void OnGap(int id);
  void OnBkMode();
  void OnColor(bool active);
  void OnBk(bool active);
  void OnCrop(bool active, const QString& linkId);
  void ShowBackground(bool active);
  void ShowCrop(bool active);

  BOOL m_bActive;
  CPropCtrlFont* m_font;
  CPropCtrlCbx* m_align;
  CPropCtrlCbx* m_bkMode;
  BkLinks m_links[2];
  bool m_registered = false;
};
