/*
 * Keeps copied widgets as an XML tree instead of pointers, so later edits to the originals do not
 * change what is pasted. Begin must come before Add, which does nothing without a root element.
 */
#include "document/drawobjclipboard.h"

#include "document/drawobj.h"
#include "document/pageobj.h"
#include "modelcore/core/projexception.h"
#include "modelcore/project/pagepersist.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"

BOOL CDrawObjClipboard::Begin() {
  m_nCount = 0;
  m_root = CVelXmlNode::NewElement(CPagePersist::TagItems());
  return m_root.IsNull() ? FALSE : TRUE;
}

void CDrawObjClipboard::Add(CDrawObj* obj, BOOL append) {
  if (!obj || m_root.IsNull()) return;
  CVelXmlNode item = CVelXmlNode::NewElement(CPagePersist::TagItem());
  if (item.IsNull()) return;
  obj->Save(item);
  // Prepending lets a caller walk the widgets last to first and still store them in order.
  const HRESULT hr = append ? m_root.AppendChild(item) : m_root.PrependChild(item);
  // Counts only items that really entered the tree.
  if (SUCCEEDED(hr)) ++m_nCount;
}

void CDrawObjClipboard::Clear() {
  m_nCount = 0;
  m_root = CVelXmlNode();
}

void CDrawObjClipboard::PasteTo(CPageObj* page) {
  if (!page || !CanPaste()) return;
  try {
    page->PasteItems(m_root);
  } catch (const CException& e) {
    // A failed paste is reported here and does not reach the caller.
    IProjReporter* reporter = theApp.m_pAppData ? theApp.m_pAppData->m_reporter.get() : nullptr;
    if (reporter) reporter->ReportE(MB_ICONERROR, &e);
  }
}
