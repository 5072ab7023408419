// The docking pane of the property window: its caption follows the shown page.
#pragma once

#include "platform/wintypes.h"
#include "uilib/mypane.h"

class CPropWnd;

class CPropPane : public CMyPane {
 public:
  // The pane's id.
  static constexpr UINT kPaneId = 1106;

  explicit CPropPane(QWidget* parent = nullptr);
  CPropWnd* GetPropWnd() const { return m_pWnd; }

 private:
  CPropWnd* m_pWnd;
};
