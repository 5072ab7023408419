// Undo records of a page's widget array, a page's properties and a page list's
// order and content. Each points at its target and never owns it; the targets
// stay alive in the history's live sets.
#pragma once

#include <vector>

#include "document/pageobj.h"
#include "document/sudord.h"

class CDrawObj;
class CPageList;
class CUserImageList;

namespace sudo {

// Pushes the pair when the history records, else deletes both.
void PushPair(SudoRd* before, SudoRd* after);

// The widget array of a page. Applying changes nothing when the page holds as
// many widgets as the record; else the array is replaced, event 20 (0, 0) is
// sent and the view repainted.
class PageObjRd : public SudoRd {
 public:
  explicit PageObjRd(CPageObj* page) : m_page(page), m_objs(page->GetObjs()) {}
  // A record of the page while the history records; null otherwise.
  static PageObjRd* Snapshot(CPageObj* page);
  void apply() override;

 private:
  CPageObj* m_page;
  std::vector<CDrawObj*> m_objs;
};

// Every property of a page, written back at once through SetProps.
class PagePropRd : public SudoRd {
 public:
  PagePropRd(CPageObj* page, const PageProps& props) : m_page(page), m_props(props) {}
  void apply() override { m_page->SetProps(m_props); }

 private:
  CPageObj* m_page;
  PageProps m_props;
};

// The entries of a page list. Applying replaces them and leaves the editor
// showing no view; the panes refresh through the shell's provider.
class PagelistRd : public SudoRd {
 public:
  explicit PagelistRd(CPageList* list);
  void apply() override;

 private:
  CPageList* m_list;
  std::vector<CPageObj*> m_pages;
};

// The user-image list. Applying replaces its images; the user-image list
// control refreshes through the shell's provider.
class ImagelistRd : public SudoRd {
 public:
  explicit ImagelistRd(CUserImageList* list);
  void apply() override;

 private:
  CUserImageList* m_list;
  std::vector<IProjImage*> m_images;
};

}  // namespace sudo
