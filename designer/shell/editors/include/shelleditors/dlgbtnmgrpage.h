// Base of the look manager's pages: the state it edits (Normal or Pressed of
// the working look), its owner, and its height when made. Pages paint in the
// window colour so that they blend with the tab area.
#pragma once

#include <QWidget>

#include "platform/wintypes.h"

class CDlgBtnMgr;
class CProjBtnEffect;

class CDlgBtnMgrPage : public QWidget {
 public:
  CDlgBtnMgrPage(CDlgBtnMgr& owner, CProjBtnEffect& state, BOOL isNormal, UINT templateId, UINT captionId);

  // Fills the controls from the state.
  virtual void Refresh() = 0;

  CProjBtnEffect& GetState() const { return m_state; }
  BOOL IsNormal() const { return m_isNormal; }
  int GetPageHeight() const { return m_pageHeight; }
  UINT GetTemplateId() const { return m_templateId; }
  UINT GetCaptionId() const { return m_captionId; }
  // Fixes the page's height at what its controls need.
  void SetPageHeight(int height);

 protected:
  // The working look changed: modified, preview redrawn.
  void Changed();
  // The other state of the look (Normal <-> Pressed).
  CProjBtnEffect& OtherState() const;
  // The other page of the same kind, when it was made.
  CDlgBtnMgrPage* OtherPage(int normalIndex, int pressedIndex) const;

  CDlgBtnMgr& m_owner;
  CProjBtnEffect& m_state;

 private:
  int m_pageHeight = 0;
  UINT m_templateId;
  UINT m_captionId;
  BOOL m_isNormal;
};
