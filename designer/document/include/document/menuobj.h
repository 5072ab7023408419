// A pop-up menu: a page of the menu list; it adds nothing to the page.
#pragma once

#include "document/pageobj.h"

class CMenuObj : public CPageObj {
 public:
  explicit CMenuObj(CProject* project = nullptr, int id = -1, const QString& name = QString())
      : CPageObj(project, id, name, PAGE_KIND_MENU) {}
};
