/*
 * Builds the project's pages from the main data, owns them, and routes requests to show one. Load
 * first checks the control arrays of the whole page table, then creates each page, files it in the
 * full list and in the list of its kind, and lets it read its own record. The manager also holds
 * the one focus and the one capture that its pages share, and the clock for their timers.
 */
#include "simcore/pagemgr.h"

#include <time.h>

#include <algorithm>

#include "simcore/appdata.h"
#include "simcore/drawobj.h"
#include "simcore/loadlimits.h"
#include "simcore/projruntime.h"

CPageObj* CPageList::FindById(int id) const {
  // The binary search needs the pages in ascending id order. With ids 1, 4 and 9, a search for 5
  // stops at 9, whose id differs, so the result is null.
  const auto it = std::lower_bound(m_pages.begin(), m_pages.end(), id,
                                   [](const CPageObj* page, int key) { return page->GetId() < key; });
  return it != m_pages.end() && (*it)->GetId() == id ? *it : nullptr;
}

CPageObj* CPageList::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPageList::IndexOf(const CPageObj* page) const {
  const auto it = std::find(m_pages.begin(), m_pages.end(), page);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPageMgr::CPageMgr(CAppData& app) : m_app(app) {}

CPageMgr::~CPageMgr() { Clear(); }

CProjEventLib& CPageMgr::Events() { return m_app.Events(); }

CLogMgr& CPageMgr::Log() { return m_app.Log(); }

CCommMgr& CPageMgr::Comm() { return m_app.Comm(); }

uint32_t CPageMgr::Now() const {
  if (m_tick) return m_tick();
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // Milliseconds cut to 32 bits, so the value wraps to 0 after about 49.7 days. Callers must
  // compare times by unsigned difference, as RunTimers does.
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u);
}

std::unique_ptr<CPageObj> CPageMgr::MakePage(uint16_t kind) {
  switch (kind) {
    case PRJ_PAGE_PAGE: return std::make_unique<CPageNormal>(*this);
    case PRJ_PAGE_KEYBOARD: return std::make_unique<CKeyboardObj>(*this);
    case PRJ_PAGE_MENU: return std::make_unique<CMenuObj>(*this);
    default: return nullptr;
  }
}

namespace {

// Every page's controls: at most 255, all inside the main data, and all pages'
// control records together, each counted for every page that names it, no more
// than the main data holds. Pages that share one array of controls cannot make
// more controls than the image could hold of its own.
void CheckControlArrays(const CPrjBytes& main, const PRJ_MAIN_HEADER& header) {
  CUseBudget records(main.Size());
  for (uint32_t i = 0; i < header.pageCount; ++i) {
    PRJ_PAGE page;
    RequireImage(main.ReadAt(header.pageTable, header.pageCount, i, page));
    if (page.ctrlCount == 0 || page.firstCtrl == kPrjNone32) continue;  // a page without controls
    RequireImage(page.ctrlCount <= kPrjMaxPageControls && main.HoldsTable<PRJ_CTRL>(page.firstCtrl, page.ctrlCount));
    // Charged per page, not per array: two pages naming the same 10 records use up 20.
    records.Charge(page.ctrlCount, sizeof(PRJ_CTRL));
  }
}

}  // namespace

bool CPageMgr::Load(CProjRuntime& runtime) {
  // A second Load starts from nothing, so no list keeps a page of the image before.
  Clear();
  m_runtime = &runtime;
  const PRJ_MAIN_HEADER* header = runtime.GetMainData().GetHeader();
  if (!header) return false;
  const CPrjBytes main = runtime.GetMainData().View();
  CheckControlArrays(main, *header);
  // The header's check put the whole page table inside the main data.
  const size_t count = header->pageCount;
  for (CPageList* list : {&m_all, &m_pages, &m_keyboards, &m_menus}) list->Reserve(count);
  for (uint32_t i = 0; i < header->pageCount; ++i) {
    PRJ_PAGE record;
    if (!main.ReadAt(header->pageTable, header->pageCount, i, record)) return false;
    std::unique_ptr<CPageObj> page = MakePage(record.kind);
    if (!page) return false;
    CPageObj* p = page.get();
    // Owned and listed before its record is read, so a page that fails to load stays here until
    // the next Clear.
    m_owned.push_back(std::move(page));
    // MakePage has turned down other kinds, so what is neither page nor keyboard below is a menu.
    m_all.Add(p);
    (record.kind == PRJ_PAGE_PAGE ? m_pages : record.kind == PRJ_PAGE_KEYBOARD ? m_keyboards : m_menus).Add(p);
    if (!p->LoadRecord(record)) return false;
  }
  return true;
}

void CPageMgr::Clear() {
  // Focus, capture and the lists are plain pointers to what m_owned holds, so they are emptied
  // before the pages are destroyed.
  m_focus = nullptr;
  m_capture = nullptr;
  for (CPageList* list : {&m_all, &m_pages, &m_keyboards, &m_menus}) list->Clear();
  m_owned.clear();
}

void CPageMgr::RequestPage(CPageObj* page, int flag, CDrawObj* focus) {
  if (page && page->GetKind() == PAGE_KIND_NORMAL) page->Show(flag, focus);
}

void CPageMgr::RequestKeyboard(CPageObj* page, const KeyboardRequest& request) {
  // The kind test is what makes the cast valid; a null page or one of another kind is ignored.
  if (page && page->GetKind() == PAGE_KIND_KEYBOARD) static_cast<CKeyboardObj*>(page)->Open(request);
}

void CPageMgr::RequestMenu(CPageObj* page, int flag) {
  if (page && page->GetKind() == PAGE_KIND_MENU) static_cast<CMenuObj*>(page)->Open(flag);
}

bool CPageMgr::IsNormalPage(CPageObj* page) { return page && page->GetKind() == PAGE_KIND_NORMAL; }

void CPageMgr::ShowPage(CPageObj* page) { RequestPage(page, 0, nullptr); }

int CPageMgr::FocusedControlId(CPageObj* page) {
  // The focus belongs to the manager, so without the IsShown test a hidden page would report a
  // control focused on another page.
  CDrawObj* focus = page && page->IsShown() ? page->GetFocus() : nullptr;
  return focus ? focus->GetId() : -1;
}

bool CPageMgr::FocusControl(CPageObj* page, int id) { return page && page->SetFocus(page->ControlById(id)); }

void CPageMgr::PassKey(CPageObj* page, int code) {
  if (page) page->OnKey(code);
}
