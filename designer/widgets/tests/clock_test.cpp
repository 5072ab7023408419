// The clock: placeholder, the format menu of the page's language with its
// pinned items for a fixed time, building a picture from the menu with undo,
// the language following the page, clearing, and the QLocale pattern
// conversion.
#include <QAction>
#include <QMenu>

#include "grab.h"
#include "regkindsfixture.h"
#include "shellbase/shellutil.h"
#include "widgets/drawclock.h"
#include "widgets/drawclockprop.h"
#include "widgets/mytimeformats.h"

namespace {

// Checks a clock widget and its format menu against a fixed time, so that previews and menu items
// can be compared as exact strings. MenuItems builds the menu directly, while PickCommand clicks
// the page's link and lets a presenter choose in place of the user. The picked picture ends up in
// the clock's text, where each field starts with a percent sign. The language is set on the
// clock's owner and affects both the preview and the menu.
constexpr int kFormat = 2015;

// Thursday 2026-03-05 14:07:09.
constexpr SYSTEMTIME kFixed{2026, 3, 4, 5, 14, 7, 9, 0};

class Clock : public RegKindsTest {
 protected:
  void SetUp() override {
    RegKindsTest::SetUp();
    // The time is fixed before the clock and its page exist, so neither sees the real one.
    SetClockNow([] { return kFixed; });
    m_obj = Place(new CDrawClock(10, 20));
    ASSERT_TRUE(m_obj);
    m_obj->SetSize(200, 30);
    m_obj->SetFont(1);
    m_clockPage = ShowPage<CDrawClockProp>(m_obj);
  }
  void TearDown() override {
    // Empty functions take both hooks back, so the fixed time and the last presenter do not reach
    // a later test.
    SetClockNow({});
    SetPopupMenuPresenter({});
    RegKindsTest::TearDown();
  }
  // The menu's items as "text|command", separators as "-".
  QStringList MenuItems() {
    QMenu menu;
    m_clockPage->BuildFormatMenu(*m_obj, menu);
    QStringList items;
    for (QAction* a : menu.actions())
      items << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char('|') + a->data().toString());
    return items;
  }
  // Picks the menu item with that command.
  void PickCommand(int command) {
    // The command is captured by value because the presenter stays installed after this method
    // returns. A null result means that nothing was picked.
    SetPopupMenuPresenter([command](QMenu& menu, const QPoint&) -> QAction* {
      for (QAction* a : menu.actions())
        if (!a->isSeparator() && a->data().toInt() == command) return a;
      return nullptr;
    });
    ClickLink(kFormat);
  }
  CDrawClock* m_obj = nullptr;
  CDrawClockProp* m_clockPage = nullptr;
};

TEST_F(Clock, ANewClockShowsThePlaceholder) {
  EXPECT_TRUE(m_obj->GetText().isEmpty());
  // 0x0804 is the Windows language id of Simplified Chinese (China).
  EXPECT_EQ(m_obj->GetLcid(), 0x0804u);
  EXPECT_EQ(Draw(*m_obj), Draw(*m_obj, kStrClockHint));
  EXPECT_EQ(LoadStr(kStrClockHint), QStringLiteral("<时钟控件，请设置格式>"));
  m_obj->SetText(QStringLiteral("%HH:%mm"));
  EXPECT_EQ(m_obj->Preview(), QStringLiteral("14:07"));
  EXPECT_NE(Draw(*m_obj), Draw(*m_obj, kStrClockHint));
}

TEST_F(Clock, TheMenusOfTwoLanguagesArePinned) {
  const QStringList chinese = MenuItems();
  // Only the owner's language changes here; the second list comes from building the menu afresh.
  m_obj->GetOwner()->SetLanguage(0x0409);
  const QStringList english = MenuItems();
  EXPECT_EQ(chinese, QStringList({QStringLiteral("2026/3/5\t%yyyy/%M/%d|1000"),
                                  QStringLiteral("2026年3月5日星期四\t%yyyy年%M月%d日%dddd|1001"), QStringLiteral("-"),
                                  QStringLiteral("14:07\t%HH:%mm|2000"), QStringLiteral("14:07:09\t%HH:%mm:%ss|2001")}));
  EXPECT_EQ(english, QStringList({QStringLiteral("3/5/26\t%M/%d/%yy|1000"),
                                  QStringLiteral("Thursday, March 5, 2026\t%dddd, %MMMM %d, %yyyy|1001"),
                                  QStringLiteral("-"), QStringLiteral("2:07 PM\t%h:%mm %tt|2000"),
                                  QStringLiteral("2:07:09 PM\t%h:%mm:%ss %tt|2001")}));
}

TEST_F(Clock, ADateThenATimeJoinAndOneUndoTakesOnlyTheSecond) {
  const QStringList items = MenuItems();
  const int separator = static_cast<int>(items.indexOf(QStringLiteral("-")));
  ASSERT_GT(separator, 0);
  // Cuts the picture out of an item: "2026/3/5\t%yyyy/%M/%d|1000" gives "%yyyy/%M/%d".
  const QString date = items[0].section(QLatin1Char('\t'), 1).section(QLatin1Char('|'), 0, 0);
  const QString time = items[separator + 1].section(QLatin1Char('\t'), 1).section(QLatin1Char('|'), 0, 0);
  PickCommand(CDrawClockProp::kFirstDateCommand);
  PickCommand(CDrawClockProp::kFirstTimeCommand);
  // The second pick is appended without a space, giving "%yyyy/%M/%d%HH:%mm".
  EXPECT_EQ(m_obj->GetText(), date + time);
  History().undo();
  EXPECT_EQ(m_obj->GetText(), date);
  History().undo();
  EXPECT_TRUE(m_obj->GetText().isEmpty());
  PickCommand(999);  // no such item: nothing
  PickCommand(CDrawClockProp::kFirstTimeCommand + 50);
  EXPECT_FALSE(History().can_undo());
}

TEST_F(Clock, ThePreviewAndTheMenuFollowThePagesLanguage) {
  m_obj->SetText(QStringLiteral("%dddd %MMMM"));
  EXPECT_EQ(m_obj->Preview(), QStringLiteral("星期四 三月"));
  const QStringList before = MenuItems();
  m_obj->GetOwner()->SetLanguage(0x0409);
  EXPECT_EQ(m_obj->Preview(), QStringLiteral("Thursday March"));
  EXPECT_NE(MenuItems(), before);
}

TEST_F(Clock, ClearingRecordsOnlyAChange) {
  // The flag clicks the clearing part of the link; with the text already empty, no undo step may
  // appear.
  ClickLink(kFormat, true);
  EXPECT_FALSE(History().can_undo());
  m_obj->SetText(QStringLiteral("%HH"));
  ClickLink(kFormat, true);
  EXPECT_TRUE(m_obj->GetText().isEmpty());
  History().undo();
  EXPECT_EQ(m_obj->GetText(), QStringLiteral("%HH"));
}

TEST_F(Clock, QLocalePatternsBecomeWindowsPictures) {
  // In Qt, h counts to 12 only when the pattern has an AM/PM mark, so "h:mm:ss" becomes "H:mm:ss"
  // while "h:mm AP" keeps its h. The time zone t goes together with the space before it, zzz goes
  // but leaves its dot, and quoted text is copied unchanged.
  const struct {
    const char* qt;
    const char* windows;
  } cases[] = {
      {"h:mm AP", "h:mm tt"},     {"h:mm:ss ap t", "h:mm:ss tt"}, {"HH:mm:ss", "HH:mm:ss"},
      {"h:mm:ss", "H:mm:ss"},     {"hh:mm:ss.zzz", "HH:mm:ss."},  {"yyyy'年'M'月'd'日'", "yyyy'年'M'月'd'日'"},
      {"dddd, MMMM d, yyyy", "dddd, MMMM d, yyyy"}, {"'at' h", "'at' H"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CMyTimeFormats::WindowsPicture(QString::fromUtf8(c.qt)), QString::fromUtf8(c.windows)) << c.qt;
}

TEST_F(Clock, Grab) {
  m_obj->SetText(QStringLiteral("%yyyy-%MM-%dd %HH:%mm"));
  m_page->UpdateFromObject(m_obj, DRAWOBJ_CHANGED_ALL);
  EXPECT_TRUE(GrabShows(*m_page, QStringLiteral("CDrawClockProp"), QStringLiteral("清除 设置...")));
}

}  // namespace
