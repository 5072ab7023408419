// The frame's status bar: the message pane ("就绪" when idle), and while a project is open the
// indicators 20001-20003 (resolution, colour depth, device) at the right, each
// as wide as its text.
#pragma once

#include <QStatusBar>
#include <map>
#include <span>

#include "platform/wintypes.h"

class QLabel;

class CBarStatus : public QStatusBar {
 public:
  // The message pane's id in indicator lists.
  static constexpr UINT ID_SEPARATOR = 0;

  explicit CBarStatus(QWidget* parent = nullptr);

  // The panes in order; ids other than the message pane and 20001-20003 are
  // ignored.
  void SetIndicators(std::span<const UINT> ids);
  bool HasIndicator(UINT id) const;
  // An unchanged text changes nothing.
  void SetPaneText(UINT id, const QString& text);
  QString GetPaneText(UINT id) const;

 private:
  std::map<UINT, QLabel*> m_indicators;
};
