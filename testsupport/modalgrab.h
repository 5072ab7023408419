// Answers the modal dialog that a call opens, as a person looking at it would:
// writes its grab (see grab.h), then rejects it. Gives the texts of its standard
// buttons, sorted, so that tests check what the buttons say.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QStringList>
#include <QTimer>
#include <functional>

#include "grab.h"

// Empty when `open` showed no modal dialog.
inline QStringList GrabAndRejectModal(const std::function<void()>& open, const QString& grabName) {
  QStringList texts;
  QTimer::singleShot(0, [&] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!modal) return;
    for (auto* box : modal->findChildren<QDialogButtonBox*>())
      for (QAbstractButton* button : box->buttons()) texts << button->text();
    if (!WriteGrab(*modal, grabName)) texts << QStringLiteral("(no grab written)");
    modal->reject();
  });
  open();
  texts.sort();
  return texts;
}
