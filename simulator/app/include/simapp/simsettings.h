// The simulator's settings: the main window's placement and the state of its
// toolbar and panes, under "V3.1/Panelwright Simulator".
#pragma once

#include <QByteArray>
#include <QString>

class CSimSettings {
 public:
  static inline const QString kAppKey = QStringLiteral("Panelwright Simulator");

  // Empty when none is stored.
  static QByteArray GetWindowGeometry();
  static void SetWindowGeometry(const QByteArray& geometry);
  static QByteArray GetWindowState();
  static void SetWindowState(const QByteArray& state);
};
