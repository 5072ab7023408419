#include "shellframe/framepanes.h"

#include "document/drawobjpane.h"
#include "document/proppane.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"
#include "shellframe/cmdids.h"
#include "shelllogs/buildlogpane.h"
#include "shelllogs/findlogpane.h"

namespace {

UINT CaptionOf(UINT id) {
  switch (id) {
    case ID_PANE_BUILD_LOG: return kStrPaneBuildLog;
    case ID_PANE_FIND_LOG: return kStrPaneFindLog;
    case ID_PANE_PAGES: return kStrPanePages;
    case ID_PANE_KEYBOARDS: return kStrPaneKeyboards;
    case ID_PANE_MENUS: return kStrPaneMenus;
    case ID_PANE_USER_IMAGES: return kStrPaneUserImages;
    case ID_PANE_OBJ_LIST: return kStrPaneObjList;
    default: return kStrPropCaption;
  }
}

}  // namespace

bool IsPlaceholderPane(UINT id) {
  return id != ID_PANE_PROPERTIES && id != ID_PANE_BUILD_LOG && id != ID_PANE_FIND_LOG && id != ID_PANE_OBJ_LIST;
}

CMyPane* CreateFramePane(UINT id, QWidget* parent) {
  CMyPane* pane = nullptr;
  switch (id) {
    case ID_PANE_PROPERTIES: pane = new CPropPane(parent); break;
    case ID_PANE_BUILD_LOG: pane = new designer::CBuildLogPane(parent); break;
    case ID_PANE_FIND_LOG: pane = new designer::CFindLogPane(parent); break;
    case ID_PANE_OBJ_LIST: pane = new CDrawObjPane(LoadStr(kStrPaneObjList), parent); break;
    // The list panes (1101-1104) replace these placeholders, one case each.
    default: {
      pane = new CMyPane(LoadStr(CaptionOf(id)), QString::number(id), parent);
      auto* content = new QWidget;
      content->setObjectName(QStringLiteral("Placeholder"));
      pane->SetContent(content);
      break;
    }
  }
  pane->hide();
  return pane;
}
