// Measuring and drawing an effect's text with QPainter: horizontal text through
// Qt's own layout, vertical text in columns of upright characters (the first
// column at the left, or at the right for right-to-left), wrapping at the box.
#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "platform/wintypes.h"

class QPainter;

struct TextPaintStyle {
  QFont font;
  UINT align = 18;  // only the horizontal bit is used: it places lines inside the box
  bool vertical = false;
  bool rightToLeft = false;
  QColor colour;
};

// Sets the hints every measurement and drawing starts from.
void PrepareTextPainter(QPainter& painter);
// The size of `text` laid out without a width limit (explicit line breaks only).
QSizeF MeasureTextLayout(QPainter& painter, const QString& text, const TextPaintStyle& style);
// Draws `text` into `box`, not clipped to it.
void PaintTextLayout(QPainter& painter, const QRectF& box, const QString& text, const TextPaintStyle& style);
