/*
 * Turns a pane id into a newly created pane of the matching class, owned by its Qt parent, or null
 * for an unknown id.
 */
#include "shellframe/framepanes.h"

#include "document/drawobjpane.h"
#include "document/proppane.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"
#include "shellframe/cmdids.h"
#include "shelllists/listpanes.h"
#include "shelllogs/buildlogpane.h"
#include "shelllogs/findlogpane.h"

CMyPane* CreateFramePane(UINT id, QWidget* parent) {
  CMyPane* pane = nullptr;
  switch (id) {
    case ID_PANE_PROPERTIES: pane = new CPropPane(parent); break;
    case ID_PANE_BUILD_LOG: pane = new designer::CBuildLogPane(parent); break;
    case ID_PANE_FIND_LOG: pane = new designer::CFindLogPane(parent); break;
    // Unlike the other panes, this one takes its title as an argument.
    case ID_PANE_OBJ_LIST: pane = new CDrawObjPane(LoadStr(kStrPaneObjList), parent); break;
    case ID_PANE_PAGES: pane = new CPagePane(parent); break;
    case ID_PANE_KEYBOARDS: pane = new CKeyboardPane(parent); break;
    case ID_PANE_MENUS: pane = new CMenuPane(parent); break;
    case ID_PANE_USER_IMAGES: pane = new CUserImagePane(parent); break;
    default: return nullptr;
  }
  // Panes start hidden, so that creating them shows nothing until the caller decides which ones
  // belong on screen.
  pane->hide();
  return pane;
}
