// The canvas: its address setter, placeholder, persistence and page.
#include "grab.h"
#include "regwidgetfixture.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawcanvas.h"
#include "widgets/drawcanvasprop.h"

namespace {

// Exercises one placed canvas directly through SetAddr and through its property page. Entries
// typed into edit 2006 reach the object's address, and Shown reads back the text the page then
// displays. Tests that use the page call OpenPage themselves, once SetUp has placed m_obj. The
// undo history and the project's modified flag tell whether a call recorded a change.
class Canvas : public RegWidgetTest {
 protected:
  void SetUp() override {
    RegWidgetTest::SetUp();
    m_obj = Place(new CDrawCanvas(10, 20));
    ASSERT_TRUE(m_obj);
    m_obj->SetSize(120, 60);
  }
  void OpenPage() {
    m_page = std::make_unique<CDrawCanvasProp>();
    m_page->resize(300, 300);
    m_page->show();
    m_page->Attach(m_obj, DRAWOBJ_CHANGED_ALL);
  }
  void TearDown() override {
    // The page is attached to m_obj, so it goes before the base class tears down.
    m_page.reset();
    RegWidgetTest::TearDown();
  }
  QString Shown() { return Ctrl<CPropCtrlEdit>(m_page.get(), 2006)->text(); }

  CDrawCanvas* m_obj = nullptr;
  std::unique_ptr<CDrawCanvasProp> m_page;
};

TEST_F(Canvas, SetAddrRefusesAboveTheRangeAndIgnoresAnUnchangedValue) {
  EXPECT_TRUE(m_obj->SetAddr(0x20000));
  EXPECT_FALSE(m_obj->SetAddr(0x20001));
  EXPECT_EQ(m_obj->GetAddr(), 0x20000u);
  // Cleared so that only the repeated call could set it again; an unchanged value still succeeds.
  Project().SetModified(FALSE);
  EXPECT_TRUE(m_obj->SetAddr(0x20000));
  EXPECT_FALSE(Project().IsModified());
}

TEST_F(Canvas, DrawsOnlyThePlaceholder) {
  m_obj->SetAddr(5);
  EXPECT_EQ(Draw(*m_obj), Placeholder(*m_obj, kStrCanvasHint));
}

TEST_F(Canvas, PageTakesAddressesUpTo20000HAndShowsTheStoredOneOtherwise) {
  OpenPage();
  EXPECT_EQ(m_page->windowTitle(), QStringLiteral("属性-画板"));
  EXPECT_EQ(Shown(), QStringLiteral("00000H(0)"));
  const struct {
    const char* typed;
    UINT stored;
    const char* shown;
  } cases[] = {
      {"131072", 0x20000, "20000H(131072)"}, {"12", 12, "0000CH(12)"},           {"20000H", 0x20000, "20000H(131072)"},
      {"20001H", 0x20000, "20000H(131072)"}, {"abc", 0x20000, "20000H(131072)"}, {"", 0x20000, "20000H(131072)"},
  };
  // The cases run in sequence, so a refused entry keeps the value before it. Starting from 1 makes
  // the first entry a change.
  m_obj->SetAddr(1);
  for (const auto& c : cases) {
    Enter(m_page.get(), 2006, QString::fromUtf8(c.typed));
    EXPECT_EQ(m_obj->GetAddr(), c.stored) << c.typed;
    EXPECT_EQ(Shown(), QString::fromUtf8(c.shown)) << c.typed;
  }
  // Three entries change the address, 1 to 131072 to 12 to 131072; the refused ones record
  // nothing.
  EXPECT_EQ(UndoAll(), 3);
  EXPECT_EQ(m_obj->GetAddr(), 1u);
  EXPECT_TRUE(WriteGrab(*m_page, QStringLiteral("CDrawCanvasProp")));
}

TEST_F(Canvas, LettersOnAZeroAddressShowZero) {
  OpenPage();
  Enter(m_page.get(), 2006, QStringLiteral("xyz"));
  EXPECT_EQ(Shown(), QStringLiteral("00000H(0)"));
  EXPECT_FALSE(History().can_undo());
}

TEST_F(Canvas, ALoadedAddressAboveTheRangeStaysUntilASetterRuns) {
  CVelXmlNode item = Saved(*m_obj);
  ASSERT_TRUE(SUCCEEDED(item.RemoveChild(item.FindChild(QStringLiteral("Addr")))));
  // Load keeps 0x30000 as it is, and saving writes it in decimal.
  item.WriteUInt(QStringLiteral("Addr"), 0x30000);
  CDrawCanvas loaded(0, 0);
  loaded.Load(item);
  EXPECT_EQ(loaded.GetAddr(), 0x30000u);
  EXPECT_EQ(Saved(loaded).FindChild(QStringLiteral("Addr")).Text(), QStringLiteral("196608"));
  EXPECT_TRUE(loaded.SetAddr(7));
  EXPECT_EQ(loaded.GetAddr(), 7u);
}

}  // namespace
