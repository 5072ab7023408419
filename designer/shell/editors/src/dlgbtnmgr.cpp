/*
 * Edits the normal and pressed states of a button look on four tab pages below one shared preview.
 * The pages work on a private copy of the look, which TakeLook hands out at the end. A page is
 * built when its tab is first shown and holds a reference into that copy, so the pages and the
 * preview's state pointer must go before the copy does. The preview's tracker carries the button's
 * size, which accept compares with the widget's.
 */
#include "shelleditors/dlgbtnmgr.h"

#include <QFrame>
#include <QTabBar>
#include <QVBoxLayout>

#include "document/drawobj.h"
#include "document/project.h"
#include "modelcore/project/projbutton.h"
#include "platform/dlgbuttons.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"
#include "shelleditors/dlgbtnmgrimage.h"
#include "shelleditors/dlgbtnmgrtext.h"
#include "shelleditors/mybtnpreviewwnd.h"

namespace {

constexpr UINT kTabCaptions[CDlgBtnMgr::kPageCount] = {kStrBtnTabNormalImage, kStrBtnTabPressedImage,
                                                       kStrBtnTabNormalText, kStrBtnTabPressedText};

}  // namespace

CDlgBtnMgr::CDlgBtnMgr(const CProjButton& look, CDrawObj& widget, QWidget* parent)
    : CWuxDlgResize(parent),
      m_look(std::make_unique<CProjButton>()),
      m_canResize(!widget.IsLocked()),
      m_width(widget.GetRect().right - widget.GetRect().left),
      m_height(widget.GetRect().bottom - widget.GetRect().top),
      m_widget(widget),
      m_tabs(new QTabBar),
      m_preview(new CMyBtnPreviewWnd),
      m_area(new QVBoxLayout) {
  setWindowTitle(QStringLiteral("按钮设置"));
  SetProfileSectionPath(QStringLiteral("BtnMgr"));
  look.Clone(*m_look);
  m_preview->SetCanMove(FALSE);
  m_preview->SetCanResize(m_canResize);

  m_tabs->setObjectName(QStringLiteral("5130"));
  for (const UINT caption : kTabCaptions) m_tabs->addTab(LoadStr(caption));
  m_preview->setObjectName(QStringLiteral("5131"));
  // The tab area: the preview on top, the current page below at its own height.
  auto* frame = new QFrame;
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setLayout(m_area);
  m_area->setContentsMargins(1, 1, 1, 1);
  m_area->setSpacing(0);
  m_area->addWidget(m_preview, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->addWidget(m_tabs);
  layout->addWidget(frame, 1);
  layout->addSpacing(8);
  layout->addLayout(CreateOkCancelRow(this));
  resize(720, 560);

  m_tabs->setCurrentIndex(m_current);
  // Called directly because currentChanged is connected only afterwards.
  ShowPage(m_current);
  connect(m_tabs, &QTabBar::currentChanged, this, &CDlgBtnMgr::ShowPage);
  const CProject* project = GetProject();
  if (project) {
    // The tracker starts at the origin with the widget's size: a widget from (10, 20) to (110, 50)
    // gives {0, 0, 100, 30}.
    m_preview->SetImage(project->GetScreenWidth(), project->GetScreenHeight(), RECT{0, 0, m_width, m_height});
  }
}

CDlgBtnMgr::~CDlgBtnMgr() {
  // The pages and the preview refer to the working look: they let go first.
  m_preview->SetEffect(nullptr);
  // Left to Qt, the child pages would be deleted in the base class destructor, after m_look is
  // already gone.
  for (CDlgBtnMgrPage*& page : m_pages) {
    delete page;
    page = nullptr;
  }
}

CProject* CDlgBtnMgr::GetProject() const {
  CProject* project = m_widget.GetProject();
  return project ? project : TheProject();
}

// The image page and the text page of one state share the same effect object, so edits on either
// show in the same preview.
CProjBtnEffect& CDlgBtnMgr::StateOf(int index) {
  return index == kNormalImage || index == kNormalText ? m_look->GetNormal() : m_look->GetPressed();
}

CDlgBtnMgrPage* CDlgBtnMgr::CreatePage(int index) {
  const BOOL normal = index == kNormalImage || index == kNormalText;
  CDlgBtnMgrPage* page = nullptr;
  if (index == kNormalImage || index == kPressedImage) {
    page = new CDlgBtnMgrImage(*this, StateOf(index), normal);
  } else {
    page = new CDlgBtnMgrText(*this, StateOf(index), normal);
  }
  // The page is fixed at its natural height, which leaves the remaining height to the preview.
  page->SetPageHeight(page->sizeHint().height());
  page->hide();
  m_area->addWidget(page);
  return page;
}

CDlgBtnMgrPage* CDlgBtnMgr::GetPage(int index) const {
  return index >= 0 && index < kPageCount ? m_pages[index] : nullptr;
}

void CDlgBtnMgr::ShowPage(int index) {
  if (index < 0 || index >= kPageCount) return;
  if (!m_pages[index]) m_pages[index] = CreatePage(index);
  // m_current must still name the page being left here, so this comes before the assignment below.
  if (CDlgBtnMgrPage* previous = m_pages[m_current]; previous && m_current != index) previous->hide();
  m_current = index;
  m_pages[index]->show();
  m_pages[index]->raise();
  m_preview->SetEffect(&m_pages[index]->GetState());
}

void CDlgBtnMgr::RedrawPreview() { m_preview->Redraw(); }

// Gives the edited look to the caller. The slots are nulled so that the destructor does not delete
// the pages again, and a fresh look keeps m_look valid.
std::unique_ptr<CProjButton> CDlgBtnMgr::TakeLook() {
  for (CDlgBtnMgrPage*& page : m_pages) {
    delete page;
    page = nullptr;
  }
  m_preview->SetEffect(nullptr);
  auto look = std::move(m_look);
  m_look = std::make_unique<CProjButton>();
  return look;
}

SIZE CDlgBtnMgr::GetTrackerSize() const {
  const RECT& t = m_preview->GetTrackerRect();
  return {t.right - t.left, t.bottom - t.top};
}

void CDlgBtnMgr::accept() {
  const SIZE size = GetTrackerSize();
  // A size changed on the tracker counts as a modification even when no page reported one.
  if (size.cx != m_width || size.cy != m_height) m_modified = TRUE;
  CWuxDlgResize::accept();
}
