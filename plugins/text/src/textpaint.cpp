/*
 * Measures and draws text in two ways. Horizontal text goes to QPainter with the same flags for
 * both tasks, so lines are placed alike. Vertical text is split into lines, then grapheme
 * clusters, then columns, and each cluster takes a square cell as wide as the font is high.
 * Drawing starts a new column when the box's height is used up; measuring does not.
 */
#include "textpaint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <limits>
#include <vector>

#include "modelcore/interfaces/texteffect.h"

namespace {

// The layout limit used for measuring, as large as a text can be.
constexpr qreal kLayoutLimit = 32767;

int HorizontalFlags(const TextPaintStyle& style) {
  int flags = Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip;
  // Left is tested first, so it wins if both bits are set.
  if (style.align & PROJ_TEXT_ALIGN_LEFT) {
    flags |= Qt::AlignLeft;  // mirrored to the right edge for right-to-left text
  } else if (style.align & PROJ_TEXT_ALIGN_RIGHT) {
    flags |= Qt::AlignRight;
  } else {
    flags |= Qt::AlignHCenter;
  }
  flags |= style.rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
  return flags;
}

// The characters (grapheme clusters) of each line of a vertical text.
std::vector<QStringList> VerticalLines(const QString& text) {
  std::vector<QStringList> lines;
  for (QString line : text.split(QLatin1Char('\n'))) {
    // With "\r\n" breaks the carriage return would otherwise take a cell of its own.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    QStringList chars;
    // A letter and its combining marks form one cluster and have to share a cell.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
      const qsizetype end = finder.position();
      chars << line.mid(start, end - start);
      start = end;
    }
    lines.push_back(chars);
  }
  return lines;
}

// Each line cut into columns of at most `perColumn` characters.
std::vector<QStringList> VerticalColumns(const QString& text, qsizetype perColumn) {
  std::vector<QStringList> columns;
  for (const QStringList& line : VerticalLines(text)) {
    // The loop below adds nothing for an empty line, so its blank column is added here.
    if (line.isEmpty()) {
      columns.emplace_back();
      continue;
    }
    // perColumn has to be at least 1 or i would not advance. Seven characters at 3 per column give
    // columns of 3, 3 and 1.
    for (qsizetype i = 0; i < line.size(); i += perColumn) columns.push_back(line.mid(i, perColumn));
  }
  return columns;
}

// For "ABC\nD" and a cell of 20 this gives 40 wide (two columns) and 60 high (three characters).
QSizeF ColumnsSize(const std::vector<QStringList>& columns, qreal cell) {
  qsizetype longest = 0;
  for (const QStringList& c : columns) longest = std::max(longest, c.size());
  return {cell * qreal(columns.size()), cell * qreal(longest)};
}

}  // namespace

void PrepareTextPainter(QPainter& painter) {
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
}

QSizeF MeasureTextLayout(QPainter& painter, const QString& text, const TextPaintStyle& style) {
  if (text.isEmpty()) return {0, 0};
  painter.setFont(style.font);
  if (style.vertical) {
    const qreal cell = QFontMetricsF(style.font, painter.device()).height();
    return ColumnsSize(VerticalColumns(text, std::numeric_limits<int>::max()), cell);
  }
  return painter.boundingRect(QRectF(0, 0, kLayoutLimit, kLayoutLimit), HorizontalFlags(style), text).size();
}

void PaintTextLayout(QPainter& painter, const QRectF& box, const QString& text, const TextPaintStyle& style) {
  if (text.isEmpty() || box.width() <= 0 || box.height() <= 0) return;
  painter.save();
  painter.setFont(style.font);
  painter.setPen(style.colour);
  if (!style.vertical) {
    painter.drawText(box, HorizontalFlags(style), text);
    painter.restore();
    return;
  }
  const qreal cell = QFontMetricsF(style.font, painter.device()).height();
  // A box lower than one cell still gets one character per column. A height of 70 with a cell of
  // 20 gives 3.
  const qsizetype perColumn = std::max<qsizetype>(1, qsizetype(box.height() / cell));
  const std::vector<QStringList> columns = VerticalColumns(text, perColumn);
  for (size_t i = 0; i < columns.size(); ++i) {
    // x is the cell's left edge, hence i + 1 from the right: with the right edge at 100 and a cell
    // of 20, the first column starts at 80.
    const qreal x = style.rightToLeft ? box.right() - cell * qreal(i + 1) : box.left() + cell * qreal(i);
    const qreal length = cell * qreal(columns[i].size());
    // Along a vertical line, left means top and right means bottom.
    qreal y = box.top();
    if (style.align & PROJ_TEXT_ALIGN_RIGHT) {
      y = box.bottom() - length;
    } else if (!(style.align & PROJ_TEXT_ALIGN_LEFT)) {
      y = box.top() + (box.height() - length) / 2;
    }
    for (const QString& ch : columns[i]) {
      painter.drawText(QRectF(x, y, cell, cell), Qt::AlignCenter | Qt::TextDontClip, ch);
      y += cell;
    }
  }
  painter.restore();
}
