// The trend chart: its settings and channel checks, the channel mask, the
// unused entries and the optional registers.
#include "widgets/trendchart.h"
#include "modelcore/project/trendpersist.h"
#include "widgettest_util.h"

namespace {

// Channel i reads buffer i and is red. Sample depth, sample count and direction keep their
// defaults, and the tests rely on those passing the check.
CDrawTrendChartPersist Chart(int id, int channels, RECT rect = {0, 0, 300, 200}) {
  CDrawTrendChartPersist p;
  p.m_nID = id;
  p.m_rect = rect;
  p.m_nChannelCount = channels;
  for (int i = 0; i < channels; ++i) {
    p.m_channels[i].m_nID = i;
    p.m_channels[i].m_color = 0xFFFF0000;
  }
  return p;
}

class TrendCharts : public WidgetBuild {};

TEST_F(TrendCharts, ChannelListHoldsEightAtMost) {
  ProjBuild::CTrendChannelList list(nullptr);
  // AddChannel returns the new channel's index, which is also its first buffer number; the colour
  // starts as opaque black. A ninth call returns -1 and leaves the count at 8.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(list.AddChannel(), i);
  EXPECT_EQ(list.AddChannel(), -1);
  EXPECT_EQ(list.GetCount(), 8);
  EXPECT_EQ(list[5].m_nBuffer, 5);
  EXPECT_EQ(list[5].m_crColor, 0xFF000000u);
}

TEST_F(TrendCharts, ChecksOfSettingsAndChannelsAllRun) {
  CVelXmlNode page = AddPage(0, 0);
  CDrawTrendChartPersist none = Chart(1, 0);
  none.m_nSampleDepth = 12;
  none.m_nSampleCount = 1025;
  AddItem(page, none);
  CDrawTrendChartPersist badBuffer = Chart(2, 2, {0, 210, 300, 400});
  // Buffers are numbered from 0, so 8 is past the last of eight. The message counts channels from
  // 1, so index 1 is reported as channel 2.
  badBuffer.m_channels[1].m_nID = 8;
  AddItem(page, badBuffer);
  LoadAndCheckAll();
  // One bad setting doesn't hide the next: the first chart reports depth, sample count and channel
  // count together.
  EXPECT_EQ(Errors(), (QStringList{"(IID=2)在通道2上关联的缓冲区无效。", "(IID=1)无效的采样深度。",
                                   "(IID=1)无效的采样点数。", "(IID=1)无效的通道数量。"}));
  EXPECT_TRUE(Pages().GetAt(0).GetObjects().empty());
}

TEST_F(TrendCharts, RecordWithMaskUnusedEntriesAndRegisters) {
  CVelXmlNode page = AddPage(0, 0);
  CDrawTrendChartPersist p = Chart(1, 3);
  p.m_nSampleDepth = 16;
  p.m_nSampleCount = 1024;
  p.m_nRegChannelSel = kU8;
  p.m_channels[1].m_nID = 0;             // two channels on one buffer
  p.m_channels[0].m_nRegOffsetX = kStr;  // not an integer register: none
  p.m_channels[0].m_nRegOffsetY = kS8;
  p.m_channels[2].m_nRegMultiplierX = kU16;
  p.m_channels[2].m_nRegMultiplierY = kU32;
  AddItem(page, p);
  CDrawTrendChartPersist wrongSelect = Chart(2, 1, {0, 210, 300, 400});
  // An optional register of the wrong type is no error: the chart is kept and 0xFFFF is stored,
  // meaning none.
  wrongSelect.m_nRegChannelSel = kU16;  // only U8 selects channels
  AddItem(page, wrongSelect);
  LoadAndCheckAll();
  EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  EmitAll();
  const PRJ_TREND_CHART c = DetailOf<PRJ_TREND_CHART>(0, 0, PRJ_CTRL_TRENDCHART);
  EXPECT_EQ(c.direction, 0);
  EXPECT_EQ(c.depth, 16);
  EXPECT_EQ(c.samples, 1024);
  // One bit per channel in use, from bit 0: three channels give 0x07, one gives 0x01. Sharing a
  // buffer doesn't reduce the mask.
  EXPECT_EQ(c.channelMask, 0x07);
  EXPECT_EQ(c.selectReg, RegIndex(kU8));
  EXPECT_EQ(c.channels[0].buffer, 0);
  EXPECT_EQ(c.channels[1].buffer, 0);
  EXPECT_EQ(c.channels[2].buffer, 2);
  EXPECT_EQ(c.channels[0].color, 0xF800);
  EXPECT_EQ(c.channels[0].offsetXReg, 0xFFFF);
  EXPECT_EQ(c.channels[0].offsetYReg, RegIndex(kS8));
  EXPECT_EQ(c.channels[2].scaleXReg, RegIndex(kU16));
  EXPECT_EQ(c.channels[2].scaleYReg, RegIndex(kU32));
  // Unused entries hold 0xFF as buffer, because 0 would name a real one.
  for (int i = 3; i < 8; ++i) {
    EXPECT_EQ(c.channels[i].buffer, 0xFF) << i;
    EXPECT_EQ(c.channels[i].color, 0) << i;
    EXPECT_EQ(c.channels[i].offsetXReg, 0xFFFF) << i;
    EXPECT_EQ(c.channels[i].scaleYReg, 0xFFFF) << i;
  }
  const PRJ_TREND_CHART w = DetailOf<PRJ_TREND_CHART>(0, 1, PRJ_CTRL_TRENDCHART);
  EXPECT_EQ(w.channelMask, 0x01);
  EXPECT_EQ(w.selectReg, 0xFFFF);
}

TEST_F(TrendCharts, MissingDirectionReadsAsRightToLeft) {
  CVelXmlNode item = CVelXmlNode::NewElement(QStringLiteral("Item"));
  CDrawTrendChartPersist p = Chart(1, 1);
  p.Save(item);
  // Save writes the direction, so the tag has to be removed to reach the fallback. A chart with
  // the default direction kept is stored as 0, as the record test shows, so 1 can come only from
  // the missing tag.
  ASSERT_EQ(item.RemoveChild(item.FindChild(CDrawTrendChartPersist::TagDirection())), S_OK);
  ProjBuild::CDrawTrendChart chart;
  chart.Load(item);
  EXPECT_EQ(chart.GetDirection(), 1);
}

}  // namespace
