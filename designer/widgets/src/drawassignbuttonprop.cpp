/*
 * Supplies the shared assignment page with this button's control ids, the keyboard list's
 * included, and its three source types.
 */
#include "widgets/drawassignbuttonprop.h"

#include "document/drawobjkinds.h"
#include "shellbase/designerstrings.h"

namespace {

constexpr CPropCtrlCbx::Row kTypes[] = {{kStrAssignSrcStatic, 0}, {kStrAssignSrcReg, 1}, {kStrAssignSrcInput, 2}};

}  // namespace

CDrawAssignButtonProp::CDrawAssignButtonProp()
    : CDrawAssignBaseProp({DRAWOBJ_ASSIGN_BUTTON, 2140, 2141, 2142, 2143, 2144, 2145}, kTypes, 3) {}
