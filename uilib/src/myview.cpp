/*
 * A view that starts hidden and has its parent show or drop it; without a CMyViewHost as parent,
 * both calls do nothing.
 */
#include "uilib/myview.h"

CMyView::CMyView(QWidget* parent) : CWuxViewBase(parent) {
  SetBorder(0, &m_border);
  hide();
}

CMyViewHost* CMyView::Host() const { return dynamic_cast<CMyViewHost*>(parentWidget()); }

void CMyView::Activate() {
  CMyViewHost* host = Host();
  if (host && host->GetShownView() != this) host->SetView(this);
}

void CMyView::Deactivate() {
  CMyViewHost* host = Host();
  if (host && host->GetShownView() == this) host->SetView(nullptr);
}
