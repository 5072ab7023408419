// The trend chart: its channel list, preview, setters, persistence, the
// settings dialog seam with its undo step, and the page.
#include <functional>

#include "document/propctrllink.h"
#include "grab.h"
#include "regwidgetfixture.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawtrendchart.h"
#include "widgets/drawtrendchartprop.h"
#include "widgets/sudodrawtrendchartrd.h"

namespace {

// Checks one trend chart through its channel list, painted pixels, setters, saved XML, undo
// history and property page. The fixture places a 200 x 100 chart on a project page with a fixed
// preview seed and three registers, so preview numbers and pixels repeat from run to run. Tests of
// the settings dialog put a lambda into the fake shell; the lambda edits the chart as a user
// would, and the test then counts and replays the undo steps. The project owns the chart, so
// closing the project ends the life of m_obj.
constexpr UINT kSelect = 0x130, kOffset = 0x131, kOffset2 = 0x132;
constexpr DWORD kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// The fake shell with a settings dialog that runs `dialog` on the chart.
class CTrendShell : public CFakeShell {
 public:
  // Counts the call even when no lambda is set; the answer is then IDCANCEL, which is how the
  // cancel test gets its cancelled dialog.
  int RunTrendChartDialog(CDrawTrendChart& chart) override {
    ++dialogCalls;
    return dialog ? dialog(chart) : IDCANCEL;
  }
  std::function<int(CDrawTrendChart&)> dialog;
  int dialogCalls = 0;
};

class TrendChart : public RegWidgetTest {
 protected:
  void SetUp() override {
    RegWidgetTest::SetUp();
    // Set after the base set-up, so that this shell is the one in force when a dialog is asked
    // for.
    SetShellServices(&m_trendShell);
    // Seeded before the chart exists, so its first preview numbers come from this seed whenever it
    // draws them.
    CDrawTrendChart::SetPreviewSeed(42);
    m_obj = Place(new CDrawTrendChart(0, 0));
    ASSERT_TRUE(m_obj);
    m_obj->SetSize(200, 100);
    AddReg(kSelect, [](IProjReg* r) { return r->SetTypeU8(0, 0, 255); });
    AddS32(kOffset, 0);
    AddS32(kOffset2, 0);
  }
  void TearDown() override {
    // The property page is attached to the chart, so it goes before the base tear-down. The
    // preview seed belongs to the class, not to one chart, and would carry over into later tests.
    m_page.reset();
    CDrawTrendChart::SetPreviewSeed(std::nullopt);
    RegWidgetTest::TearDown();
  }
  // Three channels in red, green and blue.
  void AddThree() {
    const DWORD colours[] = {kRed, kGreen, kBlue};
    // AddChannel returns the index of the new channel, here 0, 1 and 2. Show(1), Show(2) and
    // Show(4) then leave only red, green or blue.
    for (DWORD colour : colours) m_obj->Channels().GetAt(m_obj->Channels().AddChannel()).m_crColor = colour;
  }
  // Shows only the channels of `mask` through the select register.
  void Show(UINT mask) {
    m_obj->SetRegChannelSel(kSelect);
    Reg(kSelect)->SetValueU8(mask);
  }
  static int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
  }

  CTrendShell m_trendShell;
  CDrawTrendChart* m_obj = nullptr;
  std::unique_ptr<CDrawTrendChartProp> m_page;
};

TEST_F(TrendChart, ChannelListAddsUpToEightAndRemovesWithoutRenumbering) {
  CTrendChannelList list;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list.AddChannel(), i);
  EXPECT_EQ(list.AddChannel(), -1);
  EXPECT_EQ(list.GetCount(), 8);
  list.RemoveAll();
  for (int i = 0; i < 3; ++i) list.AddChannel();
  EXPECT_EQ(list.GetAt(0).m_crColor, 0xFF000000u);
  list.RemoveChannel(1);
  // Indexes 5 and -1 lie outside the two channels left and must change nothing. The survivors keep
  // ids 0 and 2, so an id is not an index.
  list.RemoveChannel(5);
  list.RemoveChannel(-1);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetAt(0).m_nId, 0);
  EXPECT_EQ(list.GetAt(1).m_nId, 2);
}

TEST_F(TrendChart, ChannelsCompareByIdColourAndRegisterAddresses) {
  CTrendChannelList a, b;
  a.AddChannel();
  b.AddChannel();
  EXPECT_TRUE(a.Equals(b));
  ASSERT_TRUE(b.GetAt(0).m_regs[CTrendChannel::kOffsetY].SetAddress(kOffset));
  EXPECT_FALSE(a.Equals(b));
  // Assigning a channel copies its register binding too, otherwise the lists would still differ at
  // kOffsetY.
  a.GetAt(0) = b.GetAt(0);
  EXPECT_TRUE(a.Equals(b));
  a.GetAt(0).m_crColor = kRed;
  EXPECT_FALSE(a.Equals(b));
  b.AddChannel();
  EXPECT_FALSE(a.Equals(b));
}

TEST_F(TrendChart, NoChannelShowsThePlaceholderAndASelectOfZeroNothing) {
  EXPECT_EQ(Draw(*m_obj), Placeholder(*m_obj, kStrTrendChartHint));
  AddThree();
  Show(0);
  // The drawing surface is 200 x 150, larger than the chart, and all of its pixels must still be
  // background.
  EXPECT_EQ(Count(Draw(*m_obj), kBack), 200 * 150);
}

TEST_F(TrendChart, ASelectOfFiveShowsChannelsZeroAndTwo) {
  AddThree();
  // 5 is binary 101, so bits 0 and 2 select red and blue, and green stays hidden.
  Show(5);
  const QImage image = Draw(*m_obj);
  EXPECT_GT(Count(image, kRed), 0);
  EXPECT_EQ(Count(image, kGreen), 0);
  EXPECT_GT(Count(image, kBlue), 0);
  m_obj->SetRegChannelSel(-1);  // no select register: all
  EXPECT_GT(Count(Draw(*m_obj), kGreen), 0);
}

TEST_F(TrendChart, TheThreePatternsArePinnedForAFixedSeed) {
  // minstd_rand seeded with 42: half periods 2, 7, 7 and insets 32, 7, 37 on 200 x 100.
  EXPECT_EQ(m_obj->GetPreview(0), 2027382);
  // Each number is the one before times 48271, modulo 2^31 - 1. The first is 42 * 48271 = 2027382,
  // still below the modulus.
  EXPECT_EQ(m_obj->GetPreview(1), 1226992407);
  EXPECT_EQ(m_obj->GetPreview(2), 551494037);
  AddThree();
  Show(1);  // triangle: (0, 68) up to (2, 32) down to (4, 68)
  QImage image = Draw(*m_obj);
  // With a half period of 2, x = 198 is 99 half periods along, an odd number, so the triangle is
  // at its top, y = 32, again.
  for (QPoint p : {QPoint(0, 68), QPoint(2, 32), QPoint(4, 68), QPoint(6, 32), QPoint(198, 32)})
    EXPECT_EQ(image.pixel(p), kRed) << p.x() << "," << p.y();
  EXPECT_EQ(image.pixel(2, 68), kBack);
  Show(2);  // square: high 0..7, down at 7, low 7..14, up at 14
  image = Draw(*m_obj);
  for (QPoint p : {QPoint(3, 7), QPoint(7, 50), QPoint(10, 93), QPoint(14, 50), QPoint(17, 7)})
    EXPECT_EQ(image.pixel(p), kGreen) << p.x() << "," << p.y();
  EXPECT_EQ(image.pixel(3, 93), kBack);
  Show(4);  // flat 0..7 at 63, up to (14, 37), down to (21, 63), flat again
  image = Draw(*m_obj);
  // The pattern repeats every 21 pixels: 3 + 21 = 24 is flat at 63 again, and 14 + 21 = 35 is the
  // next peak at 37.
  for (QPoint p : {QPoint(3, 63), QPoint(14, 37), QPoint(21, 63), QPoint(24, 63), QPoint(35, 37)})
    EXPECT_EQ(image.pixel(p), kBlue) << p.x() << "," << p.y();
  EXPECT_EQ(image.pixel(3, 37), kBack);
}

TEST_F(TrendChart, ANarrowFlatChartUsesHalfPeriodsOfOneAndNoInset) {
  m_obj->SetSize(30, 2);
  m_obj->Channels().AddChannel();
  // The expected picture is drawn with the same graph calls, so only the line end points are
  // compared. The low level is y = 2, the height itself, as 68 is 100 - 32 in the pinned patterns.
  const QImage expected = Paint([](CDrawCtx& ctx) {
    for (int x = 0; x < 30; x += 2) {
      ctx.Graph()->DrawLine(0xFF000000, x, 2, x + 1, 0);
      ctx.Graph()->DrawLine(0xFF000000, x + 1, 0, x + 2, 2);
    }
  });
  EXPECT_EQ(Draw(*m_obj), expected);
}

TEST_F(TrendChart, SettersRefuseValuesOutsideTheirRanges) {
  // Cleared first, so that the flag shows whether a refused setter touched the project.
  Project().SetModified(FALSE);
  m_obj->SetSampleCount(0);
  m_obj->SetSampleCount(1025);
  m_obj->SetSampleDepth(24);
  m_obj->SetDirection(4);
  m_obj->SetRegChannelSel(kOffset);  // not U8
  EXPECT_FALSE(Project().IsModified());
  EXPECT_EQ(m_obj->GetSampleCount(), 512);
  EXPECT_EQ(m_obj->GetSampleDepth(), 8);
  EXPECT_EQ(m_obj->GetDirection(), 0);
  m_obj->SetSampleCount(1024);
  m_obj->SetSampleDepth(32);
  EXPECT_EQ(m_obj->GetSampleCount(), 1024);
  EXPECT_EQ(m_obj->GetSampleDepth(), 32);
}

TEST_F(TrendChart, LoadingKeepsStoredNumbersDefaultsMissingOnesAndTheFirstEightChannels) {
  AddThree();
  m_obj->Channels().GetAt(1).m_crColor = 0;
  CVelXmlNode item = Saved(*m_obj);
  CVelXmlNode channels = item.FindChild(QStringLiteral("Channels"));
  EXPECT_FALSE(channels.FirstChild().NextSibling().FindChild(QStringLiteral("Color")));  // colour 0 not written
  // Ids 3 to 8 bring the stored channels to nine. Loading stops at eight, so the last one kept has
  // id 7.
  for (int i = 3; i < 9; ++i) channels.AppendElement(QStringLiteral("Channel")).WriteInt(QStringLiteral("id"), i);
  item.RemoveChild(item.FindChild(QStringLiteral("SampleCount")));
  item.WriteInt(QStringLiteral("SampleCount"), 4000);
  CDrawTrendChart loaded(0, 0);
  loaded.Load(item);
  // 4000 is above the 1024 the setter accepts, but loading takes the stored number as it is.
  EXPECT_EQ(loaded.GetSampleCount(), 4000);
  ASSERT_EQ(loaded.Channels().GetCount(), 8);
  EXPECT_EQ(loaded.Channels().GetAt(1).m_crColor, 0u);
  EXPECT_EQ(loaded.Channels().GetAt(7).m_nId, 7);
  item.RemoveChild(item.FindChild(QStringLiteral("SampleCount")));
  item.RemoveChild(item.FindChild(QStringLiteral("Direction")));
  CDrawTrendChart defaults(0, 0);
  defaults.Load(item);
  // A missing element gives 256 samples and direction 1, not the 512 and 0 of a new chart.
  EXPECT_EQ(defaults.GetSampleCount(), 256);
  EXPECT_EQ(defaults.GetDirection(), 1);
  EXPECT_EQ(CDrawTrendChart(0, 0).GetSampleCount(), 512);
}

TEST_F(TrendChart, SaveAndReloadKeepEveryField) {
  AddThree();
  ASSERT_TRUE(m_obj->Channels().GetAt(2).m_regs[CTrendChannel::kMultiplierY].SetAddress(kOffset2));
  m_obj->Channels().GetAt(2).m_nId = 6;
  m_obj->SetDirection(3);
  m_obj->SetSampleDepth(16);
  m_obj->SetSampleCount(100);
  m_obj->SetRegChannelSel(kSelect);
  // Closing destroys the chart, so the reloaded one is found by id and compared through the values
  // taken beforehand.
  const int id = m_obj->GetId();
  sudo::TrendChartParams before;
  before.Take(*m_obj);
  Project().SaveProject();
  const QString path = Project().GetPath();
  ASSERT_TRUE(Project().Close());
  ASSERT_TRUE(Project().OpenPath(path));
  auto* back = FindById<CDrawTrendChart>(id);
  ASSERT_TRUE(back);
  sudo::TrendChartParams after;
  after.Take(*back);
  EXPECT_TRUE(after.Equals(before));
  EXPECT_EQ(after.rows[2].regs[CTrendChannel::kMultiplierY], int(kOffset2));
  EXPECT_EQ(after.direction, 3);
}

TEST_F(TrendChart, AColourChangeInTheDialogIsOneUndoStepFromTheLinkOrADoubleClick) {
  AddThree();
  m_trendShell.dialog = [](CDrawTrendChart& chart) {
    CTrendChannelList copy;
    copy.SetOwner(chart.Channels().GetOwner());
    // AddChannel makes the slot and the assignment then overwrites all of it, the id included.
    for (int i = 0; i < chart.Channels().GetCount(); ++i) copy.GetAt(copy.AddChannel()) = chart.Channels().GetAt(i);
    copy.GetAt(1).m_crColor = 0xFF808080;
    chart.SetChannels(copy);
    return IDOK;
  };
  m_page = std::make_unique<CDrawTrendChartProp>();
  m_page->resize(300, 300);
  m_page->show();
  m_page->Attach(m_obj, DRAWOBJ_CHANGED_ALL);
  EXPECT_EQ(m_page->windowTitle(), QStringLiteral("属性-趋势曲线"));
  EXPECT_TRUE(WriteGrab(*m_page, QStringLiteral("CDrawTrendChartProp")));
  const int preview = m_obj->GetPreview(0);
  // Emitting the signal stands for a click on the link; Activate below opens the same dialog a
  // second time.
  emit Ctrl<CPropCtrlLink>(m_page.get(), 2016)->linkActivated(QStringLiteral("Link"));
  EXPECT_EQ(m_obj->Channels().GetAt(1).m_crColor, 0xFF808080u);
  EXPECT_NE(m_obj->GetPreview(0), preview);
  EXPECT_EQ(UndoAll(), 1);
  EXPECT_EQ(m_obj->Channels().GetAt(1).m_crColor, kGreen);
  EXPECT_TRUE(m_obj->Activate(TRUE));
  EXPECT_EQ(m_trendShell.dialogCalls, 2);
  // One again, not two, because the first edit was already undone above.
  EXPECT_EQ(UndoAll(), 1);
  EXPECT_EQ(m_obj->Channels().GetAt(1).m_crColor, kGreen);
}

TEST_F(TrendChart, ACancelledDialogRecordsNothingButDrawsANewPreview) {
  const int preview = m_obj->GetPreview(0);
  m_obj->EditSettingsRecorded();
  EXPECT_NE(m_obj->GetPreview(0), preview);
  EXPECT_FALSE(History().can_undo());
}

TEST_F(TrendChart, UndoOfAHeaderChangeKeepsTheChannelObjects) {
  AddThree();
  m_trendShell.dialog = [](CDrawTrendChart& chart) {
    chart.SetDirection(2);
    chart.SetRegChannelSel(kSelect);
    return IDOK;
  };
  // The address is kept to prove that undo leaves the channel list in place when only header
  // values changed.
  const CTrendChannel* first = &m_obj->Channels().GetAt(0);
  m_obj->EditSettingsRecorded();
  EXPECT_EQ(m_obj->GetDirection(), 2);
  EXPECT_EQ(UndoAll(), 1);
  EXPECT_EQ(m_obj->GetDirection(), 0);
  EXPECT_EQ(m_obj->ChannelSel().GetReg(), nullptr);
  EXPECT_EQ(&m_obj->Channels().GetAt(0), first);
  History().redo();
  EXPECT_EQ(m_obj->GetDirection(), 2);
  EXPECT_EQ(RegAddressOf(m_obj->ChannelSel()), int(kSelect));
}

TEST_F(TrendChart, UndoOfARegisterChangeRebuildsTheChannels) {
  AddThree();
  m_trendShell.dialog = [](CDrawTrendChart& chart) {
    CTrendChannelList copy;
    copy.SetOwner(chart.Channels().GetOwner());
    copy.AddChannel();
    copy.GetAt(0).m_regs[CTrendChannel::kOffsetX].SetAddress(kOffset);
    chart.SetChannels(copy);
    return IDOK;
  };
  m_obj->EditSettingsRecorded();
  ASSERT_EQ(m_obj->Channels().GetCount(), 1);
  // The owner count shows whether the binding is live: 1 while the edited channel holds the
  // register, 0 once undo has put the three unbound channels back.
  EXPECT_EQ(Reg(kOffset)->GetOwnerCount(), 1);
  EXPECT_EQ(UndoAll(), 1);
  ASSERT_EQ(m_obj->Channels().GetCount(), 3);
  EXPECT_EQ(m_obj->Channels().GetAt(2).m_crColor, kBlue);
  EXPECT_EQ(Reg(kOffset)->GetOwnerCount(), 0);
  History().redo();
  EXPECT_EQ(RegAddressOf(m_obj->Channels().GetAt(0).m_regs[CTrendChannel::kOffsetX]), int(kOffset));
}

}  // namespace
