/*
 * Keeps the undo and redo stacks and the sets of live pages, drawing objects and images. An entry
 * has optional before and after snapshots, which undo and redo apply in opposite orders. Objects
 * that are destroyed elsewhere are taken out of the sets through the untrack methods; clear
 * destroys what remains.
 */
#include "document/sudomgr.h"

#include <vector>

#include "document/drawobj.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "modelcore/interfaces/imagelib.h"
#include "shellbase/shellutil.h"

namespace sudo {

namespace {

// Destroys what is left in a live set. Untracking is off meanwhile, so that the
// destructors do not change the set being walked.
template <class T, class Destroy>
void DestroyAll(std::set<T*>& live, bool& autoUntrack, Destroy destroy) {
  autoUntrack = false;
  const std::vector<T*> left(live.begin(), live.end());
  for (T* object : left) destroy(object);
  live.clear();
  autoUntrack = true;
}

}  // namespace

SudoMgr::~SudoMgr() { clear(); }

void SudoMgr::untrack_page(CPageObj* page) {
  if (m_autoUntrackPages) m_pages.erase(page);
}

void SudoMgr::untrack_drawobj(CDrawObj* obj) {
  if (m_autoUntrackDrawobjs) m_drawobjs.erase(obj);
}

void SudoMgr::untrack_image(IProjImage* image) {
  if (m_autoUntrackImages) m_images.erase(image);
}

// Takes ownership even when recording is off, in which case the entry is deleted at once. A
// recorded entry empties the redo stack, because those steps no longer follow from the present
// state.
void SudoMgr::push(Sudo* entry) {
  std::unique_ptr<Sudo> owned(entry);
  if (!m_recording || !owned) return;
  m_undo.push_back(std::move(owned));
  while (!m_redo.empty()) m_redo.pop_back();
}

bool SudoMgr::can_undo() {
  trace_size("sudo::SudoMgr::can_undo", __LINE__, "undo", m_undo.size(), m_tracedUndo);
  return !m_undo.empty();
}

bool SudoMgr::can_redo() {
  trace_size("sudo::SudoMgr::can_redo", __LINE__, "redo", m_redo.size(), m_tracedRedo);
  return !m_redo.empty();
}

void SudoMgr::trace_size(const char* function, int line, const char* side, size_t size, int& traced) {
  // Repeated queries with an unchanged size write nothing. The toggle below puts a separator
  // before every second message.
  if (static_cast<int>(size) == traced) return;
  traced = static_cast<int>(size);
  if (m_traceCount == 0) DebugTrace(function, line, QStringLiteral("------------"));
  m_traceCount ^= 1;
  DebugTrace(function, line, QStringLiteral("%1 size: %2").arg(QLatin1String(side)).arg(traced));
}

void SudoMgr::undo() {
  DebugTrace("sudo::SudoMgr::undo", __LINE__, QStringLiteral("undo"));
  if (m_undo.empty()) return;
  if (m_project) m_project->SetModified(TRUE);
  m_redo.push_back(std::move(m_undo.back()));
  m_undo.pop_back();
  // The entry is already on the other stack; moving the unique_ptr did not move the entry itself.
  // Applying before() last lets the older state win where both snapshots cover the same property.
  const Sudo& entry = *m_redo.back();
  if (entry.after()) entry.after()->apply();
  if (entry.before()) entry.before()->apply();
}

void SudoMgr::redo() {
  DebugTrace("sudo::SudoMgr::redo", __LINE__, QStringLiteral("redo"));
  if (m_redo.empty()) return;
  if (m_project) m_project->SetModified(TRUE);
  m_undo.push_back(std::move(m_redo.back()));
  m_redo.pop_back();
  const Sudo& entry = *m_undo.back();
  if (entry.before()) entry.before()->apply();
  if (entry.after()) entry.after()->apply();
}

void SudoMgr::clear() {
  while (!m_undo.empty()) m_undo.pop_back();
  while (!m_redo.empty()) m_redo.pop_back();
  // The stacks were emptied first, so no entry is left pointing at the objects destroyed now.
  // While pages are deleted, untracking of drawing objects is still on, so one that untracks
  // itself as its page goes is not deleted a second time below.
  DestroyAll(m_pages, m_autoUntrackPages, [](CPageObj* page) { delete page; });
  DestroyAll(m_drawobjs, m_autoUntrackDrawobjs, [](CDrawObj* obj) { delete obj; });
  DestroyAll(m_images, m_autoUntrackImages, [](IProjImage* image) { image->Release(); });
}

}  // namespace sudo
