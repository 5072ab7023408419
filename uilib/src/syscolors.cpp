/*
 * Answers system colour indices from the application's palette through a fixed table.
 */
#include "uilib/syscolors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

struct SysColorRow {
  int index;
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

// The group matters as well as the role: grey text is the text colour of the disabled group, the
// other rows use the active one.
constexpr SysColorRow kRows[] = {
    {COLOR_WINDOW, QPalette::Active, QPalette::Base},
    {COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text},
    {COLOR_APPWORKSPACE, QPalette::Active, QPalette::Dark},
    {COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight},
    {COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText},
    {COLOR_BTNFACE, QPalette::Active, QPalette::Button},
    {COLOR_BTNSHADOW, QPalette::Active, QPalette::Mid},
    {COLOR_GRAYTEXT, QPalette::Disabled, QPalette::Text},
    {COLOR_INFOTEXT, QPalette::Active, QPalette::ToolTipText},
    {COLOR_INFOBK, QPalette::Active, QPalette::ToolTipBase},
};

}  // namespace

// The palette is read at each call, so a changed palette shows at the next one. An index that is
// not in the table gives opaque black.
QColor GetSysColor(int index) {
  const QPalette palette = QGuiApplication::palette();
  for (const SysColorRow& row : kRows) {
    if (row.index != index) continue;
    QColor color = palette.color(row.group, row.role);
    // A palette colour may be translucent; forcing it opaque means GetSysColorArgb has FF in its
    // top byte.
    color.setAlpha(255);
    return color;
  }
  return QColor(0, 0, 0);
}

DWORD GetSysColorArgb(int index) { return static_cast<DWORD>(GetSysColor(index).rgba()); }
