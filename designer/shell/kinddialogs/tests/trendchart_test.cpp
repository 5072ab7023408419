// The trend chart's settings dialog: the working copy, the channel list and
// its mask line, the channel fields, the register links and colour, OK through
// the chart's setters and Cancel.
#include <QPushButton>
#include <QTimer>

#include "document/sudomgr.h"
#include "grab.h"
#include "shellkinddialogs/kinddialogs.h"
#include "trendchartfixture.h"
#include "widgets/widgetkinds.h"

namespace {

// Opaque red as 0xAARRGGBB, the order the channels keep. The colour button's face has red and blue
// exchanged and no alpha, so there the same red reads 0x0000FF.
constexpr DWORD kRed = 0xFFFF0000;

// Presses OK or Cancel of the modal dialog once it is up.
void AnswerModal(const char* button) {
  // The timer fires in the event loop of the dialog opened next, so this has to be called right
  // before the blocking call. It looks only once. The lambda keeps the pointer and not a copy of
  // the text, so `button` must outlive the timer; string literals do.
  QTimer::singleShot(0, [button] {
    if (QWidget* modal = QApplication::activeModalWidget())
      QTest::mouseClick(modal->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
  });
}

}  // namespace

TEST_F(TrendChartTest, OpensOnTheChartsValuesWithNoChannelSelected) {
  AddChannels(3);
  m_chart->SetDirection(3);
  m_chart->SetSampleDepth(16);
  m_chart->SetSampleCount(300);
  m_chart->SetRegChannelSel(kSelect);
  CDlgTrendChart& dialog = Open();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("趋势曲线参数设置"));
  EXPECT_EQ(Ctrl<CWuxComboBox>(5170)->GetSelData(), 3);
  EXPECT_EQ(Ctrl<CWuxComboBox>(5171)->GetSelData(), 16);
  EXPECT_EQ(Ctrl<CWuxEdit>(5168)->text(), QStringLiteral("300"));
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(5166)->GetMarkup().contains(QStringLiteral("0020H(32)")));
  ASSERT_EQ(List()->GetItemCount(), 3);
  EXPECT_EQ(Row(0), QStringLiteral("通道0"));
  EXPECT_EQ(Row(2), QStringLiteral("通道2"));
  auto* buffer = Ctrl<CWuxComboBox>(5169);
  ASSERT_EQ(buffer->count(), 8);
  EXPECT_EQ(buffer->itemText(7), QStringLiteral("缓冲区7"));
  // Nothing selected: the channel's fields are blank and disabled.
  EXPECT_EQ(dialog.GetSelectedChannel(), -1);
  EXPECT_FALSE(buffer->isEnabled());
  EXPECT_EQ(buffer->currentIndex(), -1);
  EXPECT_FALSE(Ctrl<CColorFaceButton>(5161)->isEnabled());
  EXPECT_EQ(Ctrl<CColorFaceButton>(5161)->GetFace(), 0u);
  // The selected channel's register links. Later tests use 5162 for kOffsetX, 5164 for kOffsetY
  // and 5165 for kMultiplierY. A link offers Clear only while a register is bound.
  for (int id : {5162, 5163, 5164, 5165}) {
    EXPECT_FALSE(Ctrl<CPropCtrlLink>(id)->isEnabled()) << id;
    EXPECT_FALSE(Ctrl<CPropCtrlLink>(id)->GetMarkup().contains(QStringLiteral("Clear"))) << id;
  }
  // The copy keeps the types each reference accepts.
  EXPECT_EQ(dialog.GetChannelSel().GetAllowedTypes(), CDrawTrendChart::kChannelSelTypes);
  EXPECT_EQ(dialog.GetChannels().GetAt(0).m_regs[CTrendChannel::kOffsetX].GetAllowedTypes(), CTrendChannel::kRegTypes);
}

TEST_F(TrendChartTest, MaskLineCountsTheChannels) {
  const struct {
    int channels;
    // The mask has one bit for each channel, 2^n - 1, in hexadecimal and then decimal: three
    // channels give 07(7), eight give FF(255). Without channels the line is empty.
    const char* line;
  } cases[] = {{0, ""}, {1, "通道掩码：01(1)"}, {3, "通道掩码：07(7)"}, {8, "通道掩码：FF(255)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.channels);
    // The same chart serves every case, so the channels of the case before have to go first.
    m_chart->Channels().RemoveAll();
    AddChannels(c.channels);
    Open();
    EXPECT_EQ(Mask(), QString::fromUtf8(c.line));
  }
}

TEST_F(TrendChartTest, ValuesNoEntryCarriesOpenUnselectedAndStayOnOk) {
  m_chart->SetDirection(1);
  m_chart->SetSampleDepth(32);
  Open();
  EXPECT_EQ(Ctrl<CWuxComboBox>(5170)->currentIndex(), -1);
  EXPECT_EQ(Ctrl<CWuxComboBox>(5171)->currentIndex(), -1);
  // Both boxes still stand at index -1, which OK must take as no choice and not write to the
  // chart.
  Ok();
  EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
  EXPECT_EQ(m_chart->GetDirection(), 1);
  EXPECT_EQ(m_chart->GetSampleDepth(), 32);
}

TEST_F(TrendChartTest, SampleCountReachesTheChartOnlyFromZeroToTheMaximum) {
  const struct {
    const char* typed;
    int count;
  } cases[] = {{"2000", 512}, {"-5", 512}, {"abc", 512}, {"", 512}, {"0", 512}, {"1024", 1024}, {"7", 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Set anew for each case, so that 512 in the table means the typed text did not change the
    // count. 2000 is above the maximum of 1024, and 0 also ends at 512.
    m_chart->SetSampleCount(512);
    Open();
    Ctrl<CWuxEdit>(5168)->setText(QString::fromLatin1(c.typed));
    Ok();
    EXPECT_EQ(m_chart->GetSampleCount(), c.count);
  }
}

TEST_F(TrendChartTest, AddStopsAtEightAndLeavesTheNewRowsUnselected) {
  CDlgTrendChart& dialog = Open();
  Click(5172);
  ClickRow(0);
  // Eight more presses after the first make nine, and the ninth adds nothing. Row 0 was selected
  // in between to show that adding rows does not move the selection.
  for (int press = 2; press <= 9; ++press) Click(5172);
  ASSERT_EQ(List()->GetItemCount(), 8);
  EXPECT_EQ(dialog.GetChannels().GetCount(), 8);
  EXPECT_EQ(dialog.GetChannels().GetAt(7).m_nId, 7);
  EXPECT_EQ(dialog.GetChannels().GetAt(7).m_crColor, 0xFF000000u);
  EXPECT_EQ(Mask(), QStringLiteral("通道掩码：FF(255)"));
  EXPECT_EQ(List()->GetSelectedRows(), std::vector<int>{0});
  EXPECT_EQ(dialog.GetSelectedChannel(), 0);
  // The chart has none until OK.
  EXPECT_EQ(m_chart->Channels().GetCount(), 0);
}

TEST_F(TrendChartTest, RemovingRowOneOfThreeKeepsTheOtherIds) {
  AddChannels(3);
  CDlgTrendChart& dialog = Open();
  Click(5173);  // nothing selected: nothing happens
  ASSERT_EQ(List()->GetItemCount(), 3);
  ClickRow(1);
  ASSERT_EQ(dialog.GetSelectedChannel(), 1);
  Click(5173);
  ASSERT_EQ(List()->GetItemCount(), 2);
  EXPECT_EQ(Row(0), QStringLiteral("通道0"));
  // Rows are labelled by position, while the channels keep their ids: the row now called 1 holds
  // the channel with id 2.
  EXPECT_EQ(Row(1), QStringLiteral("通道1"));
  EXPECT_EQ(dialog.GetChannels().GetAt(0).m_nId, 0);
  EXPECT_EQ(dialog.GetChannels().GetAt(1).m_nId, 2);
  // The mask follows the number of channels and not their ids: two channels give 03, although bits
  // 0 and 2 would make 05.
  EXPECT_EQ(Mask(), QStringLiteral("通道掩码：03(3)"));
  EXPECT_EQ(dialog.GetSelectedChannel(), -1);
  EXPECT_EQ(List()->GetSelectedCount(), 0);
  EXPECT_FALSE(Ctrl<CWuxComboBox>(5169)->isEnabled());
  Ok();
  ASSERT_EQ(m_chart->Channels().GetCount(), 2);
  EXPECT_EQ(m_chart->Channels().GetAt(1).m_nId, 2);
}

TEST_F(TrendChartTest, RemovingEveryChannelEmptiesTheMaskLine) {
  AddChannels(2);
  Open();
  for (int i = 0; i < 2; ++i) {
    // Removing a channel clears the selection, so row 0 has to be selected again; by then the
    // second channel has moved up into it.
    ClickRow(0);
    Click(5173);
  }
  EXPECT_EQ(List()->GetItemCount(), 0);
  EXPECT_EQ(Mask(), QString());
}

TEST_F(TrendChartTest, SelectingAChannelShowsItsFields) {
  AddChannels(2);
  CTrendChannel& second = m_chart->Channels().GetAt(1);
  // An id that differs from the row shows that the buffer box takes its value from m_nId and not
  // from the position in the list.
  second.m_nId = 5;
  second.m_crColor = 0xFF112233;
  ASSERT_TRUE(BindRegAddress(second.m_regs[CTrendChannel::kOffsetX], kOffset));
  Open();
  ClickRow(1);
  auto* buffer = Ctrl<CWuxComboBox>(5169);
  EXPECT_TRUE(buffer->isEnabled());
  EXPECT_EQ(buffer->GetSelData(), 5);
  EXPECT_TRUE(Ctrl<CColorFaceButton>(5161)->isEnabled());
  EXPECT_EQ(Ctrl<CColorFaceButton>(5161)->GetFace(), 0x332211u);  // red and blue exchanged
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(5162)->isEnabled());
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(5162)->GetMarkup().contains(QStringLiteral("0021H(33)")));
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(5162)->GetMarkup().contains(QStringLiteral("Clear")));
  EXPECT_FALSE(Ctrl<CPropCtrlLink>(5164)->GetMarkup().contains(QStringLiteral("Clear")));
  // Going back to a channel without a bound register must replace all that the other channel
  // showed, the Clear link included.
  ClickRow(0);
  EXPECT_EQ(buffer->GetSelData(), 0);
  EXPECT_EQ(Ctrl<CColorFaceButton>(5161)->GetFace(), 0u);
  EXPECT_FALSE(Ctrl<CPropCtrlLink>(5162)->GetMarkup().contains(QStringLiteral("Clear")));
}

TEST_F(TrendChartTest, OkGivesTheChartEveryEdit) {
  AddChannels(2);
  // Adding the channels may already have marked the project, so the flag is cleared to make the
  // later checks speak for the dialog alone.
  Project().SetModified(FALSE);
  Open();
  Ctrl<CWuxComboBox>(5170)->setCurrentIndex(1);
  Ctrl<CWuxComboBox>(5171)->setCurrentIndex(1);
  Ctrl<CWuxEdit>(5168)->setText(QStringLiteral("100"));
  // The test shell answers a register request with the address set here, so it has to be set
  // before each link is clicked.
  m_shell.regAddress = kSelect;
  ClickLink(5166);
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(5166)->GetMarkup().contains(QStringLiteral("0020H(32)")));
  ClickRow(0);
  Ctrl<CWuxComboBox>(5169)->setCurrentIndex(6);
  // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the test
  // emits it for the dialog to take over the new buffer.
  emit Ctrl<CWuxComboBox>(5169)->activated(6);
  m_shell.color = kRed;
  Click(5161);
  EXPECT_EQ(Ctrl<CColorFaceButton>(5161)->GetFace(), 0x0000FFu);
  m_shell.regAddress = kOffset;
  ClickLink(5162);
  m_shell.regAddress = kScale;
  ClickLink(5165);
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(5165)->GetMarkup().contains(QStringLiteral("0022H(34)")));
  // Nothing reaches the chart before OK.
  EXPECT_EQ(m_chart->Channels().GetAt(0).m_crColor, 0xFF000000u);
  EXPECT_FALSE(Project().IsModified());
  Ok();
  EXPECT_EQ(m_chart->GetDirection(), 3);
  EXPECT_EQ(m_chart->GetSampleDepth(), 16);
  EXPECT_EQ(m_chart->GetSampleCount(), 100);
  EXPECT_EQ(RegAddressOf(m_chart->ChannelSel()), static_cast<int>(kSelect));
  const CTrendChannel& first = m_chart->Channels().GetAt(0);
  EXPECT_EQ(first.m_nId, 6);
  EXPECT_EQ(first.m_crColor, kRed);
  EXPECT_EQ(RegAddressOf(first.m_regs[CTrendChannel::kOffsetX]), static_cast<int>(kOffset));
  EXPECT_EQ(RegAddressOf(first.m_regs[CTrendChannel::kMultiplierY]), static_cast<int>(kScale));
  // The registers were edited in the dialog's working copy. Once in the chart they must belong to
  // the chart's owner.
  EXPECT_EQ(first.m_regs[CTrendChannel::kOffsetX].GetOwner(), m_chart->Channels().GetOwner());
  EXPECT_EQ(m_chart->Channels().GetAt(1).m_nId, 1);
  EXPECT_TRUE(Project().IsModified());
}

TEST_F(TrendChartTest, ClearUnbindsAndTheSelectLinkTakesOnlyU8) {
  AddChannels(1);
  ASSERT_TRUE(BindRegAddress(m_chart->Channels().GetAt(0).m_regs[CTrendChannel::kOffsetY], kOffset));
  CDlgTrendChart& dialog = Open();
  m_shell.regAddress = kOffset;  // a U16 register
  ClickLink(5166);
  // The shell offered the U16 register, but the select reference accepts only U8, so it stays
  // unbound.
  EXPECT_EQ(dialog.GetChannelSel().GetReg(), nullptr);
  // Without a selected channel its links do nothing.
  ClickLink(5164, QStringLiteral("Clear"));
  EXPECT_NE(dialog.GetChannels().GetAt(0).m_regs[CTrendChannel::kOffsetY].GetReg(), nullptr);
  ClickRow(0);
  ClickLink(5164, QStringLiteral("Clear"));
  EXPECT_EQ(dialog.GetChannels().GetAt(0).m_regs[CTrendChannel::kOffsetY].GetReg(), nullptr);
  EXPECT_FALSE(Ctrl<CPropCtrlLink>(5164)->GetMarkup().contains(QStringLiteral("Clear")));
  // Only the first click asked the shell for a register; neither of the Clear clicks does.
  EXPECT_EQ(m_shell.regCalls, 1);
}

TEST_F(TrendChartTest, CancelAfterChangingColoursAndRegistersLeavesTheChart) {
  AddChannels(3);
  ASSERT_TRUE(BindRegAddress(m_chart->Channels().GetAt(0).m_regs[CTrendChannel::kOffsetX], kOffset));
  m_chart->SetRegChannelSel(kSelect);
  CTrendChannelList before;
  before.SetOwner(m_chart->Channels().GetOwner());
  // AddChannel returns the new channel's index, which GetAt turns into the slot to copy into.
  for (int i = 0; i < 3; ++i) before.GetAt(before.AddChannel()) = m_chart->Channels().GetAt(i);
  IProjReg* offset = m_chart->Channels().GetAt(0).m_regs[CTrendChannel::kOffsetX].GetReg();
  // Counted after `before` was filled, so that any references held by that copy are already
  // included and only the dialog's own can make a difference.
  const int owners = offset->GetOwnerCount();
  Project().SetModified(FALSE);

  Open();
  ClickRow(0);
  m_shell.color = kRed;
  Click(5161);
  m_shell.regAddress = kScale;
  ClickLink(5162);
  ClickLink(5166, QStringLiteral("Clear"));
  ClickRow(2);
  // Removing the last channel and adding one brings the count back to three, so comparing counts
  // alone would not notice if these edits reached the chart.
  Click(5173);
  Click(5172);
  Cancel();
  EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
  // The working copy holds register references of its own. The dialog has to be destroyed before
  // the owner count can be back at its earlier value.
  m_dialog.reset();
  EXPECT_TRUE(m_chart->Channels().Equals(before));
  EXPECT_EQ(RegAddressOf(m_chart->ChannelSel()), static_cast<int>(kSelect));
  EXPECT_EQ(offset->GetOwnerCount(), owners);
  EXPECT_FALSE(Project().IsModified());
}

// The dialog as the chart opens it: the provider's entry runs it modally, and a
// colour changed there is one undo step.
class CRunningShell : public CTrendChartShell {
 public:
  // The leading :: is needed: inside the class the plain name finds this member, which would call
  // itself.
  int RunTrendChartDialog(CDrawTrendChart& chart) override { return ::RunTrendChartDialog(chart); }
};

TEST_F(TrendChartTest, TheChartsSettingsRunTheDialogAsOneUndoStep) {
  CRunningShell shell;
  shell.color = kRed;
  SetShellServices(&shell);
  AddChannels(1);
  AnswerModal("IDCANCEL");
  EXPECT_EQ(RunTrendChartDialog(*m_chart), IDCANCEL);

  // Queued before EditSettingsRecorded, which returns only when the dialog closes. The row is
  // selected first because the colour button is disabled without a channel.
  QTimer::singleShot(0, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    auto* list = modal->findChild<CWuxListCtrl*>(QStringLiteral("5160"));
    list->SelectItem(0);
    QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("5161")), Qt::LeftButton);
    QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("IDOK")), Qt::LeftButton);
  });
  sudo::SudoMgr& history = Project().GetSudoMgr();
  const bool couldUndo = history.can_undo();
  // The chart asks the installed shell for the dialog, which is why CRunningShell had to be set
  // above.
  m_chart->EditSettingsRecorded();
  EXPECT_EQ(m_chart->Channels().GetAt(0).m_crColor, kRed);
  ASSERT_TRUE(history.can_undo());
  EXPECT_FALSE(couldUndo);
  // A single undo must bring back the opaque black that a new channel starts with.
  history.undo();
  EXPECT_EQ(m_chart->Channels().GetAt(0).m_crColor, 0xFF000000u);
  // The local shell ends with this test, so the fixture's shell takes its place again before that.
  SetShellServices(&m_shell);
}

TEST_F(TrendChartTest, Grab) {
  AddChannels(3);
  const DWORD colours[] = {kRed, 0xFF00A000, 0xFF0000FF};
  for (int i = 0; i < 3; ++i) m_chart->Channels().GetAt(i).m_crColor = colours[i];
  ASSERT_TRUE(BindRegAddress(m_chart->Channels().GetAt(1).m_regs[CTrendChannel::kOffsetX], kOffset));
  m_chart->SetRegChannelSel(kSelect);
  Open();
  ClickRow(1);
  const QImage shot = GrabPicture(*m_dialog, QStringLiteral("trendchart_dialog"));
  ASSERT_FALSE(shot.isNull());
  // The colour button's face, inside its bevel, shows the chosen channel's green.
  auto* face = m_dialog->findChild<QPushButton*>(QStringLiteral("5161"));
  ASSERT_TRUE(face);
  // The point (4, 4) is mapped from the button into the dialog's picture. Pixels read as
  // 0xAARRGGBB, so the channel's colour is compared as stored, without exchanging red and blue.
  EXPECT_EQ(shot.pixel(face->mapTo(m_dialog.get(), QPoint(4, 4))), 0xFF00A000u);
}
