// One QApplication for the tests that paint or show dialogs.
#pragma once

#include <QApplication>

inline QApplication* TestApp() {
  static int argc = 1;
  static char name[] = "text_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return app;
}
