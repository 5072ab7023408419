// mkstrips: draws the designer's own toolbar pictures (strips 200-203, 24 x 24
// each, side by side) and the two contact-window pictures (168, 221) into a
// folder. The results are kept under designer/shell/frame/res.
//   mkstrips <folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Draw = std::function<void(QPainter&)>;

// These colours are shared by the strips and the contact card, so a change here alters pictures in
// several files once they are drawn again.
const QColor kInk(0x30, 0x3a, 0x48);
const QColor kBlue(0x2f, 0x6f, 0xd0);
const QColor kGreen(0x2e, 0x9d, 0x4f);
const QColor kRed(0xd0, 0x3b, 0x3b);
const QColor kAmber(0xe0, 0x9a, 0x1c);
const QColor kPaper(0xfb, 0xfb, 0xf6);

// Round caps and joins keep the ends of short, thick strokes from looking cut off at this small
// size.
QPen Pen(const QColor& c, qreal w = 1.6) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The size is set in pixels, not points, so the text does not depend on the screen resolution. The
// font and pen stay set on the painter afterwards.
void Label(QPainter& p, const QString& text, const QRectF& r, const QColor& c, int px, bool bold = true) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(px);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(c);
  p.drawText(r, Qt::AlignCenter, text);
}

// Draws a sheet whose upper right corner is cut off. It leaves its own pen and brush on the
// painter, so callers set theirs after it.
void Page(QPainter& p) {
  p.setPen(Pen(kInk, 1.2));
  p.setBrush(kPaper);
  QPainterPath path;
  path.moveTo(5, 2.5);
  path.lineTo(15, 2.5);
  path.lineTo(19.5, 7);
  path.lineTo(19.5, 21.5);
  path.lineTo(5, 21.5);
  path.closeSubpath();
  p.drawPath(path);
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& c) {
  p.setPen(Pen(c, 2));
  p.drawLine(from, to);
  // The line runs from the tip back towards the tail. Changing the length or angle of a QLineF
  // keeps its first point, so both strokes of the head start at the tip.
  const QLineF l(to, from);
  QLineF a = l;
  a.setLength(5);
  // The strokes lie 35 degrees to either side of the shaft. For an arrow from (12,16) up to (12,3)
  // the shaft points back at 270 degrees, so they run at 305 and 235 degrees and end near
  // (14.9,7.1) and (9.1,7.1).
  a.setAngle(l.angle() + 35);
  QLineF b = l;
  b.setLength(5);
  b.setAngle(l.angle() - 35);
  p.drawLine(a);
  p.drawLine(b);
}

// The two directions are mirror images about x = 12: each pair of x values adds up to 24, such as
// 19 and 5 or 7 and 17. Keep that sum when moving a point.
void Curved(QPainter& p, bool back) {
  QPainterPath path;
  path.moveTo(back ? 19 : 5, 17);
  path.cubicTo(back ? 19 : 5, 6, back ? 5 : 19, 6, back ? 6 : 18, 14);
  p.setPen(Pen(kBlue, 2.2));
  // Without this a brush left on the painter would fill the area under the curve, since drawPath
  // fills as well as strokes.
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  Arrow(p, QPointF(back ? 7 : 17, 11), QPointF(back ? 5.5 : 18.5, 14.5), kBlue);
}

// Sets both pen and brush and leaves them set. A radius of 0 gives square corners, and Qt::NoBrush
// as the fill gives a bare outline.
void Box(QPainter& p, const QRectF& r, const QBrush& fill, qreal radius = 0) {
  p.setPen(Pen(kInk, 1.4));
  p.setBrush(fill);
  p.drawRoundedRect(r, radius, radius);
}

// The rectangles are drawn in the order given, so a later one covers an earlier one where they
// meet.
void Bars(QPainter& p, const std::vector<QRectF>& rects, const QColor& c) {
  for (const QRectF& r : rects) Box(p, r, c);
}

// The position in this list is the picture's index in strip 200, so insert or reorder with care.
// The frame tests expect 17 pictures and compare index 12 with the icon of the compile command.
std::vector<Draw> Standard() {
  return {
      [](QPainter& p) {
        Page(p);
        Label(p, "+", QRectF(6, 8, 13, 13), kGreen, 14);
      },
      [](QPainter& p) {
        Box(p, QRectF(2.5, 6.5, 19, 14), kAmber, 1.5);
        Box(p, QRectF(2.5, 4.5, 8, 3), kAmber, 1);
      },
      [](QPainter& p) {
        // The body comes first, because the two paper-coloured panels are painted on top of it.
        Box(p, QRectF(3.5, 3.5, 17, 17), kBlue, 2);
        Box(p, QRectF(7, 4, 10, 6), kPaper);
        Box(p, QRectF(6.5, 13, 11, 7.5), kPaper);
      },
      [](QPainter& p) {
        Page(p);
        Label(p, "×", QRectF(5, 7, 15, 14), kRed, 15);
      },
      [](QPainter& p) { Curved(p, true); },
      [](QPainter& p) { Curved(p, false); },
      [](QPainter& p) {
        p.setPen(Pen(kRed, 3));
        p.drawLine(6, 6, 18, 18);
        p.drawLine(18, 6, 6, 18);
      },
      [](QPainter& p) {
        p.setPen(Pen(kInk, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(3.5, 14.5, 6, 6));
        p.drawEllipse(QRectF(14.5, 14.5, 6, 6));
        p.drawLine(QPointF(8.5, 15), QPointF(16, 3));
        p.drawLine(QPointF(15.5, 15), QPointF(8, 3));
      },
      [](QPainter& p) {
        Box(p, QRectF(3.5, 3.5, 11, 13), kPaper);
        // The second sheet is opaque and hides the corner of the first, which makes them look
        // stacked.
        Box(p, QRectF(9.5, 7.5, 11, 13), kPaper);
      },
      [](QPainter& p) {
        Box(p, QRectF(4.5, 4.5, 15, 17), kAmber, 1.5);
        Box(p, QRectF(8.5, 2.5, 7, 4), kInk);
        Box(p, QRectF(8.5, 10.5, 9, 9), kPaper);
      },
      [](QPainter& p) {
        // No brush is set here: WriteStrip restores the painter between pictures, so the rectangle
        // is an outline unless this picture sets a fill.
        p.setPen(QPen(kInk, 1.2, Qt::DashLine));
        p.drawRect(QRectF(2.5, 4.5, 19, 15));
        Label(p, "T", QRectF(2, 4, 20, 16), kBlue, 13);
      },
      [](QPainter& p) {
        Box(p, QRectF(2.5, 5.5, 19, 13), kPaper, 2);
        Label(p, "R0", QRectF(2, 5, 20, 14), kBlue, 10);
      },
      [](QPainter& p) {
        Box(p, QRectF(3.5, 14.5, 17, 6), kInk, 1);
        p.setPen(Pen(kAmber, 3.5));
        p.drawLine(QPointF(7, 13), QPointF(17, 4));
        Box(p, QRectF(14.5, 2.5, 6, 5), kAmber, 1);
      },
      [](QPainter& p) {
        p.setPen(Pen(kInk, 1.2));
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(7, 4), QPointF(20, 12), QPointF(7, 20)}));
      },
      [](QPainter& p) {
        Box(p, QRectF(3.5, 17.5, 17, 3), kInk);
        Arrow(p, QPointF(12, 16), QPointF(12, 3), kBlue);
      },
      [](QPainter& p) {
        Page(p);
        p.setPen(Pen(kBlue, 1.6));
        for (int y : {9, 13, 17}) p.drawLine(8, y, 16, y);
      },
      [](QPainter& p) {
        Box(p, QRectF(6.5, 6.5, 11, 11), kInk, 1);
        p.setPen(Pen(kInk, 1.2));
        // The values are 8, 11 and 14, which gives three pins on each side of the chip; the next
        // value, 17, is past the limit.
        for (int i = 8; i <= 15; i += 3) {
          p.drawLine(i, 3, i, 6);
          p.drawLine(i, 18, i, 21);
          p.drawLine(3, i, 6, i);
          p.drawLine(18, i, 21, i);
        }
      },
  };
}

// Text, colour and size are captured by value, because the returned function runs after this call
// has ended.
Draw Text(const QString& text, const QColor& c, int px) {
  return [text, c, px](QPainter& p) { Label(p, text, QRectF(0, 0, 24, 24), c, px); };
}

// The label is always white, so the fill has to be dark enough for it to be readable.
Draw Button(const QString& text, const QColor& fill) {
  return [text, fill](QPainter& p) {
    Box(p, QRectF(2.5, 5.5, 19, 13), fill, 3);
    Label(p, text, QRectF(2, 5, 20, 14), Qt::white, 9);
  };
}

// The index in this list is the index in strip 201, for which the tests expect 37 pictures. The
// last three are dots that keep the count.
std::vector<Draw> Widgets() {
  return {
      [](QPainter& p) {
        p.setPen(Pen(kInk, 1.2));
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(7, 3), QPointF(7, 19), QPointF(11, 15), QPointF(14, 21), QPointF(16, 20),
                                 QPointF(13, 14), QPointF(18, 14)}));
      },
      Text("?", kInk, 14),
      [](QPainter& p) {
        p.setPen(Pen(kInk, 2));
        p.drawLine(4, 20, 20, 4);
      },
      [](QPainter& p) { Box(p, QRectF(3.5, 5.5, 17, 13), Qt::NoBrush); },
      [](QPainter& p) { Box(p, QRectF(3.5, 5.5, 17, 13), kBlue); },
      [](QPainter& p) { Box(p, QRectF(3.5, 5.5, 17, 13), Qt::NoBrush, 4); },
      [](QPainter& p) { Box(p, QRectF(3.5, 5.5, 17, 13), kBlue, 4); },
      [](QPainter& p) {
        p.setPen(Pen(kInk, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(3.5, 5.5, 17, 13));
      },
      [](QPainter& p) {
        p.setPen(Pen(kInk, 1.4));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(3.5, 5.5, 17, 13));
      },
      [](QPainter& p) {
        Box(p, QRectF(2.5, 4.5, 19, 15), QColor(0xd8, 0xec, 0xff));
        // The filled shapes that follow would otherwise get the outline left behind by Box.
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(3, 19), QPointF(10, 10), QPointF(15, 16), QPointF(17, 13), QPointF(21, 19)}));
        p.setBrush(kAmber);
        p.drawEllipse(QRectF(15, 6, 4, 4));
      },
      [](QPainter& p) {
        Box(p, QRectF(5.5, 2.5, 16, 13), QColor(0xd8, 0xec, 0xff));
        // Painted second so that it overlaps the blue box and appears in front of it.
        Box(p, QRectF(2.5, 8.5, 16, 13), QColor(0xff, 0xe8, 0xc0));
      },
      [](QPainter& p) {
        Box(p, QRectF(4.5, 4.5, 15, 15), QColor(0xd8, 0xec, 0xff));
        Arrow(p, QPointF(20, 12), QPointF(4, 12), kBlue);
      },
      Text("A", kBlue, 16),
      Text("123", kInk, 9),
      [](QPainter& p) {
        Box(p, QRectF(2.5, 6.5, 19, 11), kPaper);
        Label(p, "ab›", QRectF(2, 6, 20, 12), kBlue, 9);
      },
      Button("K", kInk),
      Button("→", kBlue),
      [](QPainter& p) {
        p.setPen(Pen(kInk, 1.4));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(4.5, 4.5, 15, 15));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(8.5, 8.5, 7, 7));
      },
      Button("±", kGreen),
      Button("↓↓", kAmber),
      Button("=", kBlue),
      Button("01", kInk),
      [](QPainter& p) {
        p.setPen(Pen(kInk, 1.4));
        p.setBrush(kAmber);
        p.drawEllipse(QRectF(5.5, 5.5, 13, 13));
      },
      Button("≡", kBlue),
      [](QPainter& p) {
        Box(p, QRectF(3.5, 3.5, 17, 17), kPaper);
        Box(p, QRectF(3.5, 9.5, 17, 5), kBlue);
      },
      [](QPainter& p) {
        p.setPen(Pen(kInk, 1.4));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(3.5, 3.5, 17, 17));
        p.drawLine(QPointF(12, 12), QPointF(12, 6));
        p.drawLine(QPointF(12, 12), QPointF(16, 14));
      },
      [](QPainter& p) {
        Box(p, QRectF(6.5, 2.5, 11, 3), kInk);
        p.setPen(Pen(kInk, 1.4));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(4.5, 6.5, 15, 15));
        Label(p, "±", QRectF(4, 7, 16, 14), kGreen, 10);
      },
      [](QPainter& p) {
        Box(p, QRectF(2.5, 8.5, 19, 7), Qt::white);
        // Covers 12 of the 19 units of the white bar beneath, so the bar looks partly filled.
        Box(p, QRectF(2.5, 8.5, 12, 7), kGreen);
      },
      [](QPainter& p) {
        p.setPen(Pen(kInk, 2));
        p.drawLine(3, 12, 21, 12);
        Box(p, QRectF(10.5, 5.5, 5, 13), kBlue, 1.5);
      },
      [](QPainter& p) {
        p.setPen(Pen(kInk, 1.4));
        p.setBrush(Qt::white);
        // Qt counts pie angles in sixteenths of a degree, anticlockwise from three o'clock, so 180
        // * 16 is the upper half. The rectangle's centre is (12,14), which is where the red needle
        // starts.
        p.drawPie(QRectF(2.5, 4.5, 19, 19), 0, 180 * 16);
        p.setPen(Pen(kRed, 2));
        p.drawLine(QPointF(12, 14), QPointF(18, 8));
      },
      [](QPainter& p) {
        Box(p, QRectF(2.5, 3.5, 19, 17), Qt::white);
        p.setPen(Pen(kBlue, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(4, 17), QPointF(8, 11), QPointF(12, 14), QPointF(16, 7), QPointF(20, 10)}));
      },
      [](QPainter& p) {
        Bars(p, {QRectF(3.5, 12.5, 4, 8), QRectF(10.5, 6.5, 4, 14), QRectF(16.5, 9.5, 4, 11)}, kBlue);
      },
      [](QPainter& p) {
        Box(p, QRectF(2.5, 3.5, 19, 17), Qt::white);
        p.setPen(Pen(kRed, 1.6));
        p.drawLine(6, 16, 11, 8);
        p.setPen(Pen(kGreen, 1.6));
        p.drawEllipse(QRectF(12, 11, 6, 6));
      },
      [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        // One number per row, with the highest of its seven bits as the left cell. Row 3,
        // 0b0001000, has just the bit for x = 3 set, so one square is drawn at 2 + 3 * 2.9 = 10.7.
        // Seven cells of 2.9 span 20.3 units and so fit the 24-unit picture.
        const int cells[] = {0b1110111, 0b1010101, 0b1110111, 0b0001000, 0b1101011, 0b0100101, 0b1110110};
        for (int y = 0; y < 7; ++y)
          for (int x = 0; x < 7; ++x)
            if (cells[y] & (1 << (6 - x))) p.drawRect(QRectF(2 + x * 2.9, 2 + y * 2.9, 2.9, 2.9));
      },
      Text("⋯", kInk, 12),
      Text("⋯", kInk, 12),
      Text("⋯", kInk, 12),
  };
}

// An object box and arrows or edges for the layout commands.
std::vector<Draw> Layout() {
  // This helper and the ones below return a drawing function that holds its arguments by value, so
  // it stays valid after Layout returns. Here up turns the arrow round, from 21 to 13 instead of
  // from 3 to 11, and all makes it red instead of blue.
  auto stack = [](bool up, bool all) {
    return [up, all](QPainter& p) {
      Box(p, QRectF(2.5, 8.5, 12, 10), QColor(0xc8, 0xd0, 0xdc));
      Box(p, QRectF(7.5, 4.5, 12, 10), kPaper);
      Arrow(p, QPointF(20, up ? 21 : 3), QPointF(20, up ? 13 : 11), all ? kRed : kBlue);
    };
  };
  // Sides are 0 left, 1 right, 2 top and 3 bottom. Values below 2 use a vertical guide line, and
  // even values put it at 3, odd ones at 21.
  auto align = [](int side) {
    return [side](QPainter& p) {
      p.setPen(Pen(kRed, 1.6));
      const bool vertical = side < 2;
      const qreal edge = side % 2 == 0 ? 3 : 21;
      if (vertical)
        p.drawLine(QPointF(edge, 2), QPointF(edge, 22));
      else
        p.drawLine(QPointF(2, edge), QPointF(22, edge));
      // The edge where both boxes meet, 1.5 units inside the guide line. For side 1 it is 19.5, so
      // boxes 14 and 9 wide start at 5.5 and 10.5 and both end at 19.5.
      const qreal a = side % 2 == 0 ? 4.5 : 19.5;
      if (vertical) {
        Box(p, QRectF(side == 0 ? a : a - 14, 5.5, 14, 5), kBlue);
        Box(p, QRectF(side == 0 ? a : a - 9, 13.5, 9, 5), kBlue);
      } else {
        Box(p, QRectF(5.5, side == 2 ? a : a - 14, 5, 14), kBlue);
        Box(p, QRectF(13.5, side == 2 ? a : a - 9, 5, 9), kBlue);
      }
    };
  };
  // Horizontal centring is shown by a vertical dashed line. The boxes are placed so that their
  // middle is at 12 both ways: 5.5 + 13 / 2 = 12.
  auto center = [](bool horz) {
    return [horz](QPainter& p) {
      p.setPen(QPen(kRed, 1.2, Qt::DashLine));
      if (horz)
        p.drawLine(12, 2, 12, 22);
      else
        p.drawLine(2, 12, 22, 12);
      Box(p, horz ? QRectF(5.5, 8.5, 13, 7) : QRectF(8.5, 5.5, 7, 13), kBlue);
    };
  };
  auto spread = [](bool horz) {
    return [horz](QPainter& p) {
      // A step of 7 with boxes 5 units long leaves equal gaps of 2; they start at 2.5, 9.5 and
      // 16.5.
      for (int i = 0; i < 3; ++i) Box(p, horz ? QRectF(2.5 + i * 7, 7.5, 5, 9) : QRectF(7.5, 2.5 + i * 7, 9, 5), kBlue);
    };
  };
  // For 0 two wide, flat boxes share their width, for 1 two narrow boxes side by side share their
  // height, and for 2 both measures agree at 17 by 8.
  auto same = [](int which) {
    return [which](QPainter& p) {
      Box(p, QRectF(3.5, 3.5, which == 1 ? 6 : 17, which == 0 ? 6 : 8), kBlue);
      Box(p, QRectF(which == 1 ? 12.5 : 3.5, which == 1 ? 3.5 : 13.5, which == 1 ? 6 : 17, which == 0 ? 6 : 8), kBlue);
      if (which == 2) Box(p, QRectF(3.5, 3.5, 17, 8), kBlue);
    };
  };
  auto lock = [](bool open) {
    return [open](QPainter& p) {
      p.setPen(Pen(kInk, 2));
      p.setBrush(Qt::NoBrush);
      // Half an ellipse, again in sixteenths of a degree. Its ends are at y = 9, above the body,
      // which starts at 10.5. The open lock has its shackle moved 3 units to the right.
      p.drawArc(QRectF(open ? 10 : 7, 3, 10, 12), 0, 180 * 16);
      // Carries the right end of the closed shackle from y = 9 into the body; leaving it out is
      // what makes the other lock look open.
      if (!open) p.drawLine(QPointF(17, 9), QPointF(17, 11));
      Box(p, QRectF(4.5, 10.5, 15, 11), open ? kGreen : kAmber, 2);
    };
  };
  // The order is the index in strip 202. There are 18 drawn pictures, and the loop below adds dots
  // until there are 24, the count the tests expect. A new picture put before the loop replaces a
  // filler and keeps the count, but it shifts those behind it.
  std::vector<Draw> d = {stack(true, false),
                         stack(false, false),
                         stack(true, true),
                         stack(false, true),
                         align(0),
                         align(1),
                         align(2),
                         align(3),
                         center(true),
                         center(false),
                         spread(true),
                         spread(false),
                         same(0),
                         same(1),
                         same(2),
                         [](QPainter& p) {
                           p.setPen(Pen(kInk, 1));
                           // Lines at 3, 9, 15 and 21 in both directions make a grid of three by
                           // three cells.
                           for (int i = 3; i <= 21; i += 6) {
                             p.drawLine(i, 2, i, 22);
                             p.drawLine(2, i, 22, i);
                           }
                         },
                         lock(false),
                         lock(true)};
  while (d.size() < 24) d.push_back(Text("⋯", kInk, 12));
  return d;
}

// Strip 203: the fourth picture is a filler that brings the count to the expected 4.
std::vector<Draw> Tools() {
  return {
      [](QPainter& p) {
        Box(p, QRectF(5.5, 5.5, 13, 13), kInk, 1);
        Label(p, "V", QRectF(5, 5, 14, 14), Qt::white, 10);
      },
      [](QPainter& p) {
        // The boxes move by 3 to the right and 4 down, and the green one is drawn last, so it lies
        // in front.
        for (int i = 0; i < 3; ++i) Box(p, QRectF(3.5 + i * 3, 3.5 + i * 4, 12, 9), i == 2 ? kGreen : kPaper);
      },
      [](QPainter& p) {
        Box(p, QRectF(2.5, 6.5, 19, 11), kPaper, 2);
        Arrow(p, QPointF(6, 10), QPointF(18, 10), kBlue);
        Arrow(p, QPointF(18, 14), QPointF(6, 14), kGreen);
      },
      Text("⋯", kInk, 12),
  };
}

// Puts the pictures side by side in list order, picture i starting at x = 24 * i; 17 pictures give
// an image 408 pixels wide. Returns false when the file cannot be saved.
bool WriteStrip(const QDir& dir, int id, const std::vector<Draw>& pictures) {
  QImage strip(24 * static_cast<int>(pictures.size()), 24, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it must be cleared before anything is drawn on it.
  strip.fill(Qt::transparent);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  for (size_t i = 0; i < pictures.size(); ++i) {
    // Saving and restoring undoes the shift and the clip, and also the pen, brush and font a
    // picture leaves behind. Without it the shifts would add up from one picture to the next.
    p.save();
    p.translate(24.0 * static_cast<qreal>(i), 0);
    // Set after the shift, so it is in the picture's own coordinates and keeps strokes from
    // running into the neighbouring picture.
    p.setClipRect(0, 0, 24, 24);
    pictures[i](p);
    p.restore();
  }
  // Drawing is ended before the image is saved, so that nothing is still pending on it.
  p.end();
  return strip.save(dir.filePath(QStringLiteral("strip%1.png").arg(id)));
}

// Neutral contact pictures: a soft gradient, and a card with two lines.
bool WriteContact(const QDir& dir) {
  QImage back(600, 400, QImage::Format_RGB32);
  QPainter p(&back);
  // Runs from the upper left to the lower right corner, matching the image size; change both
  // together.
  QLinearGradient g(0, 0, 600, 400);
  g.setColorAt(0, QColor(0xe9, 0xef, 0xf6));
  g.setColorAt(1, QColor(0xb9, 0xc9, 0xdc));
  p.fillRect(back.rect(), g);
  p.end();
  QImage card(220, 140, QImage::Format_RGB32);
  card.fill(QColor(0xfb, 0xfb, 0xf6));
  QPainter c(&card);
  c.setRenderHint(QPainter::Antialiasing);
  c.setPen(QPen(kInk, 2));
  // Inset by 1 because the pen is 2 wide, so the whole border stays inside the 220 by 140 card.
  c.drawRect(QRectF(1, 1, 218, 138));
  Label(c, QStringLiteral("Panelwright"), QRectF(0, 20, 220, 50), kBlue, 26);
  c.fillRect(QRectF(30, 85, 160, 6), QColor(0xc8, 0xd0, 0xdc));
  c.fillRect(QRectF(30, 100, 120, 6), QColor(0xc8, 0xd0, 0xdc));
  c.end();
  // The card is saved only if the background was. Saving as JPG needs Qt's JPEG support and
  // returns false without it.
  return back.save(dir.filePath(QStringLiteral("contact168.jpg")), "JPG", 90) &&
         card.save(dir.filePath(QStringLiteral("contact221.jpg")), "JPG", 92);
}

}  // namespace

int main(int argc, char** argv) {
  // Qt needs a GUI application object before fonts can be used, and many of the pictures contain
  // text.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: mkstrips <folder>\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  // The calls stop at the first failure, so later files are then not written and any older ones in
  // the folder stay as they were. Nothing here creates the folder, so it must exist.
  const bool ok = WriteStrip(dir, 200, Standard()) && WriteStrip(dir, 201, Widgets()) &&
                  WriteStrip(dir, 202, Layout()) && WriteStrip(dir, 203, Tools()) && WriteContact(dir);
  if (!ok) std::fprintf(stderr, "mkstrips: cannot write into %s\n", argv[1]);
  return ok ? 0 : 1;
}
