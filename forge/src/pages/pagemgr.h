// The pages, keyboards and menus of the build, in loading order (all pages, then
// all keyboards, then all menus, each group in file order), with the build's
// control-id table, and the control-index rows that map every control id to its
// page and position.
#pragma once

#include <memory>
#include <vector>

#include "build/mainpack.h"
#include "pages/ctrlidtable.h"
#include "pages/pageobj.h"
#include "platform/velxml.h"

namespace ProjBuild {

class CPageMgr {
 public:
  static constexpr UINT kMaxPages = 6144;

  CPageMgr() = default;
  CPageMgr(const CPageMgr&) = delete;
  CPageMgr& operator=(const CPageMgr&) = delete;
  ~CPageMgr() { Clear(); }

  // Every page, keyboard and menu under the "Project" element, each of the given
  // page size.
  void Load(const CVelXmlNode& project, int pageWidth, int pageHeight);
  // Error 4004 for too many pages, then every page's check.
  void Check();
  // Every page's records in loading order, then the control-index rows.
  void Emit(CMainPack& pack);
  void AddIndexRows(CMainPack& pack) const;
  // After the merge: every page's link in loading order, then the rows' page ids
  // turned into page indexes.
  void Link(CMainPack& pack);
  void RelinkIndexRows(CMainPack& pack) const;
  // Deletes the pages with their widgets; widgets bound to registers leave them,
  // so this runs before the register library goes.
  void Clear() { m_pages.clear(); }

  int GetCount() const { return static_cast<int>(m_pages.size()); }
  CPageObj& GetAt(int index) const { return *m_pages[static_cast<size_t>(index)]; }
  const CCtrlIdTable& GetIdTable() const { return m_ids; }
  // The page, keyboard or menu with the id, or null.
  const CPageObj* FindPage(int id) const;
  // The kind (0 page, 1 keyboard, 2 menu) of the build's page with the id, or -1
  // when the build has none.
  static int PageKindOf(int id);

 private:
  CCtrlIdTable m_ids;
  std::vector<std::unique_ptr<CPageObj>> m_pages;
};

}  // namespace ProjBuild
