/*
 * Tests the property window inside its pane: which page it shows, for which object, and how the
 * page fits the visible area. Pages are made from registered classes and looked up by their
 * meta-object, so objects of one kind share a page that is bound to one of them at a time. An
 * object becoming primary binds and shows the page, and losing that state, dying, a hide event or
 * the project closing takes it away. The test pages record their refreshes or are too tall to fit,
 * so that binding and scrolling can be checked.
 */
#include "document/propwnd.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "docfixture.h"
#include "document/pageobj.h"
#include "document/proppage.h"
#include "document/proppane.h"
#include "grab.h"
#include "shellbase/shellutil.h"
#include "standinkinds.h"

namespace {

// A page that remembers what it was asked to refresh.
class CTestProp : public CPropPage {
  Q_OBJECT

 public:
  CTestProp() {
    setWindowTitle(QStringLiteral("测试属性"));
    auto* layout = new QVBoxLayout(this);
    m_edit = new QLineEdit;
    m_edit->setObjectName(QStringLiteral("2005"));
    layout->addWidget(new QLabel(QStringLiteral("名称：")));
    layout->addWidget(m_edit);
    layout->addStretch();
  }
  // Kept in order, so back() is the latest refresh and the size shows whether another one came.
  void UpdateFromObject(void* object, UINT mask) override { m_updates.emplace_back(object, mask); }

  QLineEdit* m_edit;
  std::vector<std::pair<void*, UINT>> m_updates;
};

// A page much taller than the pane.
class CTallProp : public CPropPage {
  Q_OBJECT

 public:
  CTallProp() {
    setWindowTitle(QStringLiteral("高"));
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 20; ++i) layout->addWidget(new QLineEdit(QString::number(i)));
  }
};

class PropWindow : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    // Registered before any object becomes primary, since the window makes no page for a class it
    // does not know.
    CPropWnd::RegisterPageClass<CTestProp>();
    CPropWnd::RegisterPageClass<CTallProp>();
    m_pane = std::make_unique<CPropPane>();
    m_pane->resize(260, 300);
    m_pane->show();
    // Lets the pending show, resize and layout events run, so the tests start from real sizes.
    QApplication::processEvents();
  }
  void TearDown() override {
    // The reverse of SetUp: the pane goes while the base fixture is still in place.
    m_pane.reset();
    DocTest::TearDown();
  }
  CPropWnd* Wnd() const { return m_pane->GetPropWnd(); }

  std::unique_ptr<CPropPane> m_pane;
  CPageObj m_page;
};

TEST_F(PropWindow, TwoWidgetsOfAKindShareOnePage) {
  ASSERT_EQ(ThePropWnd(), Wnd());
  EXPECT_EQ(m_pane->windowTitle(), QStringLiteral("属性"));
  CStandInObj a(10, 0, 0, false, &CTestProp::staticMetaObject);
  CStandInObj b(10, 0, 0, false, &CTestProp::staticMetaObject);
  a.SetPrimary(TRUE);
  auto* page = static_cast<CTestProp*>(Wnd()->FindPage(&CTestProp::staticMetaObject));
  ASSERT_TRUE(page);
  EXPECT_TRUE(a.IsPrimary());
  EXPECT_TRUE(page->IsCurrent());
  EXPECT_TRUE(page->isVisible());
  EXPECT_EQ(m_pane->windowTitle(), QStringLiteral("测试属性"));
  b.SetPrimary(TRUE);
  // The same page as for the first object: it is bound again, not made a second time.
  EXPECT_EQ(Wnd()->GetPage(&CTestProp::staticMetaObject), page);
  EXPECT_EQ(page->GetObject(), &b);
  // A new binding refreshes with all mask bits set, while the rename further down sends mask 1.
  EXPECT_EQ(page->m_updates.back(), (std::pair<void*, UINT>{&b, 0xFFFFFFFF}));

  a.SetPrimary(FALSE);  // not the bound one: nothing
  EXPECT_FALSE(a.IsPrimary());
  EXPECT_EQ(page->GetObject(), &b);
  EXPECT_TRUE(page->IsCurrent());

  b.SetOwner(&m_page);
  b.SetName(QStringLiteral("x"));
  EXPECT_EQ(page->m_updates.back(), (std::pair<void*, UINT>{&b, 1u}));
  // The count is needed here because back() alone could not show that no refresh was added.
  const size_t updates = page->m_updates.size();
  a.SetOwner(&m_page);
  a.SetName(QStringLiteral("y"));  // not primary: no refresh
  EXPECT_EQ(page->m_updates.size(), updates);

  b.SetPrimary(FALSE);
  EXPECT_EQ(Wnd()->GetCurrentPage(), nullptr);
  // The page is hidden and not deleted, so the pointer stays good for the next object of this
  // kind.
  EXPECT_FALSE(page->isVisible());
  EXPECT_EQ(m_pane->windowTitle(), QStringLiteral("属性"));
}

TEST_F(PropWindow, AWidgetThatDiesLeavesItsPage) {
  auto a = std::make_unique<CStandInObj>(10, 0, 0, false, &CTestProp::staticMetaObject);
  a->SetPrimary(TRUE);
  CPropPage* page = Wnd()->GetCurrentPage();
  ASSERT_TRUE(page);
  // The page holds a plain pointer to its object. It must be cleared when the object dies, or a
  // later refresh would use freed memory.
  a.reset();
  EXPECT_EQ(page->GetObject(), nullptr);
  EXPECT_EQ(Wnd()->GetCurrentPage(), nullptr);
  EXPECT_EQ(m_pane->windowTitle(), QStringLiteral("属性"));
}

TEST_F(PropWindow, DesignerEventsShowAndHidePages) {
  // Made without a page class, so it is the events that decide what is shown.
  CStandInObj a(10);
  const auto* cls = &CTestProp::staticMetaObject;
  // The first parameter carries the page class and the second the object. The event takes a
  // non-const pointer, hence the cast.
  BroadcastEvent(EVT_PROP_SHOW, const_cast<QMetaObject*>(cls), reinterpret_cast<LONG_PTR>(&a));
  ASSERT_TRUE(Wnd()->GetCurrentPage());
  EXPECT_EQ(Wnd()->GetCurrentPage()->GetObject(), &a);
  BroadcastEvent(EVT_PROP_HIDE, const_cast<QMetaObject*>(cls), reinterpret_cast<LONG_PTR>(&a));
  EXPECT_EQ(Wnd()->GetCurrentPage(), nullptr);
  // Shown again so that closing the project has a page to take away.
  BroadcastEvent(EVT_PROP_SHOW, const_cast<QMetaObject*>(cls), reinterpret_cast<LONG_PTR>(&a));
  BroadcastEvent(EVT_PROJECT_CLOSED, nullptr, 0);
  EXPECT_EQ(Wnd()->GetCurrentPage(), nullptr);
  // Unknown or null classes make no page.
  EXPECT_EQ(Wnd()->GetPage(nullptr), nullptr);
  // A valid meta-object, but not of a registered page class.
  EXPECT_EQ(Wnd()->GetPage(&QObject::staticMetaObject), nullptr);
  BroadcastEvent(EVT_PROP_SHOW, const_cast<QMetaObject*>(&QObject::staticMetaObject), reinterpret_cast<LONG_PTR>(&a));
  EXPECT_EQ(Wnd()->GetCurrentPage(), nullptr);
}

TEST_F(PropWindow, ATallPageScrollsAndKeepsThePanesWidth) {
  CStandInObj a(10, 0, 0, false, &CTallProp::staticMetaObject);
  a.SetPrimary(TRUE);
  CPropPage* page = Wnd()->GetCurrentPage();
  ASSERT_TRUE(page);
  QApplication::processEvents();
  const int height = page->GetOriginalSize().height();
  EXPECT_GT(height, Wnd()->viewport()->height());
  QScrollBar* bar = Wnd()->verticalScrollBar();
  // The scroll range is the part that does not fit: a page of 600 in a viewport of 250 would
  // scroll by up to 350.
  EXPECT_EQ(bar->maximum(), height - Wnd()->viewport()->height());
  EXPECT_EQ(page->width(), Wnd()->viewport()->width());
  EXPECT_TRUE(WriteGrab(*m_pane, QStringLiteral("proppane_tall")));
  bar->setValue(100);
  // Scrolling moves the whole page up by the bar's value and leaves its height alone.
  EXPECT_EQ(page->y(), -100);
  EXPECT_EQ(page->height(), height);
  m_pane->resize(400, 300);
  QApplication::processEvents();
  EXPECT_EQ(page->width(), Wnd()->viewport()->width());
  // More than the pane's first width of 260, so the page did grow with it; the height and the
  // scroll range do not depend on the width.
  EXPECT_GT(page->width(), 300);
  EXPECT_EQ(bar->maximum(), height - Wnd()->viewport()->height());
}

TEST_F(PropWindow, HidingAPageTakesTheFocusOutAndEnterNeverClosesIt) {
  CStandInObj a(10, 0, 0, false, &CTestProp::staticMetaObject);
  CStandInObj b(10, 0, 0, false, &CTallProp::staticMetaObject);
  a.SetPrimary(TRUE);
  auto* page = static_cast<CTestProp*>(Wnd()->GetCurrentPage());
  // The edit can get the keyboard focus just in an active window.
  QApplication::setActiveWindow(m_pane.get());
  page->m_edit->setFocus();
  // Both keys would close an ordinary dialog, but a page must stay where it is and keep the focus.
  QTest::keyClick(page->m_edit, Qt::Key_Escape);
  QTest::keyClick(page->m_edit, Qt::Key_Return);
  EXPECT_TRUE(page->isVisible());
  EXPECT_TRUE(page->m_edit->hasFocus());
  EXPECT_TRUE(WriteGrab(*m_pane, QStringLiteral("proppane")));
  a.SetPrimary(FALSE);
  b.SetPrimary(TRUE);
  // Otherwise typing would still go into a field that is no longer on screen.
  EXPECT_FALSE(page->m_edit->hasFocus());
  EXPECT_EQ(m_pane->windowTitle(), QStringLiteral("高"));
}

}  // namespace

#include "propwnd_test.moc"
