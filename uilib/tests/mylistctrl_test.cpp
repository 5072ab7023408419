/*
 * Drives row dragging with synthetic mouse and key events and checks the insert mark, the reported
 * move, scrolling and drawing. The list under test records moves without changing its model, so
 * row numbers and positions stay valid after a drop. A drag is a press on one row, a move to the
 * target and a release; the mark has to be read before the release, which clears it.
 */
#include "uilib/mylistctrl.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTest>
#include <array>
#include <utility>
#include <vector>

#include "grab.h"
#include "testapp.h"

namespace {

// Shows numbered rows in two columns and records each move asked of it. The constructor shows the
// list and runs the event loop, so that layout is done before a test asks for row rectangles, and
// takes the focus that the key and focus tests rely on.
class RecordingList : public CMyListCtrl {
 public:
  explicit RecordingList(int rows) {
    for (int i = 0; i < rows; ++i) {
      m_model.appendRow({new QStandardItem(QString::number(i)), new QStandardItem(QStringLiteral("页面%1").arg(i))});
    }
    m_model.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("名称")});
    setModel(&m_model);
    const std::array<Column, 2> columns{{{40, {}}, {-1, {}}}};
    SetHeader(columns);
    resize(240, 200);
    show();
    setFocus();
    QApplication::processEvents();
  }
  void MoveItem(int from, int to) override { moves.emplace_back(from, to); }

  // Gives a point in viewport coordinates at the row's middle, shifted down by dy; a negative dy
  // picks the upper half.
  QPoint RowPoint(int row, int dy = 0) const {
    const QRect r = visualRect(model()->index(row, 0));
    return QPoint(20, r.top() + r.height() / 2 + dy);
  }
  // Presses on one row and moves past the drag distance towards `to`.
  void StartDrag(int row, QPoint to) {
    QTest::mousePress(viewport(), Qt::LeftButton, {}, RowPoint(row));
    QTest::mouseMove(viewport(), to);
  }

  std::vector<std::pair<int, int>> moves;

 private:
  // setModel() takes no ownership, so the list holds the model itself.
  QStandardItemModel m_model;
};

}  // namespace

TEST(MyListCtrl, DropOnTheRowBelowChangesNothing) {
  TestApp();
  RecordingList list(5);
  // The upper half of row 2 means "before row 2", which is where row 1 already stands.
  list.StartDrag(1, list.RowPoint(2, -2));
  EXPECT_TRUE(list.IsDragging());
  EXPECT_EQ(list.GetInsertMark(), 2);
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, list.RowPoint(2, -2));
  EXPECT_TRUE(list.moves.empty());
  EXPECT_FALSE(list.IsDragging());
  EXPECT_EQ(list.GetInsertMark(), -1);
}

TEST(MyListCtrl, DropsMoveBeforeTheMarkedRowOrToTheEnd) {
  TestApp();
  struct Case {
    int from;
    int row;
    int dy;  // from the row's middle
    std::pair<int, int> move;
  };
  // The second number of a move is the row to insert before, counted while the dragged row is
  // still in place: {0, 2} puts row 0 between rows 1 and 2. With five rows, 5 means the end.
  const Case cases[] = {
      {1, 4, 4, {1, 5}},   // lower half of the last row: the end
      {1, 4, -4, {1, 4}},  // upper half of the last row: before it
      {3, 0, 0, {3, 0}},
      {0, 2, 0, {0, 2}},
  };
  for (const Case& c : cases) {
    RecordingList list(5);
    list.StartDrag(c.from, list.RowPoint(c.row, c.dy));
    bool after = false;
    // For the end the mark stays on the last row, 4, and after tells it apart from a drop before
    // that row.
    EXPECT_EQ(list.GetInsertMark(&after), c.row);
    EXPECT_EQ(after, c.move.second == 5);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, list.RowPoint(c.row, c.dy));
    ASSERT_EQ(list.moves.size(), 1u) << c.from << "->" << c.row;
    EXPECT_EQ(list.moves[0], c.move);
  }
}

TEST(MyListCtrl, OneRowNeverDrags) {
  TestApp();
  RecordingList list(1);
  list.StartDrag(0, list.RowPoint(0, 6));
  EXPECT_FALSE(list.IsDragging());
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, list.RowPoint(0, 6));
  EXPECT_TRUE(list.moves.empty());
}

TEST(MyListCtrl, EscOrFocusLossEndsTheDragWithoutMoving) {
  TestApp();
  RecordingList list(5);
  list.StartDrag(0, list.RowPoint(3));
  ASSERT_EQ(list.GetInsertMark(), 3);
  QTest::keyClick(&list, Qt::Key_Escape);
  EXPECT_FALSE(list.IsDragging());
  EXPECT_EQ(list.GetInsertMark(), -1);
  // The button is still down when Esc ends the drag, so its later release must not count as a
  // drop.
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, list.RowPoint(3));
  EXPECT_TRUE(list.moves.empty());

  list.StartDrag(0, list.RowPoint(3));
  ASSERT_TRUE(list.IsDragging());
  // Hiding the list takes its keyboard focus away, which is the focus loss under test.
  list.hide();
  EXPECT_FALSE(list.IsDragging());
  EXPECT_EQ(list.GetInsertMark(), -1);
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, list.RowPoint(3));
  EXPECT_TRUE(list.moves.empty());
}

TEST(MyListCtrl, MovingBelowTheListScrollsIt) {
  TestApp();
  RecordingList list(5);
  const int rowHeight = list.visualRect(list.model()->index(0, 0)).height();
  // With two of five rows in view there are three steps to scroll, enough for the top index to
  // reach 2.
  list.resize(240, list.header()->height() + 2 * rowHeight + 6);  // two rows fit
  QApplication::processEvents();
  ASSERT_EQ(list.GetTopIndex(), 0);
  list.StartDrag(0, list.RowPoint(1));
  const QPoint below(20, list.viewport()->height() + 5);
  QTest::mouseMove(list.viewport(), below);
  EXPECT_EQ(list.GetTopIndex(), 1);
  // Each move outside the viewport scrolls by one row; the point shifts by a pixel to make this a
  // new move.
  QTest::mouseMove(list.viewport(), below + QPoint(0, 1));
  EXPECT_EQ(list.GetTopIndex(), 2);
  QTest::mouseMove(list.viewport(), QPoint(20, -5));  // above: back up
  EXPECT_EQ(list.GetTopIndex(), 1);
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, QPoint(20, -5));
}

TEST(MyListCtrl, Grab) {
  TestApp();
  RecordingList list(5);
  list.SelectItem(1);
  list.StartDrag(1, list.RowPoint(3, -3));
  // The picture is taken in mid-drag, since the release would remove the mark.
  const QImage shot = GrabPicture(list, QStringLiteral("uilib_mylistctrl_drag"));
  ASSERT_FALSE(shot.isNull());
  // Every row's cells show their texts, the selected row highlighted; the mark,
  // a pattern in the text's colour, runs across the top of the row it stands on.
  const QPoint view = GrabArea(list, *list.viewport()).topLeft();
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 2; ++column)
      EXPECT_GT(Strokes(shot, list.visualRect(list.model()->index(row, column)).translated(view)), 20)
          << row << " " << column;
  // visualRect() is relative to the viewport, so it is shifted by the viewport's place in the
  // picture before pixels are read.
  const QRect selected = list.visualRect(list.model()->index(1, 1)).translated(view);
  const QColor ground = shot.pixel(selected.right() - 2, selected.center().y());
  const QColor highlight = list.palette().color(QPalette::Highlight);  // shaded by the style by a step
  EXPECT_LE(std::abs(ground.red() - highlight.red()) + std::abs(ground.green() - highlight.green()) +
                std::abs(ground.blue() - highlight.blue()),
            4)
      << ground.name().toStdString();
  const QRect markRow = list.visualRect(list.model()->index(3, 0)).translated(view);
  int marked = 0;
  for (int y = markRow.top(); y < markRow.top() + 3; ++y)
    for (int x = view.x(); x < view.x() + list.viewport()->width(); ++x)
      marked += shot.pixel(x, y) == list.palette().color(QPalette::Text).rgb();
  // For a viewport W pixels wide the three rows hold 3W pixels. A half-filled pattern colours
  // about 1.5W of them, well above the W asked for.
  EXPECT_GT(marked, list.viewport()->width());  // half the mark's three rows of pixels
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, list.RowPoint(3, -3));
}
