/*
 * Base for the pages of the property window, tied to one edited object at a time. Attach fills the
 * page from the object and then makes it current; the window calls back ShowPage and HidePage,
 * which also set and reset its scroll range.
 */
#include "document/proppage.h"

#include <QApplication>
#include <QScrollBar>

#include "document/propwnd.h"

CPropPage::CPropPage(QWidget* parent) : CWuxDlgResize(parent) {
  // A page lives inside the window and is never a window of its own.
  setWindowFlags(Qt::Widget);
  setSizeGripEnabled(false);
}

void CPropPage::InitPage(CPropWnd* wnd) {
  m_pWnd = wnd;
  ensurePolished();
  m_originalSize = sizeHint().expandedTo(minimumSizeHint());
  resize(m_originalSize);
}

void CPropPage::Attach(void* object, UINT mask) {
  if (!object) return;
  m_pObject = object;
  UpdateFromObject(object, mask);
  if (m_pWnd && !IsCurrent()) m_pWnd->SetCurrentPage(this);
}

void CPropPage::Detach(void* object) {
  // A late request for an object the page has already left must not hide its present one.
  if (!object || object != m_pObject) return;
  m_pObject = nullptr;
  if (IsCurrent()) m_pWnd->SetCurrentPage(nullptr);
}

BOOL CPropPage::IsCurrent() const { return m_pWnd && m_pWnd->GetCurrentPage() == this; }

void CPropPage::ShowPage() {
  Reposition();
  show();
  if (m_pWnd) m_pWnd->SetScrollSizes(0, m_originalSize.height());
}

void CPropPage::HidePage() {
  if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
  hide();
  if (m_pWnd) m_pWnd->SetScrollSizes(0, 0);
}

void CPropPage::Reposition() {
  if (!m_pWnd) return;
  // The page moves up by the scroll value: scrolled by 40, its top is at -40.
  setGeometry(0, -m_pWnd->verticalScrollBar()->value(), m_pWnd->viewport()->width(), m_originalSize.height());
  update();
}

void CPropPage::UpdateFromObject(void*, UINT) {}

// QDialog ends accept and reject here, so Enter or Escape does not close the page.
void CPropPage::done(int) {}
