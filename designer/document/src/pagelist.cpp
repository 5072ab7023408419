/*
 * Keeps the ordered pages of one kind together with the id range they may use. Adding and removing
 * broadcast events specific to the kind, and edits mark the project as modified. The list deletes
 * the pages it still holds when it is cleared or destroyed.
 */
#include "document/pagelist.h"

#include <algorithm>

#include "document/designerevents.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "shellbase/shellutil.h"

CPageList::CPageList(CProject* project, int kind, int firstId, int lastId)
    : m_nAddedEvent(EVT_PAGE_ADDED + 5 * kind),
      m_nRemovingEvent(EVT_PAGE_REMOVING + 5 * kind),
      m_nRemovedEvent(EVT_PAGE_REMOVED + 5 * kind),
      m_pProject(project),
      m_nKind(kind),
      m_nFirstId(firstId),
      m_nLastId(lastId),
      m_nCapacity(lastId - firstId + 1) {}

CPageList::~CPageList() { DeleteAll(); }

void CPageList::SetModified() {
  if (m_pProject) m_pProject->SetModified(TRUE);
}

// On FALSE the list has not taken the page, so the caller still owns it.
BOOL CPageList::Add(CPageObj* page) {
  if (!page || GetCount() >= m_nCapacity) return FALSE;
  // Room for the whole range at once: adding never moves the array.
  if (m_pages.capacity() == 0) m_pages.reserve(static_cast<size_t>(m_nCapacity));
  m_pages.push_back(page);
  BroadcastEvent(m_nAddedEvent, page, 0);
  SetModified();
  return TRUE;
}

// The first event goes out while the page is still in the list, the second after it has left. The
// page is not deleted here, so its pointer stays valid for both.
void CPageList::RemoveAt(int index) {
  CPageObj* page = GetAt(index);
  if (!page) return;
  BroadcastEvent(m_nRemovingEvent, page, 0);
  m_pages.erase(m_pages.begin() + index);
  BroadcastEvent(m_nRemovedEvent, page, 0);
  SetModified();
}

int CPageList::IndexOf(CPageObj* page) const {
  const auto it = std::find(m_pages.begin(), m_pages.end(), page);
  return page && it != m_pages.end() ? static_cast<int>(it - m_pages.begin()) : -1;
}

CPageObj* CPageList::GetAt(int index) const { return index >= 0 && index < GetCount() ? m_pages[index] : nullptr; }

CPageObj* CPageList::FindById(int id) const {
  if (id == -1) return nullptr;
  const auto it = std::find_if(m_pages.begin(), m_pages.end(), [id](CPageObj* p) { return p->GetId() == id; });
  return it != m_pages.end() ? *it : nullptr;
}

int CPageList::FindIndexByName(const QString& name) const {
  if (name.isNull()) return -1;
  for (int i = 0; i < GetCount(); ++i) {
    if (m_pages[i]->GetName().compare(name, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

CPageObj* CPageList::FindByName(const QString& name) const { return GetAt(FindIndexByName(name)); }

int CPageList::GetFreeId() const {
  std::vector<bool> used(static_cast<size_t>(m_nCapacity));
  for (CPageObj* page : m_pages) {
    // The range test keeps the subtraction from indexing outside the table.
    if (IsInRange(page->GetId())) used[static_cast<size_t>(page->GetId() - m_nFirstId)] = true;
  }
  const auto it = std::find(used.begin(), used.end(), false);
  // Takes the lowest gap: with a first id of 4096 and ids 4096 and 4098 in use, the result is
  // 4097. A full range gives -1.
  return it != used.end() ? m_nFirstId + static_cast<int>(it - used.begin()) : -1;
}

int CPageList::Move(int from, int to) {
  const int count = GetCount();
  if (from < 0 || from >= count || to < 0 || to > count) return -1;
  // Inserting before itself or before its successor would leave the order as it is, so nothing is
  // marked modified.
  if (to == from || to == from + 1) return from;
  CPageObj* page = m_pages[from];
  m_pages.erase(m_pages.begin() + from);
  // The target counts positions before the removal. Moving A in A, B, C from 0 to 2 inserts it at
  // 1, giving B, A, C.
  if (from < to) --to;
  m_pages.insert(m_pages.begin() + to, page);
  SetModified();
  return to;
}

void CPageList::NotifyAll(int what, int newValue, int oldValue) {
  for (CPageObj* page : m_pages) page->NotifyObjs(what, newValue, oldValue);
}

void CPageList::DeleteAll() {
  // The pointers move to a local vector first, so code run by a page's destructor finds this list
  // already empty.
  const std::vector<CPageObj*> pages = std::move(m_pages);
  m_pages.clear();
  for (CPageObj* page : pages) delete page;
}

void CPageList::Clear() {
  DeleteAll();
  SetModified();
}
