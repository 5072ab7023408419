// The designer's own clipboard of widgets (the system clipboard is never
// used): the copied widgets as "Item" elements, each written by the widget's
// own Save as in the project file, under one "Items" element. Pasting loads
// them back through the target page's widget loader. One per project; reset
// with it.
#pragma once

#include "platform/velxml.h"
#include "platform/wintypes.h"

class CDrawObj;
class CPageObj;

class CDrawObjClipboard {
 public:
  // Starts a new item list; FALSE when no root element could be made.
  BOOL Begin();
  // Writes the widget as an item after (append) or before the present ones;
  // nothing for a null widget or before Begin.
  void Add(CDrawObj* obj, BOOL append);
  BOOL CanPaste() const { return m_nCount > 0 ? TRUE : FALSE; }
  void Clear();
  // Pastes the items into the page; a load error is reported.
  void PasteTo(CPageObj* page);

 private:
  CVelXmlNode m_root;
  int m_nCount = 0;
};
