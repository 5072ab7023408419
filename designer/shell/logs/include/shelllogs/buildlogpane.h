// The docking pane of the build log: its log window fills it.
#pragma once

#include "platform/wintypes.h"
#include "uilib/mypane.h"

namespace designer {

class CBuildLogWnd;

class CBuildLogPane : public CMyPane {
 public:
  static constexpr UINT kPaneId = 1107;

  explicit CBuildLogPane(QWidget* parent = nullptr);
  CBuildLogWnd* GetLogWnd() const { return m_pWnd; }

 private:
  CBuildLogWnd* m_pWnd;
};

}  // namespace designer
