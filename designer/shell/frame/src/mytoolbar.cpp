/*
 * Builds toolbars from tables that pair a command id with a picture's index in a strip of square
 * images. The buttons are not new actions: a lookup supplies the existing action for each id,
 * which then gets its icon and joins the bar. The four bars differ only in their ids, titles and
 * tables. A constructor leaves its bar empty, and LoadItems fills it.
 */
#include "shellframe/mytoolbar.h"

#include <QAction>
#include <QIcon>

#include "platform/strtable.h"
#include "shellframe/cmdids.h"

namespace {

// Gives a null pixmap when there is no such resource, which the callers test for or which counts
// as width 0.
QPixmap LoadStrip(UINT bitmapId) { return QPixmap(QStringLiteral(":/designer/strip%1.png").arg(bitmapId)); }

}  // namespace

CMyToolBar::CMyToolBar(UINT barId, UINT titleId, ActionLookup lookup, QWidget* parent)
    : QToolBar(LoadStr(titleId), parent), m_lookup(std::move(lookup)) {
  // The bar's id is its object name, by which Qt finds it again when a saved window state is
  // restored.
  setObjectName(QString::number(barId));
  setIconSize(QSize(kImageSize, kImageSize));
  setToolButtonStyle(Qt::ToolButtonIconOnly);
}

QPixmap CMyToolBar::StripImage(UINT bitmapId, int index) {
  const QPixmap strip = LoadStrip(bitmapId);
  // The picture must lie wholly inside the strip. If kImageSize were 16, a strip 64 wide would
  // hold indexes 0 to 3: index 3 ends at 64 and passes, index 4 would end at 80 and gives a null
  // pixmap.
  if (strip.isNull() || index < 0 || (index + 1) * kImageSize > strip.width()) return {};
  return strip.copy(index * kImageSize, 0, kImageSize, kImageSize);
}

// Rounds down, so a partial picture at the end is not counted.
int CMyToolBar::StripImageCount(UINT bitmapId) { return LoadStrip(bitmapId).width() / kImageSize; }

bool CMyToolBar::LoadItems(UINT bitmapId, std::span<const CToolBarItem> items) {
  const QPixmap strip = LoadStrip(bitmapId);
  if (strip.isNull()) return false;
  for (const CToolBarItem& item : items) {
    if (item.id == 0) {
      addSeparator();
      continue;
    }
    QAction* action = m_lookup ? m_lookup(item.id) : nullptr;
    // Stops at the first item without an action or picture. The items before it stay on the bar,
    // so false means a partly filled bar, not an empty one.
    if (!action || item.image < 0 || (item.image + 1) * kImageSize > strip.width()) return false;
    // The icon is set on the shared action, so it shows wherever else that action is used, such as
    // in a menu.
    action->setIcon(QIcon(strip.copy(item.image * kImageSize, 0, kImageSize, kImageSize)));
    addAction(action);
  }
  return true;
}

std::vector<UINT> CMyToolBar::GetButtonIds() const {
  std::vector<UINT> ids;
  // Separators are reported as 0, as in the item tables. The other ids come from the action's
  // data, which the frame sets when it creates its commands.
  for (QAction* action : actions()) ids.push_back(action->isSeparator() ? 0 : action->data().toUInt());
  return ids;
}

namespace {

// Id 0 with image -1 is a separator, and its image is never read. The other numbers are positions
// in the strip, so inserting a picture shifts every later index.
constexpr CToolBarItem kStdItems[] = {
    {ID_NEW_PROJECT, 0},
    {ID_OPEN_PROJECT, 1},
    {ID_SAVE_PROJECT, 2},
    {ID_CLOSE_PROJECT, 3},
    {0, -1},
    {ID_EDIT_UNDO, 4},
    {ID_EDIT_REDO, 5},
    {0, -1},
    {57632, 6},
    {57635, 7},
    {57634, 8},
    {57637, 9},
    {0, -1},
    {10102, 10},
    {20150, 11},
    {0, -1},
    {ID_COMPILE, 12},
    {ID_SIMULATE, 13},
    {ID_UPLOAD, 14},
    {0, -1},
    {ID_PROJECT_PROPS, 15},
    {ID_DEVICE_PARAMS, 16},
};
// Uses the drawing ids of the menu table. Picture 1 of the strip is not used, so the indexes run
// 0, 2, 3 and so on up to 33.
constexpr CToolBarItem kObjsItems[] = {
    {10203, 0},  {0, -1},     {10204, 2},  {10205, 3},  {10206, 4},  {10207, 5},  {10208, 6},  {10209, 7},  {10210, 8},
    {0, -1},     {10211, 9},  {10212, 10}, {10229, 11}, {0, -1},     {10213, 12}, {10214, 13}, {20232, 14}, {0, -1},
    {10215, 15}, {10216, 16}, {10217, 17}, {10218, 18}, {10220, 19}, {10219, 20}, {20148, 21}, {10225, 22}, {0, -1},
    {10226, 23}, {10227, 24}, {0, -1},     {10221, 25}, {10231, 26}, {0, -1},     {10223, 27}, {20144, 28}, {0, -1},
    {10222, 29}, {10224, 30}, {10228, 31}, {10230, 32}, {20146, 33},
};
// Pictures 0 to 17 are used in order, without gaps.
constexpr CToolBarItem kLayoutItems[] = {
    {10300, 0},  {10301, 1}, {10302, 2},  {10303, 3},  {0, -1},     {10304, 4},  {10305, 5},  {10306, 6},
    {10307, 7},  {10308, 8}, {10309, 9},  {10310, 10}, {10311, 11}, {0, -1},     {10312, 12}, {10313, 13},
    {10314, 14}, {0, -1},    {10315, 15}, {0, -1},     {10201, 16}, {10202, 17},
};
constexpr CToolBarItem kToolsItems[] = {
    {ID_VERSION_QUERY, 0}, {0, -1}, {ID_MASS_PRODUCTION, 1}, {0, -1}, {ID_SERIAL_ASSISTANT, 2},
};

}  // namespace

// The second number of each bar is the string id of its title, loaded by the base class.
CBarStd::CBarStd(ActionLookup lookup, QWidget* parent) : CMyToolBar(ID_BAR_STD, 1020, std::move(lookup), parent) {}
std::span<const CToolBarItem> CBarStd::Items() { return kStdItems; }
CBarObjs::CBarObjs(ActionLookup lookup, QWidget* parent) : CMyToolBar(ID_BAR_OBJS, 1021, std::move(lookup), parent) {}
std::span<const CToolBarItem> CBarObjs::Items() { return kObjsItems; }
CBarLayout::CBarLayout(ActionLookup lookup, QWidget* parent)
    : CMyToolBar(ID_BAR_LAYOUT, 1022, std::move(lookup), parent) {}
std::span<const CToolBarItem> CBarLayout::Items() { return kLayoutItems; }
CBarTools::CBarTools(ActionLookup lookup, QWidget* parent)
    : CMyToolBar(ID_BAR_TOOLS, 1023, std::move(lookup), parent) {}
std::span<const CToolBarItem> CBarTools::Items() { return kToolsItems; }
