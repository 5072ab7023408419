// The client area's three editor views: pages, keyboards and menus. Each is the
// page editor with the drawing tools its kind of page accepts; it shows the
// page that its open event names and leaves it when that page is being
// removed.
#pragma once

#include <span>

#include "document/drawobjview.h"

class CEditorView : public CDrawObjView {
 public:
  ~CEditorView() override;

  // PAGE_KIND_PAGE, _KEYBOARD or _MENU.
  int GetKind() const { return m_nKind; }
  // Whether the command is one of this view's drawing tools.
  BOOL HasTool(UINT id) const;
  // A tool is enabled while a page is shown and checked while it is current.
  BOOL IsToolEnabled(UINT id) const;
  BOOL IsToolChecked(UINT id) const;
  // Makes the tool current; FALSE for a command that is not this view's tool.
  BOOL OnToolCommand(UINT id);

 protected:
  // Registers for the kind's open and removing events.
  CEditorView(int kind, QWidget* parent);

 private:
  static long OnEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR p2);

  int m_nKind;
  UINT m_openEvent;
  UINT m_removingEvent;
  std::span<const UINT> m_tools;
};

class CPageView : public CEditorView {
 public:
  explicit CPageView(QWidget* parent = nullptr);
};

class CKeyboardView : public CEditorView {
 public:
  explicit CKeyboardView(QWidget* parent = nullptr);
};

class CMenuView : public CEditorView {
 public:
  explicit CMenuView(QWidget* parent = nullptr);
};
