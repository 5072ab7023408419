// Drives a property page as a user does, its controls found by control id.
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"

template <class T>
T* PageCtrl(QWidget& page, int id) {
  return page.findChild<T*>(QString::number(id));
}

// Types `text` into the edit and presses Enter.
inline void EnterText(QWidget& page, int id, const QString& text) {
  auto* edit = PageCtrl<CPropCtrlEdit>(page, id);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Return);
}

// Picks an item: it becomes the selection, then is activated.
inline void ChooseItem(QWidget& page, int id, int index) {
  PageCtrl<CPropCtrlCbx>(page, id)->setCurrentIndex(index);
  emit PageCtrl<CPropCtrlCbx>(page, id)->activated(index);
}

// A click on a link's "Link" or "Clear".
inline void ClickLink(QWidget& page, int id, const QString& link = QStringLiteral("Link")) {
  emit PageCtrl<CPropCtrlLink>(page, id)->linkActivated(link);
}
