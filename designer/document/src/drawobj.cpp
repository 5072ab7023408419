#include "document/drawobj.h"

#include "document/project.h"

CDrawObj::CDrawObj() {
  if (CProject* project = TheProject()) project->GetSudoMgr().track_drawobj(this);
}

CDrawObj::~CDrawObj() {
  if (CProject* project = TheProject()) project->GetSudoMgr().untrack_drawobj(this);
}

// Widgets are not shown in a view yet, so there is nothing to repaint.
void CDrawObj::Invalidate() {}
