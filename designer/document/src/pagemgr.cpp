/*
 * Manages the three page lists of a project: pages, keyboards and menus. The kind is the index
 * into the lists and the tag table, and it also selects the class that NewEntry creates. New
 * entries get the lowest free id and a name built from it, whereas loaded ones read their data
 * from XML. The id ranges don't overlap, so an id alone is enough to find its list.
 */
#include "document/pagemgr.h"

#include <memory>

#include "document/keyboardobj.h"
#include "document/menuobj.h"
#include "document/pagelist.h"
#include "document/project.h"
#include "document/propctrlpage.h"
#include "modelcore/project/projpersist.h"
#include "platform/strformat.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"

namespace {

// Holds functions rather than strings, so a tag is fetched only when loading or saving needs it.
struct Group {
  QString (*group)();
  QString (*item)();
};

// The order must match the page kinds, which index this table.
const Group kGroups[3] = {
    {&CProjPersist::TagGroupPages, &CProjPersist::TagItemOfPages},
    {&CProjPersist::TagGroupKeyboards, &CProjPersist::TagItemOfKeyboards},
    {&CProjPersist::TagGroupMenus, &CProjPersist::TagItemOfMenus},
};

CPageObj* NewEntry(CProject* project, int kind, int id, const QString& name) {
  switch (kind) {
    case PAGE_KIND_KEYBOARD: return new CKeyboardObj(project, id, name);
    case PAGE_KIND_MENU: return new CMenuObj(project, id, name);
    default: return new CPageObj(project, id, name, PAGE_KIND_PAGE);
  }
}

}  // namespace

CPageMgr::CPageMgr(CProject* project)
    : m_lists{{project, PAGE_KIND_PAGE, 0, 4095},
              {project, PAGE_KIND_KEYBOARD, 4096, 5119},
              {project, PAGE_KIND_MENU, 5120, 6143}} {
  // The page lists of property pages show the open project's entries.
  CPropCtrlPage::SetListSource([](int kind) {
    CProject* open = TheProject();
    const CPageList* list = open ? open->GetPageMgr().GetList(kind) : nullptr;
    return list ? list->GetPages() : std::vector<CPageObj*>();
  });
}

CPageObj* CPageMgr::AddEntry(CPageList& list, UINT nameId) {
  const int id = list.GetFreeId();
  if (id < 0) return nullptr;
  // The number in the name is the offset in the range: keyboard id 4097 gives 1.
  const QString name = FormatV(LoadStr(nameId), id - list.GetFirstId());
  std::unique_ptr<CPageObj> page(NewEntry(list.GetProject(), list.GetKind(), id, name));
  // Until the list accepts the page, the unique_ptr owns it and deletes it on failure.
  if (!list.Add(page.get())) return nullptr;
  return page.release();
}

CPageObj* CPageMgr::AddPage() { return AddEntry(m_lists[PAGE_KIND_PAGE], kStrPageName); }

CKeyboardObj* CPageMgr::AddKeyboard() {
  auto* keyboard = static_cast<CKeyboardObj*>(AddEntry(m_lists[PAGE_KIND_KEYBOARD], kStrKeyboardName));
  // Only keyboards created here get the default widgets. LoadList goes through NewEntry directly,
  // so a loaded keyboard has what its XML describes.
  if (keyboard) {
    keyboard->AddDefaultInput();
    keyboard->AddDefaultLimits();
  }
  return keyboard;
}

CMenuObj* CPageMgr::AddMenu() { return static_cast<CMenuObj*>(AddEntry(m_lists[PAGE_KIND_MENU], kStrMenuName)); }

CPageObj* CPageMgr::FindById(int id) const {
  for (const CPageList& list : m_lists) {
    // The first matching range decides; when its list has no such page, the other lists are not
    // searched.
    if (list.IsInRange(id)) return list.FindById(id);
  }
  return nullptr;
}

CPageList* CPageMgr::GetList(int kind) { return kind >= 0 && kind < 3 ? &m_lists[kind] : nullptr; }

const CPageList* CPageMgr::GetList(int kind) const { return kind >= 0 && kind < 3 ? &m_lists[kind] : nullptr; }

void CPageMgr::NotifyAll(int what, int newValue, int oldValue) {
  for (CPageList& list : m_lists) list.NotifyAll(what, newValue, oldValue);
}

void CPageMgr::LoadXml(const CVelXmlNode& project) {
  for (CPageList& list : m_lists) LoadList(list, project);
}

void CPageMgr::LoadList(CPageList& list, const CVelXmlNode& project) {
  const Group& tags = kGroups[list.GetKind()];
  const CVelXmlNode group = project.FindChild(tags.group());
  if (!group) return;
  const QString item = tags.item();
  for (CVelXmlNode node = group.FirstChild(); node; node = node.NextSibling()) {
    // Comments and other nodes that are not elements are passed over without ending the group.
    if (node.Kind() != XML_NODE_ELEMENT) continue;
    // Anything else ends the group.
    if (node.Name() != item) break;
    // The entry starts with id -1 and a null name as placeholders, then LoadXml reads the node.
    std::unique_ptr<CPageObj> page(NewEntry(list.GetProject(), list.GetKind(), -1, QString()));
    page->LoadXml(node);
    // A page the full list refuses is deleted at the end of this pass, and loading goes on.
    if (list.Add(page.get())) page.release();
  }
}

void CPageMgr::SaveXml(CVelXmlNode& project) const {
  for (const CPageList& list : m_lists) {
    // An empty list writes no group, which LoadList accepts as nothing to load.
    if (list.GetCount() == 0) continue;
    const Group& tags = kGroups[list.GetKind()];
    CVelXmlNode group = project.AppendElement(tags.group());
    for (CPageObj* page : list.GetPages()) {
      CVelXmlNode element = group.AppendElement(tags.item());
      page->SaveXml(element);
    }
  }
}

void CPageMgr::ClearAll() {
  for (CPageList& list : m_lists) list.Clear();
}
