#include "pages/pagemgr.h"

#include <set>

#include "build/builderext.h"
#include "build/projmgr.h"
#include "modelcore/project/projpersist.h"

namespace ProjBuild {

namespace {

constexpr UINT kMsgTooManyPages = 4004;  // "页面数量已经超过了%lu的限制。"
constexpr UINT kMsgDuplicatePageId = 4021;

}  // namespace

void CPageMgr::Load(const CVelXmlNode& project, int pageWidth, int pageHeight) {
  const struct {
    QString group, item;
    int kind;
  } groups[] = {
      {CProjPersist::TagGroupPages(), CProjPersist::TagItemOfPages(), PRJ_PAGE_PAGE},
      {CProjPersist::TagGroupKeyboards(), CProjPersist::TagItemOfKeyboards(), PRJ_PAGE_KEYBOARD},
      {CProjPersist::TagGroupMenus(), CProjPersist::TagItemOfMenus(), PRJ_PAGE_MENU},
  };
  for (const auto& g : groups) {
    const CVelXmlNode group = project.FindChild(g.group);
    for (CVelXmlNode e = group ? group.FirstChild() : CVelXmlNode(); e; e = e.NextSibling()) {
      if (e.Kind() != XML_NODE_ELEMENT || e.Name() != g.item) continue;
      m_pages.push_back(std::make_unique<CPageObj>(g.kind, pageWidth, pageHeight, m_ids));
      m_pages.back()->Load(e);
    }
  }
}

void CPageMgr::Check() {
  if (m_pages.size() > kMaxPages) BuildReport(kLevelError, kMsgTooManyPages, kMaxPages);
  // Two pages under one id would both link the one record that the id finds.
  std::set<int> ids;
  for (const auto& page : m_pages) {
    if (!ids.insert(page->GetPageId()).second) page->ReportId(kMsgDuplicatePageId);
  }
  for (const auto& page : m_pages) page->Check();
}

void CPageMgr::Emit(CMainPack& pack) {
  if (m_pages.empty()) return;
  for (const auto& page : m_pages) page->Emit(pack);
  AddIndexRows(pack);
}

void CPageMgr::AddIndexRows(CMainPack& pack) const {
  for (const auto& page : m_pages) page->AddIndexRows(pack);
}

void CPageMgr::Link(CMainPack& pack) {
  for (const auto& page : m_pages) page->Link(pack);
  RelinkIndexRows(pack);
}

void CPageMgr::RelinkIndexRows(CMainPack& pack) const {
  const PRJ_MAIN_HEADER& h = pack.Header();
  for (UINT i = 0; i < h.ctrlIndexCount; ++i) {
    const UINT at = h.ctrlIndexTable + i * static_cast<UINT>(sizeof(PRJ_CTRL_INDEX));
    PRJ_CTRL_INDEX row = pack.ReadRecord<PRJ_CTRL_INDEX>(at);
    const UINT index = pack.FindPageIndex(row.page);
    if (index == kPrjNone16) BuildFailInternal();
    row.page = Narrow<uint16_t>(index);
    pack.WriteRecord(at, row);
  }
}

const CPageObj* CPageMgr::FindPage(int id) const {
  for (const auto& page : m_pages)
    if (page->GetPageId() == id) return page.get();
  return nullptr;
}

int CPageMgr::PageKindOf(int id) {
  if (!g_build.projMgr) BuildFailInternal();
  const CPageObj* page = g_build.projMgr->Pages().FindPage(id);
  return page ? page->GetKind() : -1;
}

}  // namespace ProjBuild
