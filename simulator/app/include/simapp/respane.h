// The resource pane: the loaded image's pages, keyboards, menus and images in
// four tabbed lists (tab control "1000", lists "1001" to "1004"); the page list
// is the active tab at first.
#pragma once

#include "uilib/mypane.h"

class CAppData;
class CImageListCtrl;
class CKeyboardListCtrl;
class CMenuListCtrl;
class CPageListCtrl;
class QTabWidget;

class CResPane : public CMyPane {
 public:
  explicit CResPane(CAppData& app, QWidget* parent = nullptr);

  QTabWidget* GetTabs() const { return m_tabs; }
  CPageListCtrl* GetPageList() const { return m_pages; }
  CKeyboardListCtrl* GetKeyboardList() const { return m_keyboards; }
  CMenuListCtrl* GetMenuList() const { return m_menus; }
  CImageListCtrl* GetImageList() const { return m_images; }

 private:
  QTabWidget* m_tabs;
  CPageListCtrl* m_pages;
  CKeyboardListCtrl* m_keyboards;
  CMenuListCtrl* m_menus;
  CImageListCtrl* m_images;
};
