/*
 * Paints a coloured tag beside log lines and offers a popup menu that clears the log. The tag
 * depends on the line's kind: DrawUserArea fetches the kind, GetTag turns it into text and
 * colours, and the strip drawn into is as wide as UpdateTagWidth last made it. That width follows
 * the font, so it is set at construction and again after a font change.
 */
#include "simapp/logwnd.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include "simcore/simstrings.h"

// Returns false and leaves the tag untouched for an unknown kind, in which case DrawUserArea
// paints nothing.
bool CLogWnd::GetTag(int kind, Tag* tag) {
  static const QColor kGreen(0, 192, 0), kYellow(255, 255, 0), kRed(255, 0, 0), kBlue(0, 0, 255);
  const QString tx = QStringLiteral("Tx"), rx = QStringLiteral("Rx");
  switch (kind) {
    case LOG_INFO: *tag = {{}, kGreen, Qt::white}; return true;
    case LOG_WARNING: *tag = {{}, kYellow, Qt::black}; return true;
    case LOG_ERROR: *tag = {{}, kRed, Qt::white}; return true;
    case LOG_TX: *tag = {tx, kBlue, Qt::white}; return true;
    case LOG_RX: *tag = {rx, kGreen, Qt::white}; return true;
    case LOG_RX_DISCARDED: *tag = {rx, kYellow, Qt::black}; return true;
    case LOG_RX_REFUSED: *tag = {rx, kRed, Qt::white}; return true;
    default: return false;
  }
}

CLogWnd::CLogWnd(QWidget* parent) : CMyLogWnd(parent) { UpdateTagWidth(); }

std::unique_ptr<QMenu> CLogWnd::CreatePopupMenu() {
  // The menu has both a parent and an owning pointer; destroying it through the pointer also takes
  // it off the parent's child list, so it is deleted once.
  auto menu = std::make_unique<QMenu>(this);
  menu->setObjectName(QStringLiteral("LogPanePopup"));
  QAction* clear = menu->addAction(QStringLiteral("清空(&C)"), this, [this] { ClearAll(); });
  clear->setObjectName(QString::number(ID_LOG_CLEAR));
  clear->setData(ID_LOG_CLEAR);
  clear->setStatusTip(LoadStr(ID_LOG_CLEAR).section(QLatin1Char('\n'), 0, 0));
  clear->setEnabled(GetLineCount() > 0);
  return menu;
}

void CLogWnd::DrawUserArea(QPainter& painter, const QRect& area, int line) {
  Tag tag;
  if (!GetTag(GetLineKind(line), &tag)) return;
  painter.fillRect(area, tag.background);
  if (tag.text.isEmpty()) return;
  painter.setPen(tag.color);
  painter.drawText(area.adjusted(kLeftMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   tag.text);
}

void CLogWnd::contextMenuEvent(QContextMenuEvent* event) {
  // A menu asked for from the keyboard opens at the window's corner.
  const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(0, 0)) : event->globalPos();
  CreatePopupMenu()->exec(at);
}

void CLogWnd::changeEvent(QEvent* event) {
  CMyLogWnd::changeEvent(event);
  if (event->type() == QEvent::FontChange) UpdateTagWidth();
}

void CLogWnd::UpdateTagWidth() {
  // Four text units, at least enough for a two-letter tag in a small font.
  const int width = 4 * GetSizeUnit();
  // A unit of 4 gives 16 and is raised to 20; a unit of 5 gives 20 and stays.
  SetUserAreaWidth(width <= 16 ? 20 : width);
}
