/*
 * Draws a property combo box and its drop-down list by hand, with an integer value as the data of
 * each item. The Fill methods load fixed tables of string ids and values, and the selection is
 * read and set through those values. The box, the list and the size hint all take their texts from
 * ShownText, which returns the stored item text or, after SetOwnerDraw, what GetItemText makes of
 * the value. Derived controls can therefore add blank items and work out the names when they are
 * shown.
 */
#include "document/propctrlcbx.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "shellbase/designerstrings.h"
#include "uilib/syscolors.h"

namespace {

constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

// A dotted frame just inside the rectangle, in the colour of the text over it.
void DrawFocusFrame(QPainter& painter, const QRect& rect, const QColor& color) {
  painter.save();
  painter.setPen(QPen(color, 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  // With a one-pixel pen, drawRect covers one pixel more than the rectangle's width and height.
  // Without the -1 the right and bottom edges would fall outside.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

// Draws the items of the drop-down list in the combo's colours and texts.
class CItemDelegate : public QStyledItemDelegate {
 public:
  // The combo is also the QObject parent and deletes the delegate, so m_combo stays valid for as
  // long as the delegate is in use.
  explicit CItemDelegate(CPropCtrlCbx* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QColor back = GetSysColor(COLOR_WINDOW);
    QColor fore = GetSysColor(COLOR_WINDOWTEXT);
    // Disabled is tested before selected, so a greyed item is not highlighted.
    if (!(option.state & QStyle::State_Enabled)) {
      back = GetSysColor(COLOR_BTNFACE);
      fore = GetSysColor(COLOR_GRAYTEXT);
    } else if (option.state & QStyle::State_Selected) {
      back = GetSysColor(COLOR_HIGHLIGHT);
      fore = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    painter->fillRect(option.rect, back);
    painter->setPen(fore);
    painter->setFont(m_combo->font());
    const QRect text =
        option.rect.adjusted(CPropCtrlCbx::kPadX, CPropCtrlCbx::kPadY, -CPropCtrlCbx::kPadX, -CPropCtrlCbx::kPadY);
    painter->drawText(text, kTextFlags, m_combo->ShownText(index.row()));
    if (option.state & QStyle::State_HasFocus) DrawFocusFrame(*painter, option.rect, fore);
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {m_combo->width() + 2 * CPropCtrlCbx::kPadX, m_combo->ItemHeight()};
  }

 private:
  CPropCtrlCbx* m_combo;
};

// The drop button's triangle: m wide, rows one pixel high losing a pixel at each
// end per row.
void DrawTriangle(QPainter& painter, const QRect& button, const QColor& color) {
  // With a 17 by 20 button, m is min(11, 13) = 11. The height is taken as floor(7.04) = 7, so the
  // top offset is (20 - 7) / 2 = 6 and the left offset is 3. The rows are 11, 9, 7, 5, 3 and 1
  // pixels wide.
  const int m = std::min(button.width() * 2 / 3, button.height() * 2 / 3);
  const int top = button.top() + (button.height() - static_cast<int>(std::floor(0.64 * m))) / 2;
  const int left = button.left() + (button.width() - m) / 2;
  for (int row = 0; 2 * row < m; ++row) painter.fillRect(left + row, top + row, m - 2 * row, 1, color);
}

}  // namespace

CPropCtrlCbx::CPropCtrlCbx(QWidget* parent) : CWuxComboBox(parent) { setItemDelegate(new CItemDelegate(this)); }

// With nothing selected the result is FALSE and *out keeps its value. A null out merely tests for
// a selection.
BOOL CPropCtrlCbx::GetCurSelData(LONG_PTR* out) const {
  if (currentIndex() < 0) return FALSE;
  if (out) *out = static_cast<LONG_PTR>(currentData().toLongLong());
  return TRUE;
}

void CPropCtrlCbx::SelectByData(LONG_PTR value) { CWuxComboBox::SelectByData(value); }

BOOL CPropCtrlCbx::GetCurSelBool(BOOL* out) const {
  LONG_PTR data = 0;
  if (!GetCurSelData(&data)) return FALSE;
  if (out) *out = data ? TRUE : FALSE;
  return TRUE;
}

void CPropCtrlCbx::SelectBool(BOOL value) { SelectByData(value ? 1 : 0); }

void CPropCtrlCbx::FillYesNo() {
  clear();
  static constexpr Row rows[] = {{kStrChoiceYes, 1}, {kStrChoiceNo, 0}};
  FillFromTable(rows, 2);
}

void CPropCtrlCbx::FillOrientation() {
  clear();
  static constexpr Row rows[] = {{kStrHorizontal, 1}, {kStrVertical, 0}};
  FillFromTable(rows, 2);
}

void CPropCtrlCbx::FillBackgroundModes() {
  static constexpr Row rows[] = {{kStrBkTransparent, 0}, {kStrBkColor, 1}, {kStrBkImage, 2}};
  FillFromTable(rows, 3);
}

void CPropCtrlCbx::FillFromTable(const Row* rows, int count) {
  for (int i = 0; rows && i < count; ++i) AddItem(LoadStr(rows[i].stringId), rows[i].value);
}

QString CPropCtrlCbx::GetItemText(int, LONG_PTR) const { return QString(); }

QString CPropCtrlCbx::ShownText(int index) const {
  if (index < 0 || index >= count()) return QString();
  if (!m_bOwnerDraw) return itemText(index);
  // Only a computed text is cut, to 255 characters; a stored one is returned whole.
  return GetItemText(index, static_cast<LONG_PTR>(itemData(index).toLongLong())).left(255);
}

int CPropCtrlCbx::ItemHeight() const { return fontMetrics().height() + 2 * kPadY; }

QStringList CPropCtrlCbx::ShownTexts() const {
  QStringList texts;
  for (int i = 0; i < count(); ++i) texts << ShownText(i);
  return texts;
}

QSize CPropCtrlCbx::sizeHint() const {
  int text = 0;
  for (const QString& shown : ShownTexts()) text = std::max(text, fontMetrics().horizontalAdvance(shown));
  // As paintEvent lays the box out.
  const int button = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int width = std::max(CWuxComboBox::sizeHint().width(), text + 2 * kPadX + button + 2 * kStaticBorderSize);
  // paintEvent takes both borders and 2 * kPadY off this height, which leaves the text the font
  // height plus two pixels.
  return {width, ItemHeight() + 2 * kStaticBorderSize + 2};
}

QSize CPropCtrlCbx::minimumSizeHint() const { return {CWuxComboBox::minimumSizeHint().width(), sizeHint().height()}; }

void CPropCtrlCbx::SetOwnerDraw() { m_bOwnerDraw = TRUE; }

void CPropCtrlCbx::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect frame = rect();
  painter.fillRect(frame, GetStaticBorderColor());
  const QRect client = frame.adjusted(kStaticBorderSize, kStaticBorderSize, -kStaticBorderSize, -kStaticBorderSize);
  const bool enabled = isEnabled();
  const QColor back = GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  const QColor fore = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  painter.fillRect(client, back);
  const int buttonWidth = std::min(style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), client.width());
  // QRect::right() is left + width - 1, so the +1 makes the button end on the client's last
  // column: with right() at 99 and a width of 17 it covers columns 83 to 99.
  const QRect button(client.right() - buttonWidth + 1, client.top(), buttonWidth, client.height());
  const QRect text(client.left() + kPadX, client.top() + kPadY, client.width() - buttonWidth - 2 * kPadX,
                   client.height() - 2 * kPadY);
  painter.setPen(fore);
  painter.setFont(font());
  painter.drawText(text, kTextFlags, ShownText(currentIndex()));
  DrawTriangle(painter, button, fore);
  // While the list is open its delegate frames the focused item, so the box itself goes without a
  // frame.
  if (enabled && hasFocus() && !view()->isVisible()) DrawFocusFrame(painter, client, fore);
}
