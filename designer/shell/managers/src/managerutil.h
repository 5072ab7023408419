// Helpers the dialogs of this library share: the designer's reporter, the open
// project's libraries and control naming.
#pragma once

#include <QString>
#include <utility>

#include "modelcore/core/reporter.h"
#include "modelcore/interfaces/fontlib.h"
#include "modelcore/interfaces/reglib.h"

// The last address a user register may take; the system registers follow.
inline constexpr UINT kLastUserAddr = 0xFEFF;

// Null before the application data exist.
IProjReporter* AppReporter();
// The open project's libraries; null without an open project.
IProjRegLib* ProjectRegs();
IProjFontLib* ProjectFonts();
// Marks the open project modified.
void MarkProjectModified();

// A string-table message through the designer's reporter; 0 without one.
template <class... A>
int Report(UINT style, UINT id, A&&... args) {
  IProjReporter* reporter = AppReporter();
  return reporter ? reporter->ReportIV(style, id, std::forward<A>(args)...) : 0;
}

// A control named by its dialog id, so that tests find it.
template <class T>
T* Named(T* widget, int id) {
  widget->setObjectName(QString::number(id));
  return widget;
}
