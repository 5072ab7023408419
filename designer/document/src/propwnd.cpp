/*
 * Hosts the property pages in a scrolling window and shows one at a time. Page classes are
 * registered with a factory, and GetPage builds a page on first use and keeps it for later
 * requests. Project events arrive in OnProjEvent and go to the page's Attach or Detach, which come
 * back to SetCurrentPage. That method swaps the pages and announces the new caption.
 */
#include "document/propwnd.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <memory>

#include "document/designerevents.h"
#include "document/proppage.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"

namespace {

CPropWnd* g_propWnd = nullptr;

std::unordered_map<const QMetaObject*, CPropWnd::PageFactory>& Factories() {
  static std::unordered_map<const QMetaObject*, CPropWnd::PageFactory> factories;
  return factories;
}

}  // namespace

CPropWnd* ThePropWnd() { return g_propWnd; }

CPropWnd::CPropWnd(QWidget* parent) : CWuxScrollWnd(parent) {
  setObjectName(QStringLiteral("2"));
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setCursor(Qt::ArrowCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  // The first window becomes the global one; later windows leave it in place.
  if (!g_propWnd) g_propWnd = this;
  if (theApp.m_pAppData) {
    static const UINT codes[] = {EVT_PROJECT_CLOSED, EVT_PROP_SHOW, EVT_PROP_HIDE};
    theApp.m_pAppData->m_eventLib.Register(this, &CPropWnd::OnProjEvent, codes, 3);
    m_registered = true;
  }
}

CPropWnd::~CPropWnd() {
  // The flag records that the constructor did register, since application data may have appeared
  // only afterwards.
  if (m_registered && theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
  if (g_propWnd == this) g_propWnd = nullptr;
}

void CPropWnd::RegisterPageClass(const QMetaObject* pageClass, PageFactory create) {
  // Registering a class again replaces its factory, but a page already built stays in use.
  if (pageClass && create) Factories()[pageClass] = std::move(create);
}

CPropPage* CPropWnd::GetPage(const QMetaObject* pageClass) {
  if (!pageClass) return nullptr;
  if (CPropPage* page = FindPage(pageClass)) return page;
  const auto factory = Factories().find(pageClass);
  if (factory == Factories().end()) return nullptr;
  CPropPage* page = factory->second();
  if (!page) return nullptr;
  // The viewport becomes the parent and so deletes the page. The page is hidden until
  // SetCurrentPage shows it, and is measured by InitPage only after it has its parent.
  page->setParent(viewport(), Qt::Widget);
  page->hide();
  page->InitPage(this);
  m_pages[pageClass] = page;
  return page;
}

CPropPage* CPropWnd::FindPage(const QMetaObject* pageClass) const {
  const auto it = m_pages.find(pageClass);
  return it == m_pages.end() ? nullptr : it->second;
}

void CPropWnd::SetCurrentPage(CPropPage* page) {
  // Without this test, choosing the current page again would hide and reshow it.
  if (page == m_pCurrent) return;
  if (m_pCurrent) m_pCurrent->HidePage();
  // The member changes before ShowPage runs, because setting the scroll range there can lead back
  // to scrollContentsBy, which repositions m_pCurrent.
  m_pCurrent = page;
  if (page) page->ShowPage();
  emit CaptionChanged(GetCaption());
}

QString CPropWnd::GetCaption() const { return m_pCurrent ? m_pCurrent->windowTitle() : LoadStr(kStrPropCaption); }

QSize CPropWnd::sizeHint() const {
  // A negative width means not yet measured. One temporary page of each registered class is built
  // to find the widest, and the result is kept, so classes registered after the first call do not
  // count.
  if (m_pagesWidth < 0) {
    m_pagesWidth = 0;
    for (const auto& [pageClass, create] : Factories()) {
      const std::unique_ptr<CPropPage> page(create());
      if (!page) continue;
      page->setFont(font());
      page->ensurePolished();
      m_pagesWidth = std::max(m_pagesWidth, page->sizeHint().expandedTo(page->minimumSizeHint()).width());
    }
  }
  const int width = m_pagesWidth + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  return {width, CWuxScrollWnd::sizeHint().height()};
}

long CPropWnd::OnProjEvent(void* user, UINT code, ULONG_PTR p1, ULONG_PTR p2) {
  auto* wnd = static_cast<CPropWnd*>(user);
  // For the show and hide events p1 is the page class and p2 the object; the close event uses
  // neither.
  auto* pageClass = reinterpret_cast<const QMetaObject*>(p1);
  auto* object = reinterpret_cast<void*>(p2);
  if (code == EVT_PROJECT_CLOSED) {
    wnd->SetCurrentPage(nullptr);
  } else if (CPropPage* page = wnd->GetPage(pageClass)) {
    if (code == EVT_PROP_SHOW) page->Attach(object, 0xFFFFFFFF);
    if (code == EVT_PROP_HIDE) page->Detach(object);
  }
  return 0;
}

void CPropWnd::resizeEvent(QResizeEvent* event) {
  CWuxScrollWnd::resizeEvent(event);
  if (m_pCurrent && event->size().width() > 0 && event->size().height() > 0) m_pCurrent->Reposition();
}

void CPropWnd::scrollContentsBy(int dx, int dy) {
  CWuxScrollWnd::scrollContentsBy(dx, dy);
  if (m_pCurrent) m_pCurrent->Reposition();
}
