// The frame's toolbars: each fills itself from an item table and a picture
// strip (24 x 24 pictures side by side). The buttons are the frame's command
// actions, so the router enables them; each button's picture also becomes its
// command's picture beside the menu item.
#pragma once

#include <QPixmap>
#include <QToolBar>
#include <functional>
#include <span>

#include "platform/wintypes.h"

class QAction;

struct CToolBarItem {
  UINT id;    // 0: a separator
  int image;  // index into the strip; -1 for a separator
};

class CMyToolBar : public QToolBar {
 public:
  // The frame's action of a command id (null when it has none).
  using ActionLookup = std::function<QAction*(UINT id)>;

  CMyToolBar(UINT barId, UINT titleId, ActionLookup lookup, QWidget* parent = nullptr);

  // Fills the bar from `items` with the pictures of strip `bitmapId`; false when
  // the strip is missing or an item names a picture or action it lacks.
  bool LoadItems(UINT bitmapId, std::span<const CToolBarItem> items);
  // The bar's buttons in order (0 for a separator).
  std::vector<UINT> GetButtonIds() const;

  // Picture `index` of strip `bitmapId` (null when either is missing).
  static QPixmap StripImage(UINT bitmapId, int index);
  static int StripImageCount(UINT bitmapId);
  static constexpr int kImageSize = 24;

 private:
  ActionLookup m_lookup;
};

// The standard toolbar (1003, strip 200), the widget toolbar (1004, 201), the
// layout toolbar (1005, 202) and the tools toolbar (1006, 203).
class CBarStd : public CMyToolBar {
 public:
  explicit CBarStd(ActionLookup lookup, QWidget* parent = nullptr);
  static std::span<const CToolBarItem> Items();
};
class CBarObjs : public CMyToolBar {
 public:
  explicit CBarObjs(ActionLookup lookup, QWidget* parent = nullptr);
  static std::span<const CToolBarItem> Items();
};
class CBarLayout : public CMyToolBar {
 public:
  explicit CBarLayout(ActionLookup lookup, QWidget* parent = nullptr);
  static std::span<const CToolBarItem> Items();
};
class CBarTools : public CMyToolBar {
 public:
  explicit CBarTools(ActionLookup lookup, QWidget* parent = nullptr);
  static std::span<const CToolBarItem> Items();
};
