/*
 * Keeps earlier states of pages, page lists and image lists for the project's history. PushPair
 * hands over a before and after state, and apply() writes a stored state back, then notifies
 * listeners or the shell.
 */
#include "document/sudopagerd.h"

#include <memory>

#include "document/designerevents.h"
#include "document/pagelist.h"
#include "document/project.h"
#include "document/shellservices.h"
#include "document/sudo.h"
#include "document/userimagelist.h"
#include "shellbase/shellutil.h"

namespace sudo {

namespace {

SudoMgr* RecordingHistory() {
  CProject* project = TheProject();
  return project && project->GetSudoMgr().is_recording() ? &project->GetSudoMgr() : nullptr;
}

}  // namespace

// Takes ownership of both records. With no project or no recording, the unique_ptrs delete them,
// so the caller must not touch either afterwards.
void PushPair(SudoRd* before, SudoRd* after) {
  std::unique_ptr<SudoRd> b(before), a(after);
  if (SudoMgr* history = RecordingHistory()) history->push(new Sudo(b.release(), a.release()));
}

// Null while nothing records, which PushPair accepts, as deleting null does nothing.
PageObjRd* PageObjRd::Snapshot(CPageObj* page) { return RecordingHistory() ? new PageObjRd(page) : nullptr; }

void PageObjRd::apply() {
  if (m_page->GetObjCount() == static_cast<int>(m_objs.size())) return;
  m_page->SetObjs(m_objs);
  BroadcastEvent(EVT_OBJ_REMOVED, nullptr, 0);
  m_page->InvalidateView();
}

PagelistRd::PagelistRd(CPageList* list) : m_list(list), m_pages(list->GetPages()) {}

void PagelistRd::apply() {
  m_list->SetPages(m_pages);
  if (IShellServices* shell = ShellServices()) shell->OnPageListsRestored();
}

ImagelistRd::ImagelistRd(CUserImageList* list) : m_list(list), m_images(list->GetImages()) {}

void ImagelistRd::apply() {
  m_list->SetImages(m_images);
  if (IShellServices* shell = ShellServices()) shell->OnImageListRestored();
}

}  // namespace sudo
