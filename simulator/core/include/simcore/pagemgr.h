// The pages of the loaded image in four lists (all, normal pages, keyboards,
// menus), the focused and capturing controls, and the tick clock of the control
// timers. The system registers reach the pages through it. UI thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "simcore/pageobj.h"
#include "simcore/regenv.h"

class CAppData;
class CCommMgr;
class CProjEventLib;
class CLogMgr;

// Pages in page-table order, which is id order.
class CPageList {
 public:
  void Reserve(size_t count) { m_pages.reserve(count); }
  void Add(CPageObj* page) { m_pages.push_back(page); }
  void Clear() { m_pages.clear(); }
  int GetCount() const { return static_cast<int>(m_pages.size()); }
  CPageObj* FindById(int id) const;
  // Null outside 0..count-1.
  CPageObj* GetAt(int index) const;
  int IndexOf(const CPageObj* page) const;

 private:
  std::vector<CPageObj*> m_pages;
};

class CPageMgr : public IRegPages {
 public:
  explicit CPageMgr(CAppData& app);
  ~CPageMgr() override;
  CPageMgr(const CPageMgr&) = delete;
  CPageMgr& operator=(const CPageMgr&) = delete;

  // Builds the pages of the runtime's main data; false when a record failed
  // (the pages loaded before it stay). A page table whose control arrays break
  // the image's limits (loadlimits.h) refuses the image before any page is made.
  bool Load(CProjRuntime& runtime);
  void Clear();

  const CPageList& GetAll() const { return m_all; }
  const CPageList& GetPages() const { return m_pages; }
  const CPageList& GetKeyboards() const { return m_keyboards; }
  const CPageList& GetMenus() const { return m_menus; }

  // Requests by kind: each acts only on a page of its kind.
  void RequestPage(CPageObj* page, int flag, CDrawObj* focus);
  void RequestKeyboard(CPageObj* page, const KeyboardRequest& request);
  void RequestMenu(CPageObj* page, int flag);

  CProjRuntime* GetRuntime() const { return m_runtime; }
  CProjEventLib& Events();
  // The serial link, whose sample channels the trend charts plot.
  CCommMgr& Comm();
  CLogMgr& Log();
  CDrawObj*& Focus() { return m_focus; }
  CDrawObj*& Capture() { return m_capture; }
  // Monotonic milliseconds; tests replace the source.
  uint32_t Now() const;
  void SetTickSource(std::function<uint32_t()> source) { m_tick = std::move(source); }

  // IRegPages
  CPageObj* FindPage(int id) override { return m_all.FindById(id); }
  bool IsNormalPage(CPageObj* page) override;
  void ShowPage(CPageObj* page) override;
  int FocusedControlId(CPageObj* page) override;
  bool FocusControl(CPageObj* page, int id) override;
  void PassKey(CPageObj* page, int code) override;

 private:
  std::unique_ptr<CPageObj> MakePage(uint16_t kind);

  CAppData& m_app;
  CProjRuntime* m_runtime = nullptr;
  std::vector<std::unique_ptr<CPageObj>> m_owned;
  CPageList m_all, m_pages, m_keyboards, m_menus;
  CDrawObj* m_focus = nullptr;
  CDrawObj* m_capture = nullptr;
  std::function<uint32_t()> m_tick;
};
