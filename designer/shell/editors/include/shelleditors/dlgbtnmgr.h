// The button look manager ("按钮设置"): edits a copy of one button's look in four
// tabs (normal image, pressed image, normal text, pressed text), each page made
// on first use, and shows the state of the current tab at its true size in a
// preview on a canvas of the module's screen size, where an unlocked button can
// also be resized with the handles. The widget is only read (size, lock, owner
// page and position). After a modal run the caller applies the working look and
// the tracker size when the result is OK and modified. The position is kept
// under "Dialogs\BtnMgr".
#pragma once

#include <array>
#include <memory>

#include "platform/wintypes.h"
#include "uilib/wuxdlgbase.h"

class CDlgBtnMgrPage;
class CDrawObj;
class CMyBtnPreviewWnd;
class CProjBtnEffect;
class CProjButton;
class CProject;
class QTabBar;
class QVBoxLayout;

class CDlgBtnMgr : public CWuxDlgResize {
 public:
  // Tabs in order.
  enum : int { kNormalImage = 0, kPressedImage = 1, kNormalText = 2, kPressedText = 3, kPageCount = 4 };

  CDlgBtnMgr(const CProjButton& look, CDrawObj& widget, QWidget* parent = nullptr);
  ~CDlgBtnMgr() override;

  // Shows tab `index` (0..3), making its page on first use; others are ignored.
  void ShowPage(int index);
  int GetCurrentPage() const { return m_current; }
  // Null until the page was first shown.
  CDlgBtnMgrPage* GetPage(int index) const;

  // Called by the pages when they changed the working look.
  void SetModified() { m_modified = TRUE; }
  void RedrawPreview();

  BOOL IsModified() const { return m_modified; }
  BOOL CanResize() const { return m_canResize; }
  CProjButton& GetLook() { return *m_look; }
  // Hands the working look to the caller (after the run).
  std::unique_ptr<CProjButton> TakeLook();
  // The button's size in the preview.
  SIZE GetTrackerSize() const;
  CMyBtnPreviewWnd* GetPreview() const { return m_preview; }
  CDrawObj& GetWidget() const { return m_widget; }
  // The widget's project, else the application's.
  CProject* GetProject() const;

  // A resize in the preview alone also counts as a change.
  void accept() override;

 private:
  CDlgBtnMgrPage* CreatePage(int index);
  CProjBtnEffect& StateOf(int index);

  std::unique_ptr<CProjButton> m_look;
  BOOL m_modified = FALSE;
  BOOL m_canResize;
  int m_width;
  int m_height;
  CDrawObj& m_widget;
  int m_current = 0;
  std::array<CDlgBtnMgrPage*, kPageCount> m_pages{};
  QTabBar* m_tabs;
  CMyBtnPreviewWnd* m_preview;
  QVBoxLayout* m_area;
};
