/*
 * Property page for static text that adds only its title here.
 */
#include "widgets/drawtextstcprop.h"

#include "document/drawobjkinds.h"

CDrawTextStcProp::CDrawTextStcProp() { SetTitleOf(DRAWOBJ_TEXT_STC); }
