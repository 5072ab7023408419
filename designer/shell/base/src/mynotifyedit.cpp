/*
 * Emits EntryFinished when Enter is released or focus leaves, but only for modified text. The
 * modified flag is not reset here.
 */
#include "shellbase/mynotifyedit.h"

#include <QKeyEvent>

CMyNotifyEdit::CMyNotifyEdit(QWidget* parent) : CWuxEdit(parent) {}

void CMyNotifyEdit::keyReleaseEvent(QKeyEvent* event) {
  CWuxEdit::keyReleaseEvent(event);
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && isModified()) emit EntryFinished();
}

void CMyNotifyEdit::focusOutEvent(QFocusEvent* event) {
  CWuxEdit::focusOutEvent(event);
  if (isModified()) emit EntryFinished();
}
