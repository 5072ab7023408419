#include "document/pageobj.h"

#include "document/project.h"

CPageObj::CPageObj() {
  if (CProject* project = TheProject()) project->GetSudoMgr().track_page(this);
}

CPageObj::~CPageObj() {
  if (CProject* project = TheProject()) project->GetSudoMgr().untrack_page(this);
}

CProject* CPageObj::GetProject() const { return TheProject(); }
