// The undo and redo history of the open project. Nothing that leaves the
// document is destroyed at once: the history keeps sets of every live page,
// widget and user image, so that undo can bring them back, and destroys what is
// left in them when it is cleared. User-interface thread only.
//
// An edit records itself inside a SudoScope: either the setter it calls pushes a
// pair (old value, new value) while is_recording() is true, or the handler pushes
// a pair of snapshots taken before and after when they differ. Nothing records
// while a project loads or while undo and redo apply records (no scope is open).
#pragma once

#include <deque>
#include <memory>
#include <set>

#include "document/sudo.h"

class CDrawObj;
class CPageObj;
class CProject;
struct IProjImage;

namespace sudo {

class SudoMgr {
 public:
  explicit SudoMgr(CProject* project) : m_project(project) {}
  SudoMgr(const SudoMgr&) = delete;
  SudoMgr& operator=(const SudoMgr&) = delete;
  // Clears: whatever only the history still holds dies with it.
  ~SudoMgr();

  // Live objects: pages and widgets enter from their constructors and leave from
  // their destructors; user images when added to and released by their list.
  void track_page(CPageObj* page) { m_pages.insert(page); }
  void track_drawobj(CDrawObj* obj) { m_drawobjs.insert(obj); }
  void track_image(IProjImage* image) { m_images.insert(image); }
  void untrack_page(CPageObj* page);
  void untrack_drawobj(CDrawObj* obj);
  void untrack_image(IProjImage* image);

  // Every live widget: those on pages and those only the history holds.
  const std::set<CDrawObj*>& live_drawobjs() const { return m_drawobjs; }

  bool is_recording() const { return m_recording; }
  // While recording: appends the entry and deletes every redo entry, newest
  // first. Otherwise the entry is deleted at once (null is ignored).
  void push(Sudo* entry);
  // Whether there is something to undo or redo; each traces its side's size
  // when it changed since it last did.
  bool can_undo();
  bool can_redo();
  // Marks the project modified (even when the records change nothing) and moves
  // the newest entry across: undo applies after then before, redo before then
  // after. Nothing at all with that side empty.
  void undo();
  void redo();
  // Deletes every entry (undo newest first, then redo), then destroys the pages,
  // widgets and images still in the live sets.
  void clear();

 private:
  friend class SudoScope;
  void trace_size(const char* function, int line, const char* side, size_t size, int& traced);

  std::deque<std::unique_ptr<Sudo>> m_undo;
  std::deque<std::unique_ptr<Sudo>> m_redo;
  CProject* m_project;
  bool m_recording = false;
  std::set<CPageObj*> m_pages;
  std::set<CDrawObj*> m_drawobjs;
  std::set<IProjImage*> m_images;
  bool m_autoUntrackPages = true;
  bool m_autoUntrackDrawobjs = true;
  bool m_autoUntrackImages = true;
  // Size trace state: the sizes last traced (-1 none yet) and the line counter
  // that puts a separator before every other size line.
  int m_tracedUndo = -1;
  int m_tracedRedo = -1;
  int m_traceCount = 0;
};

}  // namespace sudo
