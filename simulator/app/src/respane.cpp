/*
 * Builds the resource pane: four lists in a tab widget, with the page list in front. The lists are
 * created without a parent and pass to the tab widget when they are added as tabs.
 */
#include "simapp/respane.h"

#include <QTabWidget>

#include "simapp/reslists.h"
#include "simcore/simstrings.h"

CResPane::CResPane(CAppData& app, QWidget* parent)
    : CMyPane(LoadStr(IDS_PANE_RES), QStringLiteral("ResPane"), parent),
      m_tabs(new QTabWidget),
      m_pages(new CPageListCtrl(app)),
      m_keyboards(new CKeyboardListCtrl(app)),
      m_menus(new CMenuListCtrl(app)),
      m_images(new CImageListCtrl(app)) {
  m_tabs->setObjectName(QStringLiteral("1000"));
  m_tabs->setDocumentMode(true);
  const std::pair<CResList*, UINT> tabs[] = {
      {m_pages, IDS_TAB_PAGES}, {m_keyboards, IDS_TAB_KEYBOARDS}, {m_menus, IDS_TAB_MENUS}, {m_images, IDS_TAB_IMAGES}};
  int id = 1001;
  for (const auto& [list, text] : tabs) {
    list->setObjectName(QString::number(id++));
    // Filling here covers an image loaded before the pane existed, whose load event these lists
    // missed.
    list->ResetRows();
    m_tabs->addTab(list, LoadStr(text));
  }
  m_tabs->setCurrentIndex(0);
  SetContent(m_tabs);
}
