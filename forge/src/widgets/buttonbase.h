// What the nine button kinds share: the look with its released and pressed
// state, the pictures forge renders of both, and the 24-byte PRJ_BTN_HEAD that
// begins eight of their detail records.
#pragma once

#include "modelcore/project/projbutton.h"
#include "pages/drawobj.h"

namespace ProjBuild {

class CDrawButtonBase : public CDrawObj {
 public:
  // The look of the state the selector names, into the widget's rectangle.
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;
  void FreeLook() override { m_button.FreeResource(); }
  // The pressed state has a picture of its own.
  BOOL IsDynamic() override;

  // The look check of every kind's Check.
  virtual BOOL CheckLook() { return TRUE; }
  // The references of the released and the pressed look. A state with a
  // background image is rendered, over what lies beneath the widget, under that
  // image's id; a pressed state without one shows the released look. A picture
  // that cannot be made ends the build (5007).
  virtual void GetButtonImages(PRJ_IMAGE_REF& released, PRJ_IMAGE_REF& pressed);

  CProjButton& GetButton() { return m_button; }
  int GetState() const { return m_nState; }

 protected:
  using CDrawObj::CDrawObj;

  // The common checks and the look check, both run.
  BOOL CheckButton();
  // A head with the looks rendered.
  PRJ_BTN_HEAD MakeHead(uint16_t kind, uint8_t trigger, uint16_t hold);
  // Moves the detail offset and relinks register-driven looks; the detail
  // record's main-data offset.
  UINT LinkButton(CMainPack& pack);

  CProjButton m_button;
  int m_nState = 0;  // 1 while the pressed look is rendered
};

}  // namespace ProjBuild
