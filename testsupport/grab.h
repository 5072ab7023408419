// Writes a picture of a window as a user would see it, for a person to look at:
// build/<kind>/grabs/<name>.png. The widget is shown (offscreen in tests) and laid
// out first, so the picture holds what the window really draws.
#pragma once

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

inline bool WriteGrab(QWidget& window, const QString& name) {
  window.show();
  QApplication::processEvents();
  const QString dir = QStringLiteral(PROJ_GRAB_DIR);
  if (!QDir().mkpath(dir)) return false;
  return window.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
