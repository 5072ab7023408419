// The application of the targets that make widgets (log windows, dialogs, the
// designer's document), on the offscreen platform; made once.
#pragma once

#include <QApplication>

namespace fuzz {

inline void EnsureWidgetApp() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);
}

}  // namespace fuzz
