#include <gtest/gtest.h>

#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <thread>
#include <vector>

#include "grab.h"
#include "testapp.h"
#include "uilib/mylogwnd.h"

namespace {

// A log that draws two-letter tags by kind, as the simulator's does, and records
// double-clicked lines.
class TaggedLog : public CMyLogWnd {
 public:
  TaggedLog() { SetUserAreaWidth(std::max(4 * GetSizeUnit(), 20)); }
  std::vector<int> clicked;

 protected:
  void DrawUserArea(QPainter& painter, const QRect& area, int line) override {
    const int kind = GetLineKind(line);
    if (kind < 4) return;
    painter.fillRect(area, kind == 4 ? QColor(0, 0, 255) : QColor(0, 192, 0));
    painter.setPen(Qt::white);
    painter.drawText(area.adjusted(kLeftMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     kind == 4 ? QStringLiteral("Tx") : QStringLiteral("Rx"));
  }
  void OnDblClkLine(int line) override { clicked.push_back(line); }
};

}  // namespace

TEST(LogWnd, TextsCarryTheirOwnLineEnds) {
  TestApp();
  CWuxLogWnd log;
  log.AppendText(QStringLiteral("编译任务正在初始化......\n"));
  log.AppendText(QStringLiteral("[x] one"), 1);
  log.AppendText(QStringLiteral(" more\r\ntwo\rthree\r\n"), 2);
  ASSERT_EQ(log.GetLineCount(), 4);
  EXPECT_EQ(log.GetLineText(0), QStringLiteral("编译任务正在初始化......"));
  EXPECT_EQ(log.GetLineText(1), QStringLiteral("[x] one more"));
  EXPECT_EQ(log.GetLineKind(1), 1);  // the kind of the text that began the line
  EXPECT_EQ(log.GetLineText(2), QStringLiteral("two"));
  EXPECT_EQ(log.GetLineKind(2), 2);
  EXPECT_EQ(log.GetLineText(3), QStringLiteral("three"));
  EXPECT_FALSE(log.IsValidLine(4));
  EXPECT_EQ(log.GetLineKind(4), -1);
  EXPECT_EQ(log.GetLineText(-1), QString());
}

TEST(LogWnd, ALineEndSplitOverTwoTextsEndsOneLine) {
  TestApp();
  CWuxLogWnd log;
  log.AppendText(QStringLiteral("[i] mess"));
  log.AppendText(QStringLiteral("age 1\r"));
  log.AppendText(QStringLiteral("\n[i] message 2\r"));
  log.AppendText(QStringLiteral("\n"));
  log.AppendText(QStringLiteral("\n"));  // a line end of its own: an empty line
  EXPECT_EQ(log.GetLineCount(), 3);
  EXPECT_EQ(log.GetLineText(0), QStringLiteral("[i] message 1"));
  EXPECT_EQ(log.GetLineText(1), QStringLiteral("[i] message 2"));
  EXPECT_EQ(log.GetLineText(2), QString());
}

TEST(LogWnd, BytesMakeALineOfTheirOwn) {
  TestApp();
  CWuxLogWnd log;
  log.AppendText(QStringLiteral("open"));
  const BYTE frame[] = {0xA5, 0x5A, 0x00, 0x03, 0x82, 0xFF, 0x00};
  log.AppendBytes(4, frame, 7);
  log.AppendText(QStringLiteral("after"));
  ASSERT_EQ(log.GetLineCount(), 3);
  EXPECT_EQ(log.GetLineText(1), QStringLiteral("A5 5A 00 03 82 FF 00"));
  EXPECT_EQ(log.GetLineKind(1), 4);
  EXPECT_EQ(log.GetLineText(2), QStringLiteral("after"));
  log.SetCurLine(1);
  log.ClearAll();
  EXPECT_EQ(log.GetLineCount(), 0);
  EXPECT_EQ(log.GetCurLine(), -1);
}

TEST(LogWnd, AppendsFromAnotherThreadArriveInOrder) {
  TestApp();
  CMyLogWnd log;
  log.PostText(0, QStringLiteral("first\n"));  // own thread: at once
  EXPECT_EQ(log.GetLineCount(), 1);
  std::thread writer([&log] {
    for (int i = 0; i < 300; ++i) log.PostText(0, QStringLiteral("line %1\n").arg(i));
    const BYTE b[] = {1, 2};
    log.PostBytes(5, b, 2);
  });
  writer.join();
  EXPECT_EQ(log.GetLineCount(), 1);  // queued until the window's thread runs them
  QCoreApplication::processEvents();
  ASSERT_EQ(log.GetLineCount(), 302);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(log.GetLineText(i + 1), QStringLiteral("line %1").arg(i));
  EXPECT_EQ(log.GetLineText(301), QStringLiteral("01 02"));
}

TEST(LogWnd, AppendsQueuedForAGoneWindowAreDropped) {
  TestApp();
  auto log = std::make_unique<CMyLogWnd>();
  std::thread writer([&log] { log->PostText(0, QStringLiteral("late\n")); });
  writer.join();
  log.reset();
  QCoreApplication::processEvents();  // nothing left to run on
}

TEST(LogWnd, DoubleClickMakesTheLineCurrentFirst) {
  TestApp();
  TaggedLog log;
  log.resize(300, 200);
  log.show();
  for (int i = 0; i < 3; ++i) log.AppendText(QStringLiteral("line %1\n").arg(i));
  const int h = log.GetLineHeight();
  QTest::mouseDClick(log.viewport(), Qt::LeftButton, {}, QPoint(40, h + h / 2));
  EXPECT_EQ(log.GetCurLine(), 1);
  EXPECT_EQ(log.clicked, std::vector<int>{1});
  QTest::mouseDClick(log.viewport(), Qt::LeftButton, {}, QPoint(40, 10 * h));  // below the lines
  EXPECT_EQ(log.clicked, std::vector<int>{1});
}

TEST(LogWnd, FollowsTheNewestLine) {
  TestApp();
  CWuxLogWnd log;
  log.resize(300, 100);
  log.show();
  for (int i = 0; i < 50; ++i) log.AppendText(QStringLiteral("line %1\n").arg(i));
  EXPECT_GT(log.verticalScrollBar()->value(), 0);
  EXPECT_EQ(log.verticalScrollBar()->value(), log.verticalScrollBar()->maximum());
}

TEST(LogWnd, KeepsFollowingTheNewestLineWhenResized) {
  TestApp();
  CWuxLogWnd log;
  log.resize(300, 200);
  log.show();
  for (int i = 0; i < 50; ++i) log.AppendText(QStringLiteral("line %1\n").arg(i));
  log.resize(300, 100);  // a smaller window has a longer way to the tail
  QScrollBar* bar = log.verticalScrollBar();
  EXPECT_EQ(bar->value(), bar->maximum());
  log.AppendText(QStringLiteral("line 50\n"));
  EXPECT_EQ(bar->value(), bar->maximum());
}

// Lines "line <i>" of kind i % 8, from `from` on.
void AppendNumbered(CWuxLogWnd& log, int from, int count) {
  for (int i = from; i < from + count; ++i) log.AppendText(QStringLiteral("line %1\n").arg(i), i % 8);
}

TEST(LogWndBound, TheOldestLinesGoAndIndicesFollowTheirLines) {
  TestApp();
  CWuxLogWnd log;
  constexpr int kMax = CWuxLogWnd::kMaxLines;
  AppendNumbered(log, 0, kMax);
  ASSERT_EQ(log.GetLineCount(), kMax);
  EXPECT_EQ(log.GetLineText(0), QStringLiteral("line 0"));
  log.SetCurLine(20);
  AppendNumbered(log, kMax, 3);
  ASSERT_EQ(log.GetLineCount(), kMax);
  EXPECT_EQ(log.GetLineText(0), QStringLiteral("line 3"));
  EXPECT_EQ(log.GetLineText(kMax - 1), QStringLiteral("line %1").arg(kMax + 2));
  for (int line = 0; line < kMax; ++line) ASSERT_EQ(log.GetLineKind(line), (line + 3) % 8) << line;
  EXPECT_EQ(log.GetCurLine(), 17);
  EXPECT_EQ(log.GetLineText(log.GetCurLine()), QStringLiteral("line 20"));
  // A text of several lines drops as many.
  log.AppendText(QStringLiteral("a\nb\nc\nd\ne\nf\ng\nh\n"), 1);
  EXPECT_EQ(log.GetCurLine(), 9);
  EXPECT_EQ(log.GetLineText(0), QStringLiteral("line 11"));
  AppendNumbered(log, kMax + 3, 100);  // the current line goes
  EXPECT_EQ(log.GetCurLine(), -1);
  EXPECT_EQ(log.GetLineCount(), kMax);
}

TEST(LogWndBound, AViewAwayFromTheTailKeepsItsLines) {
  TestApp();
  CWuxLogWnd log;
  log.resize(300, 100);
  log.show();
  AppendNumbered(log, 0, CWuxLogWnd::kMaxLines);
  QScrollBar* bar = log.verticalScrollBar();
  ASSERT_EQ(bar->value(), bar->maximum());
  bar->setValue(100);  // the user scrolled up
  AppendNumbered(log, CWuxLogWnd::kMaxLines, 40);
  EXPECT_EQ(bar->value(), 60);
  EXPECT_EQ(log.GetLineText(bar->value()), QStringLiteral("line 100"));
  bar->setValue(bar->maximum());  // back at the tail: follows it again
  AppendNumbered(log, CWuxLogWnd::kMaxLines + 40, 5);
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(LogWndBound, LongLinesAreBoundedByTheirCharacters) {
  TestApp();
  CWuxLogWnd log;
  // Discarded runs of a full receive buffer: far fewer such lines are kept.
  std::vector<BYTE> run(8192);
  for (size_t i = 0; i < run.size(); ++i) run[i] = static_cast<BYTE>(i);
  const qsizetype lineSize = 3 * static_cast<qsizetype>(run.size()) - 1;
  const int fit = static_cast<int>(CWuxLogWnd::kMaxChars / lineSize);
  for (int i = 0; i < fit + 10; ++i) {
    run[0] = static_cast<BYTE>(i);
    log.AppendBytes(6, run.data(), static_cast<int>(run.size()));
  }
  ASSERT_EQ(log.GetLineCount(), fit);
  EXPECT_EQ(log.GetLineText(0).size(), lineSize);  // lines of bytes stay whole
  EXPECT_EQ(log.GetLineText(0).left(3), QStringLiteral("0A "));
  EXPECT_EQ(log.GetLineKind(fit - 1), 6);
}

TEST(LogWndBound, TextsWithoutLineEndsGoOnInNewLines) {
  TestApp();
  CWuxLogWnd log;
  const qsizetype max = CWuxLogWnd::kMaxLineLength;
  // A warning that a peer can bring about again and again, logged without a line end.
  const QString warning = QStringLiteral("重启命令不被支持");
  const int times = static_cast<int>(2 * max / warning.size()) + 1;
  for (int i = 0; i < times; ++i) log.AppendText(warning, 2);
  ASSERT_EQ(log.GetLineCount(), 3);
  EXPECT_EQ(log.GetLineText(0).size(), max);
  EXPECT_EQ(log.GetLineText(1).size(), max);
  EXPECT_EQ(log.GetLineText(2).size(), times * warning.size() - 2 * max);
  EXPECT_EQ(log.GetLineText(0) + log.GetLineText(1) + log.GetLineText(2), warning.repeated(times));
  for (int line = 0; line < 3; ++line) EXPECT_EQ(log.GetLineKind(line), 2);
  // A line that is just full ends at its line end, with no empty line after it.
  log.ClearAll();
  log.AppendText(QString(max, QLatin1Char('x')), 1);
  log.AppendText(QStringLiteral("\r\n"), 1);
  log.AppendText(QString(max + 1, QLatin1Char('y')) + QStringLiteral("\n"), 3);
  ASSERT_EQ(log.GetLineCount(), 3);
  EXPECT_EQ(log.GetLineText(0), QString(max, QLatin1Char('x')));
  EXPECT_EQ(log.GetLineText(1), QString(max, QLatin1Char('y')));
  EXPECT_EQ(log.GetLineText(2), QStringLiteral("y"));
  EXPECT_EQ(log.GetLineKind(2), 3);
}

// Past the bound the window still shows the newest lines at its bottom, each
// with its own tag, and the current line where it moved to.
TEST(LogWndBound, Grab) {
  TestApp();
  TaggedLog log;
  log.resize(420, 160);
  log.show();
  QApplication::processEvents();
  constexpr int kMax = CWuxLogWnd::kMaxLines, kExtra = 7;
  const BYTE frame[] = {0xA5, 0x5A, 0x00, 0x03, 0x82, 0xFF, 0x00};
  for (int i = 0; i < kMax + kExtra; ++i) {
    if (i == kMax + 2) log.SetCurLine(log.GetLineCount() - 1);
    log.AppendBytes(4 + i % 2, frame, static_cast<int>(sizeof frame));  // Tx and Rx in turn
  }
  const int current = log.GetCurLine();
  ASSERT_EQ(current, kMax - 6);
  const QImage picture = GrabPicture(log, QStringLiteral("uilib_logwnd_bound"));
  ASSERT_FALSE(picture.isNull());
  const int h = log.GetLineHeight();
  const QRect view = log.viewport()->geometry();
  const int first = log.verticalScrollBar()->value();
  ASSERT_EQ(first, kMax - view.height() / h);  // the last line at the bottom
  for (int line = first; line < kMax; ++line) {
    const int y = view.top() + (line - first) * h + 1;
    const bool rx = (line + kExtra) % 2 == 1;  // the line of append number line + kExtra
    EXPECT_EQ(picture.pixelColor(view.left() + 1, y), rx ? QColor(0, 192, 0) : QColor(0, 0, 255)) << line;
    EXPECT_EQ(picture.pixelColor(view.right() - 1, y),
              log.palette().color(line == current ? QPalette::Highlight : QPalette::Base))
        << line;
  }
}

TEST(LogWnd, Grab) {
  TestApp();
  TaggedLog log;
  log.resize(420, 160);
  log.AppendText(QStringLiteral("串口已打开：/dev/ttyUSB0\n"));
  const BYTE tx[] = {0xA5, 0x5A, 0x00, 0x03, 0x82, 0xFF, 0x00};
  const BYTE rx[] = {0xA5, 0x5A, 0x00, 0x0A, 0x82, 0xFF, 0x00, 0x31, 0x32, 0x00};
  log.AppendBytes(4, tx, 7);
  log.AppendBytes(5, rx, 10);
  log.AppendText(QStringLiteral("编译任务已经结束。\n"));
  log.SetCurLine(2);
  const QImage shot = GrabPicture(log, QStringLiteral("uilib_logwnd"));
  ASSERT_FALSE(shot.isNull());
  // The four lines' texts in their rows and none below, the tags in their
  // kinds' colours, the current line highlighted.
  const QRect view = GrabArea(log, *log.viewport());
  const int h = log.GetLineHeight(), user = log.GetUserAreaWidth();
  for (int line = 0; line < 5; ++line)
    EXPECT_EQ(Strokes(shot, {view.left() + user, view.top() + line * h, view.width() - user, h}) > 50, line < 4)
        << line;
  EXPECT_EQ(shot.pixel(view.left() + 2, view.top() + h + 2), qRgb(0, 0, 255));
  EXPECT_EQ(shot.pixel(view.left() + 2, view.top() + 2 * h + 2), qRgb(0, 192, 0));
  EXPECT_EQ(shot.pixel(view.right() - 2, view.top() + 2 * h + 2), log.palette().color(QPalette::Highlight).rgb());
}
