// Everything of a project that the module shows: the lists of pages (ids
// 0..4095), keyboards (4096..5119) and menus (5120..6143), and their groups in
// the project file. The project's widget id table lives beside it on CProject.
#pragma once

#include "document/pagelist.h"
#include "platform/velxml.h"

class CKeyboardObj;
class CMenuObj;

class CPageMgr {
 public:
  explicit CPageMgr(CProject* project);
  CPageMgr(const CPageMgr&) = delete;
  CPageMgr& operator=(const CPageMgr&) = delete;

  // A new entry with the lowest free id and its default name; a new keyboard
  // gets its input box and range hint. Null when the list is full.
  CPageObj* AddPage();
  CKeyboardObj* AddKeyboard();
  CMenuObj* AddMenu();
  // Searches the list whose range holds the id; null for any other id.
  CPageObj* FindById(int id) const;
  // Null for a kind other than 0, 1, 2.
  CPageList* GetList(int kind);
  const CPageList* GetList(int kind) const;
  // Id changes reach the widgets of all three lists.
  void NotifyAll(int what, int newValue, int oldValue);
  // "Pages", "Keyboards", "Menus"; loading errors are thrown.
  void LoadXml(const CVelXmlNode& project);
  // An empty list writes no group.
  void SaveXml(CVelXmlNode& project) const;
  // Deletes every page, keyboard and menu with its widgets.
  void ClearAll();

 private:
  CPageObj* AddEntry(CPageList& list, UINT nameId);
  void LoadList(CPageList& list, const CVelXmlNode& project);

  CPageList m_lists[3];
};
