/*
 * Keeps log lines in a deque and paints those in view; the vertical scroll bar counts lines, the
 * horizontal one pixels. Both append methods take the same path: ask AtTail, add lines while Grown
 * counts characters and width, cut the oldest with DropOldest, then let Changed set the bars and
 * the position. AtTail has to be asked before the bars get their new range, since afterwards the
 * old position no longer tells whether the user was at the end.
 */
#include "uilib/wuxlogwnd.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "uilib/wuxutil.h"

CWuxLogWnd::CWuxLogWnd(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
}

void CWuxLogWnd::ClearAll() {
  m_lines.clear();
  m_chars = 0;
  // Forgetting the "\r" makes a "\n" that opens the next text count as a line end of its own.
  m_endedWithCR = false;
  m_curLine = -1;
  m_textWidth = 0;
  Changed(true);
}

void CWuxLogWnd::AppendText(const QString& text, int kind) {
  if (text.isEmpty()) return;
  const bool tail = AtTail();
  qsizetype start = 0;
  // A "\r\n" may arrive split over two texts: its "\n" ends no second line.
  if (m_endedWithCR && text.startsWith(QLatin1Char('\n'))) start = 1;
  // Set only after the test above, which needs the flag of the previous text.
  m_endedWithCR = text.endsWith(QLatin1Char('\r'));
  // "ab\r\ncd" closes the line "ab", skips the "\n" behind the "\r", and leaves "cd" to the open
  // piece added after the loop.
  for (qsizetype i = start; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) continue;
    AddPiece(QStringView(text).sliced(start, i - start), kind, true);
    if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  if (start < text.size()) AddPiece(QStringView(text).sliced(start), kind, false);
  Changed(tail, DropOldest());
}

void CWuxLogWnd::AppendBytes(int kind, const BYTE* bytes, int count) {
  const bool tail = AtTail();
  m_endedWithCR = false;
  // Closing an unfinished line gives the bytes a line of their own; theirs is stored closed as
  // well, so later text does not run on behind them.
  if (!m_lines.empty()) m_lines.back().open = false;
  m_lines.push_back({kind, CWuxUtil::ConvertByteToHexString(bytes, count), false});
  Grown(m_lines.back(), m_lines.back().text.size());
  Changed(tail, DropOldest());
}

void CWuxLogWnd::AddPiece(QStringView piece, int kind, bool ends) {
  // The body runs once even for an empty piece, so a bare line end closes the open line or, when
  // none is open, adds an empty one.
  do {
    // A full line ends where more text arrives, not where it filled up, so that
    // a line end right after it makes no empty line.
    const bool full = !m_lines.empty() && m_lines.back().text.size() >= kMaxLineLength && !piece.isEmpty();
    if (full) m_lines.back().open = false;
    // Text that continues an open line takes on that line's kind; `kind` applies only to lines
    // created here.
    if (m_lines.empty() || !m_lines.back().open) m_lines.push_back({kind, QString(), true});
    Line& line = m_lines.back();
    // With 4000 characters in the open line, a piece of 200 puts 96 there and 104 in a new line on
    // the next round.
    const qsizetype taken = std::min(piece.size(), kMaxLineLength - line.text.size());
    line.text += piece.first(taken);
    piece = piece.sliced(taken);
    // While some of the piece is left the line stays open, and the next round closes it as full.
    line.open = !ends || !piece.isEmpty();
    Grown(line, taken);
  } while (!piece.isEmpty());
}

void CWuxLogWnd::Grown(const Line& line, qsizetype added) {
  m_chars += added;
  // The whole line is measured again, since the width of a text need not be the sum of its parts.
  // The maximum only grows: dropping lines does not reduce it, ClearAll does.
  m_textWidth = std::max(m_textWidth, fontMetrics().horizontalAdvance(line.text));
}

int CWuxLogWnd::DropOldest() {
  int dropped = 0;
  // The newest line stays even if it alone exceeds kMaxChars, so the text just added remains
  // visible.
  while (m_lines.size() > 1 && (m_lines.size() > size_t{kMaxLines} || m_chars > kMaxChars)) {
    m_chars -= m_lines.front().text.size();
    m_lines.pop_front();
    ++dropped;
  }
  if (dropped > 0) m_curLine = m_curLine >= dropped ? m_curLine - dropped : -1;
  return dropped;
}

QString CWuxLogWnd::GetLineText(int line) const { return IsValidLine(line) ? m_lines[line].text : QString(); }

int CWuxLogWnd::GetLineKind(int line) const { return IsValidLine(line) ? m_lines[line].kind : -1; }

void CWuxLogWnd::SetCurLine(int line) {
  // Any index outside the log means no current line, which the mouse and key handlers rely on.
  m_curLine = IsValidLine(line) ? line : -1;
  if (m_curLine >= 0) {
    QScrollBar* v = verticalScrollBar();
    if (m_curLine < v->value()) v->setValue(m_curLine);
    const int page = std::max(1, viewport()->height() / GetLineHeight());
    if (m_curLine >= v->value() + page) v->setValue(m_curLine - page + 1);
  }
  viewport()->update();
}

void CWuxLogWnd::SetUserAreaWidth(int width) {
  m_userWidth = std::max(0, width);
  // The user area is part of the width that scrolls sideways, so the horizontal range changes with
  // it.
  UpdateBars();
  viewport()->update();
}

int CWuxLogWnd::GetSizeUnit() const { return fontMetrics().averageCharWidth(); }

int CWuxLogWnd::GetLineHeight() const { return fontMetrics().height() + 2; }

void CWuxLogWnd::DrawUserArea(QPainter&, const QRect&, int) {}

void CWuxLogWnd::OnDblClkLine(int) {}

void CWuxLogWnd::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const int h = GetLineHeight();
  const int first = verticalScrollBar()->value();
  const int x0 = -horizontalScrollBar()->value();
  const int width = viewport()->width();
  // Starts at the first line shown and stops below the area to repaint, so the cost does not
  // depend on the length of the log.
  for (int line = first, y = 0; line < GetLineCount() && y < event->rect().bottom() + 1; ++line, y += h) {
    if (y + h <= event->rect().top()) continue;
    const QRect row(0, y, width, h);
    const bool current = line == m_curLine;
    // The highlight spans the window whatever the horizontal position, while the user area and the
    // text move with x0.
    if (current) painter.fillRect(row, palette().color(QPalette::Highlight));
    if (m_userWidth > 0) DrawUserArea(painter, QRect(x0, y, m_userWidth, h), line);
    // The pen is set after DrawUserArea, because an override may leave another one in the painter.
    painter.setPen(palette().color(current ? QPalette::HighlightedText : QPalette::Text));
    const QRect textRect(x0 + m_userWidth + kLeftMargin, y, m_textWidth + kLeftMargin, h);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_lines[line].text);
  }
}

void CWuxLogWnd::resizeEvent(QResizeEvent* event) {
  // Asked before the bars change: a window that showed the last line still shows it at its new
  // height.
  const bool tail = AtTail();
  QAbstractScrollArea::resizeEvent(event);
  UpdateBars();
  if (tail) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void CWuxLogWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    // A click below the last line gives -1 and so clears the current line.
    SetCurLine(LineAt(event->position().toPoint().y()));
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void CWuxLogWnd::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int line = LineAt(event->position().toPoint().y());
  SetCurLine(line);
  if (IsValidLine(line)) OnDblClkLine(line);
}

void CWuxLogWnd::keyPressEvent(QKeyEvent* event) {
  const int count = GetLineCount();
  switch (event->key()) {
    case Qt::Key_Up: SetCurLine(std::max(0, m_curLine - 1)); break;
    case Qt::Key_Down: SetCurLine(std::min(count - 1, m_curLine + 1)); break;
    case Qt::Key_Home: SetCurLine(0); break;
    case Qt::Key_End: SetCurLine(count - 1); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
}

void CWuxLogWnd::scrollContentsBy(int, int) { viewport()->update(); }

void CWuxLogWnd::Changed(bool followTail, int dropped) {
  // A view away from the tail keeps showing the same lines while old ones go.
  QScrollBar* v = verticalScrollBar();
  const int first = std::max(0, v->value() - dropped);
  UpdateBars();
  v->setValue(followTail ? v->maximum() : first);
  viewport()->update();
}

// Also true when all lines fit, as value and maximum are both 0; a new log thus follows its end
// from the start.
bool CWuxLogWnd::AtTail() const { return verticalScrollBar()->value() >= verticalScrollBar()->maximum(); }

int CWuxLogWnd::LineAt(int y) const {
  const int line = verticalScrollBar()->value() + y / GetLineHeight();
  return IsValidLine(line) ? line : -1;
}

void CWuxLogWnd::UpdateBars() {
  const int page = std::max(1, viewport()->height() / GetLineHeight());
  QScrollBar* v = verticalScrollBar();
  // The largest value is the line that is on top when the last page shows: 100 lines at 20 per
  // page give 80. It counts whole lines only, so the last line is not cut off at the end.
  v->setRange(0, std::max(0, GetLineCount() - page));
  v->setPageStep(page);
  v->setSingleStep(1);
  QScrollBar* hbar = horizontalScrollBar();
  // One margin lies in front of the text and one behind it, matching the text rectangle in
  // paintEvent.
  const int full = m_userWidth + 2 * kLeftMargin + m_textWidth;
  hbar->setRange(0, std::max(0, full - viewport()->width()));
  hbar->setPageStep(std::max(1, viewport()->width()));
  hbar->setSingleStep(std::max(1, GetSizeUnit()));
}
