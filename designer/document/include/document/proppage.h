// Base of every property page: a captionless page in the property window,
// bound to one object at a time (a plain pointer, no reference: the object
// detaches itself before it dies). The window keeps one page per page class and
// shows one at a time; the page's window title becomes the pane's caption.
//
// A page builds its controls in code (object name = control id) and refreshes
// the controls of a change mask in UpdateFromObject; its handlers call the
// bound object's setters. Enter and Escape never close a page.
#pragma once

#include <QSize>

#include "platform/wintypes.h"
#include "uilib/wuxdlgbase.h"

class CPropWnd;

class CPropPage : public CWuxDlgResize {
 public:
  explicit CPropPage(QWidget* parent = nullptr);

  // Binds the object, refreshes every control of `mask` (callers pass -1) and
  // makes the page the shown one; nothing for null.
  void Attach(void* object, UINT mask);
  // Unbinds the object when it is the bound one; a shown page then leaves the
  // window empty.
  void Detach(void* object);
  // The page is the one its window shows.
  BOOL IsCurrent() const;
  void* GetObject() const { return m_pObject; }
  CPropWnd* GetPropWnd() const { return m_pWnd; }
  // The page's own height (and width) when it was made.
  QSize GetOriginalSize() const { return m_originalSize; }

  // Repositions and shows the page and gives the window its height to scroll.
  virtual void ShowPage();
  // Takes the focus out of the page, hides it; nothing left to scroll.
  virtual void HidePage();
  // At (0, -scroll position), as wide as the window, at its own height.
  virtual void Reposition();
  // Refreshes the controls that `mask` names from the object; nothing here.
  virtual void UpdateFromObject(void* object, UINT mask);

  // Called by the window that made the page: it becomes the page's owner and
  // the page records its size.
  void InitPage(CPropWnd* wnd);

  // OK and Cancel do nothing.
  void done(int result) override;

 private:
  CPropWnd* m_pWnd = nullptr;
  void* m_pObject = nullptr;
  QSize m_originalSize;
};
