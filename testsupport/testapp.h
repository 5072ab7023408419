// The one QApplication of a test program that paints or shows widgets: the Fusion
// style, its standard palette, the shipped CJK font and Qt's Chinese texts, so
// that every machine draws dialogs and their grabs alike whatever its desktop
// settings, and as the programs show them.
#pragma once

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>

#include "platform/qttranslation.h"

inline QApplication* TestApp() {
  static int argc = 1;
  static char name[] = "tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
    InstallQtTranslation();
    return a;
  }();
  return app;
}
