// The docking pane of the find log: its log window fills it.
#pragma once

#include "platform/wintypes.h"
#include "uilib/mypane.h"

namespace designer {

class CFindLogWnd;

class CFindLogPane : public CMyPane {
 public:
  static constexpr UINT kPaneId = 1108;

  explicit CFindLogPane(QWidget* parent = nullptr);
  CFindLogWnd* GetLogWnd() const { return m_pWnd; }

 private:
  CFindLogWnd* m_pWnd;
};

}  // namespace designer
