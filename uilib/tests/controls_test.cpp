/*
 * Checks scrolling, number entry, combo box data and system colours on real widgets and the live
 * palette. The scroll test draws through a subclass that keeps the last clip it was given, so the
 * painted area can be compared in numbers. The others set a value and read it back.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QScrollBar>

#include "grab.h"
#include "testapp.h"
#include "uilib/syscolors.h"
#include "uilib/wuxcombobox.h"
#include "uilib/wuxedit.h"
#include "uilib/wuxviewbase.h"

namespace {

// Draws a chequer of 50-pixel cells over a 400 x 300 drawing and records the
// document area each paint asks for.
class Chequer : public CWuxViewBase {
 public:
  Chequer() {
    SetBorder(0, &m_border);
    SetScrollSizes(400, 300, 10);
  }
  QRect lastClip;

 protected:
  void OnDraw(QPainter& painter, const QRect& clip) override {
    lastClip = clip;
    for (int y = 0; y < 300; y += 50) {
      for (int x = 0; x < 400; x += 50) {
        // The parity of the cell's column plus row picks the colour: (50, 0) gives 1 and is blue,
        // (50, 50) gives 2 and is grey.
        painter.fillRect(x, y, 50, 50, ((x + y) / 50) % 2 ? QColor(40, 90, 160) : QColor(230, 230, 230));
      }
    }
  }

 private:
  CWuxBorder m_border;
};

}  // namespace

TEST(ScrollWnd, DrawsTheDocumentAtTheScrollPosition) {
  TestApp();
  Chequer view;
  view.resize(200, 150);
  ASSERT_TRUE(WriteGrab(view, QStringLiteral("uilib_viewbase")));
  const QSize viewport = view.viewport()->size();
  EXPECT_EQ(view.verticalScrollBar()->maximum(), 300 - viewport.height());
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 400 - viewport.width());
  EXPECT_EQ(view.verticalScrollBar()->singleStep(), 10);
  view.ScrollToPosition(QPoint(60, 40));
  EXPECT_EQ(view.GetScrollPosition(), QPoint(60, 40));
  // repaint() paints within the call, while the update() made by scrolling waits for the event
  // loop, so lastClip can be read straight away.
  view.viewport()->repaint();
  EXPECT_EQ(view.lastClip.topLeft(), QPoint(60, 40));
  view.SetScrollSizes(-5, 10);  // smaller than the window: no scrolling
  // The width -5 is clamped to 0.
  EXPECT_EQ(view.GetTotalSize(), QSize(0, 10));
  EXPECT_EQ(view.GetScrollPosition(), QPoint(0, 0));
}

TEST(WuxEdit, FloatsAndIntegersInTheCLocale) {
  TestApp();
  CWuxEdit edit;
  struct Case {
    double value;
    int digits;
    const char* text;
  };
  // Rounding -0.04 to one digit must not leave a minus sign on the zero, and 2.5 with three digits
  // gets no padding zeros.
  for (const Case& c : {Case{330, 1, "330"}, Case{0.1, 1, "0.1"}, Case{-0.04, 1, "0"}, Case{2.5, 3, "2.5"},
                        Case{-12.25, 2, "-12.25"}}) {
    edit.SetFLOAT(c.value, c.digits);
    EXPECT_EQ(edit.text(), QString::fromLatin1(c.text)) << c.value;
    // A value set by code must not count as the user's edit.
    EXPECT_FALSE(edit.isModified());
  }
  double value = 0;
  edit.setText(QStringLiteral(" 1.5 "));
  EXPECT_TRUE(edit.GetFLOAT(&value));
  EXPECT_EQ(value, 1.5);
  // Blanks around a number are accepted, but a comma is no decimal point here.
  edit.setText(QStringLiteral("1,5"));
  EXPECT_FALSE(edit.GetFLOAT(&value));
  long long n = 0;
  edit.SetINT(-32768);
  EXPECT_TRUE(edit.GetINT(&n));
  EXPECT_EQ(n, -32768);
  edit.setText(QStringLiteral("12a"));
  EXPECT_FALSE(edit.GetINT(&n));
}

TEST(WuxComboBox, EntriesCarryNumbers) {
  TestApp();
  CWuxComboBox combo;
  EXPECT_EQ(combo.GetSelData(), -1);
  for (const int baud : {115200, 9600, 19200}) combo.AddItem(QString::number(baud), baud);
  EXPECT_EQ(combo.SelectByData(9600), 1);
  EXPECT_EQ(combo.GetSelData(), 9600);
  // A number without an entry leaves nothing selected, so GetSelData returns the fallback it is
  // passed, 0 here instead of the -1 seen at the start.
  EXPECT_EQ(combo.SelectByData(57600), -1);
  EXPECT_EQ(combo.GetSelData(0), 0);
}

namespace {

TEST(SysColors, ComeFromTheApplicationPalette) {
  TestApp();
  const QPalette palette = QGuiApplication::palette();
  EXPECT_EQ(GetSysColor(COLOR_INFOBK), palette.color(QPalette::Active, QPalette::ToolTipBase));
  EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT).rgb(), palette.color(QPalette::Disabled, QPalette::Text).rgb());
  EXPECT_EQ(GetSysColorArgb(COLOR_HIGHLIGHT), palette.color(QPalette::Active, QPalette::Highlight).rgb());
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT).alpha(), 255);
  EXPECT_EQ(GetSysColor(999), QColor(0, 0, 0));
}

}  // namespace
