// One ordered list of pages, keyboards or menus with its id range. The list owns
// its entries; one taken out with RemoveAt is not deleted, since undo records
// may bring it back, and the history deletes it when it is cleared. Every change
// marks the project modified. User-interface thread only.
#pragma once

#include <QString>
#include <vector>

#include "platform/wintypes.h"

class CPageObj;
class CProject;

class CPageList {
 public:
  // Sets the event codes of the kind (PAGE_KIND_...) and the capacity.
  CPageList(CProject* project, int kind, int firstId, int lastId);
  CPageList(const CPageList&) = delete;
  CPageList& operator=(const CPageList&) = delete;
  ~CPageList();

  // Appends; FALSE for null or a full list. No id check.
  BOOL Add(CPageObj* page);
  // Takes the entry out (not deleted); nothing for a bad index.
  void RemoveAt(int index);
  int IndexOf(CPageObj* page) const;
  CPageObj* GetAt(int index) const;
  int GetCount() const { return static_cast<int>(m_pages.size()); }
  // Null for -1 and for an unused id.
  CPageObj* FindById(int id) const;
  // The first entry whose name equals `name` ignoring case.
  int FindIndexByName(const QString& name) const;
  CPageObj* FindByName(const QString& name) const;
  // The lowest unused id of the range; -1 when all are used.
  int GetFreeId() const;
  BOOL IsInRange(int id) const { return id >= m_nFirstId && id <= m_nLastId; }
  // Moves an entry to position `to` (0..count, before the move); the new index
  // or -1 for a bad index. No event: the panes refresh themselves.
  int Move(int from, int to);
  int MoveToTop(int index) { return Move(index, 0); }
  int MoveUp(int index) { return Move(index, index - 1); }
  int MoveDown(int index) { return Move(index, index + 2); }
  int MoveToBottom(int index) { return Move(index, GetCount()); }
  // CPageObj::NotifyObjs on every entry.
  void NotifyAll(int what, int newValue, int oldValue);
  // Deletes every entry; Clear also marks the project modified.
  void DeleteAll();
  void Clear();

  const std::vector<CPageObj*>& GetPages() const { return m_pages; }
  // The whole array at once (undo records).
  void SetPages(const std::vector<CPageObj*>& pages) { m_pages = pages; }
  CProject* GetProject() const { return m_pProject; }
  int GetKind() const { return m_nKind; }
  int GetFirstId() const { return m_nFirstId; }
  int GetLastId() const { return m_nLastId; }
  int GetCapacity() const { return m_nCapacity; }
  UINT GetAddedEvent() const { return m_nAddedEvent; }

 private:
  void SetModified();

  UINT m_nAddedEvent;
  UINT m_nRemovingEvent;
  UINT m_nRemovedEvent;
  CProject* m_pProject;
  int m_nKind;
  int m_nFirstId;
  int m_nLastId;
  int m_nCapacity;
  std::vector<CPageObj*> m_pages;
};
