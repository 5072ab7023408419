/*
 * Sets up the shared assignment page for menu items, giving it their control ids and two source
 * types.
 */
#include "widgets/drawmenuitemprop.h"

#include "document/drawobjkinds.h"
#include "shellbase/designerstrings.h"

namespace {

constexpr CPropCtrlCbx::Row kMenuItemTypes[] = {{kStrMenuItemSrcStatic, 0}, {kStrMenuItemSrcReg, 1}};

}  // namespace

CDrawMenuItemProp::CDrawMenuItemProp()
    : CDrawAssignBaseProp({DRAWOBJ_MENU_ITEM, 2544, 2540, 2541, 2543, 2542, 0}, kMenuItemTypes, 2) {}
