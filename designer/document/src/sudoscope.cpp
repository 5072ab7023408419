#include "document/sudoscope.h"

#include "document/project.h"
#include "document/sudomgr.h"

namespace sudo {

SudoScope::SudoScope() {
  CProject* project = TheProject();
  if (!project) return;
  SudoMgr& mgr = project->GetSudoMgr();
  if (mgr.m_recording) return;  // an outer scope owns the switch
  mgr.m_recording = true;
  m_switched = &mgr;
}

SudoScope::~SudoScope() {
  if (m_switched) m_switched->m_recording = false;
}

}  // namespace sudo
