/*
 * Holds what the pages of the button dialog share: the state a page edits, access to the opposite
 * state and its page, and the reporting of an edit. Reports go to the owning dialog, which keeps
 * the modified flag and the preview.
 */
#include "shelleditors/dlgbtnmgrpage.h"

#include "modelcore/project/projbutton.h"
#include "shelleditors/dlgbtnmgr.h"
#include "uilib/syscolors.h"

CDlgBtnMgrPage::CDlgBtnMgrPage(CDlgBtnMgr& owner, CProjBtnEffect& state, BOOL isNormal, UINT templateId, UINT captionId)
    : m_owner(owner), m_state(state), m_templateId(templateId), m_captionId(captionId), m_isNormal(isNormal) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, GetSysColor(COLOR_WINDOW));
  palette.setColor(QPalette::WindowText, GetSysColor(COLOR_WINDOWTEXT));
  setPalette(palette);
  setAutoFillBackground(true);
}

void CDlgBtnMgrPage::SetPageHeight(int height) {
  m_pageHeight = height;
  setFixedHeight(height);
}

void CDlgBtnMgrPage::Changed() {
  m_owner.SetModified();
  m_owner.RedrawPreview();
}

CProjBtnEffect& CDlgBtnMgrPage::OtherState() const {
  CProjButton& look = m_owner.GetLook();
  return m_isNormal ? look.GetPressed() : look.GetNormal();
}

// Null while the opposite page has not been created yet.
CDlgBtnMgrPage* CDlgBtnMgrPage::OtherPage(int normalIndex, int pressedIndex) const {
  return m_owner.GetPage(m_isNormal ? pressedIndex : normalIndex);
}
