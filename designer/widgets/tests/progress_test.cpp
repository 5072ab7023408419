// The progress bar: fill and rest by direction, text centred or following the
// fill, placeholders, setter rules, its page and its undo records.
#include <QCheckBox>
#include <QTest>

#include "document/propctrlcbx.h"
#include "document/propctrllink.h"
#include "gaugefixture.h"
#include "grab.h"
#include "widgets/drawprogress.h"
#include "widgets/drawprogressprop.h"
#include "widgets/sudodrawprogressrd.h"

namespace {

// These are the colours of a new bar, so the tests can check fill and rest without setting any.
constexpr QRgb kFg = 0xFFADD8E6, kBk = 0xFFD3D3D3;

// A progress bar that remembers the masks it was marked with.
class CMarkedProgress : public CDrawProgress {
 public:
  using CDrawProgress::CDrawProgress;
  void UpdateProperties(UINT mask) override {
    marks.push_back(mask);
    CDrawProgress::UpdateProperties(mask);
  }
  std::vector<UINT> marks;
};

// The register holds 50 in the range 0 to 200, which is 25 percent: a bar 100 pixels wide fills 25
// of them, and one 80 high fills 20.
class Progress : public GaugeTest {
 protected:
  void SetUp() override {
    GaugeTest::SetUp();
    m_reg = AddReg([](IProjReg* r) { return r->SetTypeU8(50, 0, 200); });
  }
  int m_reg = -1;
};

TEST_F(Progress, FillAndRestFollowTheDirection) {
  // Directions 0 and 1 fill from the left and from the right, 2 and 3 from the top and from the
  // bottom. The vertical cases use a height of 80 so that a quarter is 20 whole pixels.
  const struct {
    int direction, height;
    RECT fill, rest;
  } cases[] = {
      {0, 20, {0, 0, 25, 20}, {25, 0, 100, 20}},
      {1, 20, {75, 0, 100, 20}, {0, 0, 75, 20}},
      {2, 80, {0, 0, 100, 20}, {0, 20, 100, 80}},
      {3, 80, {0, 60, 100, 80}, {0, 0, 100, 60}},
      {7, 20, {0, 0, 25, 20}, {25, 0, 100, 20}},  // any other value fills left to right
  };
  for (const auto& c : cases) {
    CDrawProgress bar(0, 0);
    bar.SetSize(100, c.height);
    bar.SetReg(m_reg);
    bar.SetDirection(c.direction);
    // An unknown direction such as 7 is stored as given; it is the drawing that treats it as left
    // to right.
    EXPECT_EQ(bar.GetDirection(), c.direction);
    const QImage drawn = Draw(bar);
    EXPECT_TRUE(Filled(drawn, c.fill, kFg)) << c.direction;
    EXPECT_TRUE(Filled(drawn, c.rest, kBk)) << c.direction;
    // Right and bottom are exclusive, so the first column and row past the bar must still show the
    // surface.
    EXPECT_EQ(drawn.pixel(100, 0), kBack);
    EXPECT_EQ(drawn.pixel(0, c.height), kBack);
  }
}

TEST_F(Progress, ATransparentBackgroundLeavesTheRestAndTheEndsFillAll) {
  CDrawProgress bar(0, 0);
  bar.SetSize(100, 20);
  bar.SetReg(m_reg);
  bar.SetBkMode(0);
  EXPECT_TRUE(Filled(Draw(bar), RECT{25, 0, 100, 20}, kBack));
  bar.SetBkMode(1);
  // The bar reads the register when it is drawn, so a new value shows without binding again. The
  // minimum leaves no fill and the maximum leaves no rest.
  Reg(m_reg)->SetValueU8(0);
  EXPECT_TRUE(Filled(Draw(bar), RECT{0, 0, 100, 20}, kBk));
  Reg(m_reg)->SetValueU8(200);
  EXPECT_TRUE(Filled(Draw(bar), RECT{0, 0, 100, 20}, kFg));
}

TEST_F(Progress, PlaceholdersNameWhatIsMissing) {
  CDrawProgress bar(10, 10);
  bar.SetSize(150, 40);
  EXPECT_EQ(Draw(bar), Placeholder(bar, kStrProgressNeedReg));
  // Minimum and maximum are both 5, so there is no range to take a share of, and the bar shows a
  // placeholder instead.
  const int flat = AddReg([](IProjReg* r) { return r->SetTypeS16(5, 5, 5); });
  bar.SetReg(flat);
  // Without this check a refused binding could be mistaken for the missing range.
  ASSERT_EQ(bar.GetRegAddress(), flat);
  EXPECT_EQ(Draw(bar), Placeholder(bar, kStrProgressHint));
  bar.SetReg(m_reg);
  // The text has to be switched on first: SetTextFont is ignored while it is hidden.
  bar.SetShowText(TRUE);
  bar.SetTextFont(77);  // not in the project
  EXPECT_EQ(Draw(bar), Placeholder(bar, kStrProgressNeedFont));
}

TEST_F(Progress, AFollowingPercentTextShortensTheFillAndStartsAtItsEnd) {
  CDrawProgress bar(0, 0);
  bar.SetSize(200, 30);
  bar.SetReg(m_reg);
  bar.SetShowText(TRUE);
  bar.SetTextFont(1);
  bar.SetPercentMode(TRUE);
  bar.SetShowPercent(TRUE);
  bar.SetTextPos(CDrawProgress::kTextFollow);
  bar.SetTextColor(0xFFFF0000);
  // Text that follows the fill keeps room for the widest value, "100%", so it still fits when the
  // bar is full. The fill is a quarter of the remaining room, not of the 200 pixels.
  const int room = 200 - TextWidth(1, QStringLiteral("100%"));
  const int fillRight = room / 4;
  const int textWidth = TextWidth(1, QStringLiteral("25%"));
  const int fontHeight = Font(1)->GetHeight();
  const RECT textBox{fillRight, (30 - fontHeight) / 2, fillRight + textWidth, (30 - fontHeight) / 2 + fontHeight};
  const QImage drawn = Draw(bar);
  EXPECT_TRUE(Filled(drawn, RECT{0, 0, fillRight, 30}, kFg));
  // The same text drawn straight into its box: the bar's pixels there.
  const QImage direct = Direct([&](IProjGraph* g) {
    // The rest is painted before the text, as in the bar, so that blended glyph edges mix with the
    // same colour.
    const RECT rest{fillRight, 0, 200, 30};
    g->FillRect(kBk, &rest);
    g->DrawTextW(Font(1).get(), 9, 0xFFFF0000, &textBox, QStringLiteral("25%"), 3, TRUE);
  });
  EXPECT_EQ(drawn.copy(fillRight, 0, 200 - fillRight, 30), direct.copy(fillRight, 0, 200 - fillRight, 30));
  // Two images without any text would also compare equal, so at least one pixel of the pure text
  // colour must be there.
  bool red = false;
  for (int y = textBox.top; y < textBox.bottom; ++y)
    for (int x = textBox.left; x < textBox.right; ++x) red |= drawn.pixel(x, y) == 0xFFFF0000u;
  EXPECT_TRUE(red);
}

TEST_F(Progress, NumbersFormatWithClampedDecimals) {
  EXPECT_EQ(CDrawProgress::FormatNumber(12.345, 2, FALSE), QStringLiteral("12.35"));
  EXPECT_EQ(CDrawProgress::FormatNumber(100, 0, TRUE), QStringLiteral("100%"));
  // Decimals are held to 0 to 9: 42 gives nine zeros and -3 gives a whole number.
  EXPECT_EQ(CDrawProgress::FormatNumber(1, 42, FALSE), QStringLiteral("1.000000000"));
  EXPECT_EQ(CDrawProgress::FormatNumber(1, -3, FALSE), QStringLiteral("1"));
}

TEST_F(Progress, SetterRules) {
  CDrawProgress bar(0, 0);
  bar.SetBkMode(3);
  EXPECT_EQ(bar.GetBkMode(), 1);
  bar.SetPrecision(10);
  // FormatNumber would clamp 10 to 9 decimals, but the setter does not: the precision reads 0
  // afterwards.
  EXPECT_EQ(bar.GetPrecision(), 0);
  bar.SetPrecision(5);
  EXPECT_EQ(bar.GetPrecision(), 5);
  // The text's own properties only while the text is shown.
  bar.SetTextPos(1);
  // While the text is hidden these calls are dropped, not kept for later, so the getters still
  // return a new bar's values.
  bar.SetTextFont(1);
  bar.SetPercentMode(TRUE);
  EXPECT_EQ(bar.GetTextPos(), 0);
  EXPECT_EQ(bar.GetTextFont(), -1);
  EXPECT_FALSE(bar.GetPercentMode());
  bar.SetShowText(TRUE);
  bar.SetTextPos(1);
  EXPECT_EQ(bar.GetTextPos(), 1);
}

TEST_F(Progress, SaveAndReloadKeepEveryField) {
  CDrawProgress bar(3, 4);
  bar.SetSize(90, 30);
  bar.SetReg(m_reg);
  bar.SetDirection(2);
  bar.SetFgColor(0xFF112233);
  bar.SetBkColor(0xFF445566);
  // This comes before the other text properties because their setters do nothing until the text is
  // shown.
  bar.SetShowText(TRUE);
  bar.SetPercentMode(TRUE);
  bar.SetShowPercent(TRUE);
  bar.SetTextFont(1);
  bar.SetTextColor(0xFF778899);
  bar.SetTextPos(1);
  bar.SetPrecision(3);
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString("<Item Type=\"Progress\"/>"), S_OK);
  CVelXmlNode item = doc.Root();
  bar.Save(item);
  CDrawProgress back(0, 0);
  back.Load(doc.Root());
  // The left edge 3 plus the width 90 gives 93, so this checks both position and size.
  EXPECT_EQ(back.GetRect().right, 93);
  EXPECT_EQ(back.GetRegAddress(), m_reg);
  EXPECT_EQ(back.GetDirection(), 2);
  EXPECT_EQ(back.GetFgColor(), 0xFF112233u);
  EXPECT_EQ(back.GetBkColor(), 0xFF445566u);
  EXPECT_TRUE(back.GetShowText());
  EXPECT_TRUE(back.GetPercentMode());
  EXPECT_TRUE(back.GetShowPercent());
  EXPECT_EQ(back.GetTextFont(), 1);
  EXPECT_EQ(back.GetTextColor(), 0xFF778899u);
  EXPECT_EQ(back.GetTextPos(), 1);
  EXPECT_EQ(back.GetPrecision(), 3);
}

// The page is attached to a bar that logs its update masks, so a test can see which properties a
// change or its undo reports.
class ProgressPage : public Progress {
 protected:
  void SetUp() override {
    Progress::SetUp();
    m_obj = Place(new CMarkedProgress(10, 20));
    ASSERT_TRUE(m_obj);
    m_obj->SetSize(120, 30);
    m_page = std::make_unique<CDrawProgressProp>();
    m_page->resize(320, 520);
    m_page->show();
    m_page->Attach(m_obj, DRAWOBJ_CHANGED_ALL);
  }
  void TearDown() override {
    // The page is destroyed before the base fixture cleans up, as it is still attached to the bar.
    m_page.reset();
    Progress::TearDown();
  }
  template <class T>
  T* Ctrl(int id) {
    return m_page->findChild<T*>(QString::number(id));
  }
  void Choose(int id, int index) {
    // Setting the index from code does not make a combo box emit activated, which Qt keeps for the
    // user's choice, so the signal is emitted by hand.
    Ctrl<CPropCtrlCbx>(id)->setCurrentIndex(index);
    emit Ctrl<CPropCtrlCbx>(id)->activated(index);
  }
  void Click(int id, const QString& link = QStringLiteral("Link")) {
    emit Ctrl<CPropCtrlLink>(id)->linkActivated(link);
  }

  CMarkedProgress* m_obj = nullptr;
  std::unique_ptr<CDrawProgressProp> m_page;
};

TEST_F(ProgressPage, TextControlsFollowTheSwitchAndPrecisionAppliesAnyway) {
  EXPECT_FALSE(Ctrl<CPropCtrlCbx>(2522)->isEnabled());
  // The signal reaches the page although the box is disabled, and the precision is taken even with
  // the text hidden.
  Choose(2522, 5);
  EXPECT_EQ(m_obj->GetPrecision(), 5);
  Choose(2515, 1);
  EXPECT_EQ(m_obj->GetTextPos(), 0);
  // The bar refused the new text position, so the box must go back to the stored 0 and not keep
  // showing the choice.
  EXPECT_EQ(Ctrl<CPropCtrlCbx>(2515)->currentData().toInt(), 0);
  // The precision made the one entry; the refused text position made none.
  EXPECT_EQ(UndoAll(), 1);
  EXPECT_EQ(m_obj->GetPrecision(), 0);
  Ctrl<QCheckBox>(2514)->click();
  EXPECT_TRUE(m_obj->GetShowText());
  EXPECT_TRUE(Ctrl<CPropCtrlCbx>(2515)->isEnabled());
  Choose(2515, 1);
  EXPECT_EQ(m_obj->GetTextPos(), 1);
  Choose(2518, 3);
  EXPECT_EQ(m_obj->GetDirection(), 3);
  // The three entries are the text switch, the text position and the direction.
  EXPECT_EQ(UndoAll(), 3);
  EXPECT_FALSE(m_obj->GetShowText());
  EXPECT_EQ(m_obj->GetDirection(), 0);
  EXPECT_TRUE(WriteGrab(*m_page, QStringLiteral("widgets_progress_page")));
}

TEST_F(ProgressPage, ColoursAndTheirUndoMarkTheirBits) {
  m_shell.color = 0xFF010203;
  Click(2517);
  EXPECT_EQ(m_obj->GetBkColor(), 0xFF010203u);
  EXPECT_EQ(Ctrl<CPropCtrlLink>(2517)->GetMarkup().contains(QStringLiteral("#FF010203")), true);
  Click(2517);  // the same colour again: no entry
  // The marks of the change itself are dropped, so what is compared below comes from the undo
  // alone.
  m_obj->marks.clear();
  EXPECT_EQ(UndoAll(), 1);
  EXPECT_EQ(m_obj->GetBkColor(), kBk);
  // The undo must report once and with this single bit, not with a mask for all properties.
  EXPECT_EQ(m_obj->marks, std::vector<UINT>{PROGRESS_CHANGED_BKCOLOR});
  // Mode 0 is the transparent background, which has no use for a colour, so the page hides that
  // link.
  Choose(2520, 0);
  EXPECT_FALSE(Ctrl<CPropCtrlLink>(2517)->isVisibleTo(m_page.get()));
  Click(2513);  // the text colour only while the text is shown
  EXPECT_EQ(m_obj->GetTextColor(), 0u);
}

TEST_F(ProgressPage, RegisterLinkAndDoubleClickRecordAChangedBinding) {
  m_shell.regAddress = m_reg;
  Click(2510);
  EXPECT_EQ(m_obj->GetRegAddress(), m_reg);
  Click(2510, QStringLiteral("Clear"));
  EXPECT_EQ(m_obj->GetRegAddress(), -1);
  Click(2510, QStringLiteral("Clear"));  // nothing bound: nothing recorded
  // Activate stands for the double click and asks the shell for a register, as the link does.
  m_obj->Activate(TRUE);
  EXPECT_EQ(m_obj->GetRegAddress(), m_reg);
  m_obj->Activate(TRUE);  // the same register: no entry
  m_shell.regAddress.reset();
  m_obj->Activate(TRUE);  // cancelled
  // Binding, clearing and binding again make three entries; the empty "Clear", the same register
  // and the cancelled choice add none.
  EXPECT_EQ(UndoAll(), 3);
  EXPECT_EQ(m_obj->GetRegAddress(), -1);
}

}  // namespace
