/*
 * Paints the tag column of the traffic log and serves its context menu. Painting goes from a
 * line's kind through TagOf to a text and a colour pair. Sending and adding to the favourites both
 * turn the current line's text back into bytes, and act only when their target is set and the text
 * converts.
 */
#include "logwnd.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>

#include "cmdconv.h"
#include "commlink.h"
#include "favoritelist.h"
#include "popupmenu.h"

namespace {

// Kinds 1 to 6: sent, not sent, (unused), a received frame, (unused), received bytes outside a frame.
const CLogWnd::Tag kTags[] = {
    {"Tx", qRgb(0, 0, 255), qRgb(255, 255, 255)}, {"Tx", qRgb(255, 255, 0), qRgb(0, 0, 0)},
    {"Tx", qRgb(255, 0, 0), qRgb(255, 255, 255)}, {"Rx", qRgb(0, 192, 0), qRgb(255, 255, 255)},
    {"Rx", qRgb(255, 255, 0), qRgb(0, 0, 0)},     {"Rx", qRgb(255, 0, 0), qRgb(255, 255, 255)},
};

}  // namespace

CLogWnd::CLogWnd(QWidget* parent) : CMyLogWnd(parent) {
  // The column is four size units wide, but 20 when that gives 16 or less: a unit of 4 gives 16
  // and so 20, a unit of 6 gives 24.
  const int column = 4 * GetSizeUnit();
  SetUserAreaWidth(column <= 16 ? 20 : column);
}

// Kind 4 takes kTags[3], the green Rx; 0 or 7 gives null, and DrawUserArea then paints nothing.
const CLogWnd::Tag* CLogWnd::TagOf(int kind) { return kind >= 1 && kind <= 6 ? &kTags[kind - 1] : nullptr; }

void CLogWnd::SetTargets(CCommLink* link, CFavoriteList* favourites) {
  m_link = link;
  m_favourites = favourites;
}

void CLogWnd::DrawUserArea(QPainter& painter, const QRect& area, int line) {
  const Tag* tag = TagOf(GetLineKind(line));
  if (!tag) return;
  painter.fillRect(area, QColor(tag->background));
  painter.setPen(QColor(tag->foreground));
  painter.drawText(area.adjusted(kLeftMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromLatin1(tag->text));
}

QString CLogWnd::CurrentText() const { return IsValidLine(GetCurLine()) ? GetLineText(GetCurLine()) : QString(); }

std::unique_ptr<QMenu> CLogWnd::CreatePopupMenu() {
  // Read once here, so all the commands are enabled or disabled alike; the handlers read the text
  // again when they run.
  const bool hasText = !CurrentText().isEmpty();
  const auto enabled = [hasText] { return hasText; };
  const CPopupCommand commands[] = {
      {32772, "发送这条指令(&S)", enabled, [this] { OnSendLine(); }},
      {32773, "复制这条指令(&C)", enabled, [this] { QGuiApplication::clipboard()->setText(CurrentText()); }},
      {32774, "添加到收藏列表(&F)", enabled, [this] { OnAddToFavourites(); }},
      {0, nullptr, {}, {}},
      {32775, "清除所有内容(&D)", enabled, [this] { ClearAll(); }},
  };
  return BuildPopupMenu(this, commands);
}

void CLogWnd::contextMenuEvent(QContextMenuEvent* event) { TrackPopupMenu(this, *CreatePopupMenu(), *event); }

void CLogWnd::OnSendLine() {
  std::vector<BYTE> bytes;
  // A line whose text does not convert to bytes sends nothing.
  if (m_link && CmdConv::HexToBytes(CurrentText(), bytes)) m_link->Send(bytes.data(), static_cast<int>(bytes.size()));
}

void CLogWnd::OnAddToFavourites() {
  std::vector<BYTE> bytes;
  if (m_favourites && CmdConv::HexToBytes(CurrentText(), bytes))
    m_favourites->Add(bytes.data(), static_cast<int>(bytes.size()), CFavoriteList::kDefaultDelay);
}
