/*
 * Draws a coloured border around an edit field: the built-in frame is off, the margins reserve the
 * border's width, and painting it after the base class keeps it on top.
 */
#include "document/propctrledit.h"

#include <QPainter>

#include "uilib/syscolors.h"

CPropCtrlEdit::CPropCtrlEdit(QWidget* parent) : CMyNotifyEdit(parent) {
  setFrame(false);
  setContentsMargins(kStaticBorderSize, kStaticBorderSize, kStaticBorderSize, kStaticBorderSize);
}

void CPropCtrlEdit::paintEvent(QPaintEvent* event) {
  CMyNotifyEdit::paintEvent(event);
  QPainter painter(this);
  painter.setPen(QPen(GetStaticBorderColor(), kStaticBorderSize));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
