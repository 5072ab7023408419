// Trend chart, timer, canvas and QR-code widgets in the project file.
#include "modelcore/project/trendpersist.h"

#include <gtest/gtest.h>

#include "modelcore/project/timerpersist.h"
#include "widget_test_util.h"

using namespace persist_test;
using namespace widget_test;

namespace {

// Dumps each child of Channels in brackets, whatever its name, and gives an empty text if there is
// none.
QString Channels(const CVelXmlNode& item) {
  QString out;
  const CVelXmlNode channels = item.FindChild("Channels");
  for (CVelXmlNode c = channels.FirstChild(); !c.IsNull(); c = c.NextSibling()) out += "[" + Dump(c) + "]";
  return out;
}

TEST(TrendPersist, ChannelsAreWrittenForCountsOneToEight) {
  CDrawTrendChartPersist chart;
  CVelXmlNode item = Saved(chart);
  EXPECT_EQ(item.Attribute("Type"), "TrendChart");
  EXPECT_EQ(Own(item), "Direction=L2R SampleDepth=8 SampleCount=256 RegChannelSel=-1");
  // Fills the slots up to the maximum although only three are saved below, so the output shows
  // that the count decides what is written.
  for (int i = 0; i < CDrawTrendChartPersist::kMaxChannels; ++i) chart.m_channels[i].m_nID = i;
  chart.m_channels[1].m_color = 0xFFFF0000;
  chart.m_channels[2].m_nRegOffsetX = 1;
  chart.m_channels[2].m_nRegOffsetY = 2;
  chart.m_channels[2].m_nRegMultiplierX = 3;
  chart.m_channels[2].m_nRegMultiplierY = 4;
  chart.m_nChannelCount = 3;
  item = Saved(chart);
  EXPECT_EQ(Own(item), "Direction=L2R SampleDepth=8 SampleCount=256 RegChannelSel=-1 Channels");
  // Only channel 1 has a Color node, because a colour of 0 is left out, whereas unset registers
  // are written as -1.
  EXPECT_EQ(Channels(item),
            "[id=0 RegOffsetX=-1 RegOffsetY=-1 RegMultiplierX=-1 RegMultiplierY=-1]"
            "[id=1 Color=FFFF0000 RegOffsetX=-1 RegOffsetY=-1 RegMultiplierX=-1 RegMultiplierY=-1]"
            "[id=2 RegOffsetX=1 RegOffsetY=2 RegMultiplierX=3 RegMultiplierY=4]");
  // A count outside 1 to 8 is not clamped when saving: the whole Channels node is left out, even
  // though the slots are filled.
  for (int count : {0, -1, 9}) {
    chart.m_nChannelCount = count;
    EXPECT_TRUE(Saved(chart).FindChild("Channels").IsNull()) << count;
  }
}

TEST(TrendPersist, LoadingChannels) {
  CDrawTrendChartPersist chart;
  // The preset colour must survive, as the channels loaded below have no Color node; the preset
  // count of 5 must be replaced.
  chart.m_channels[0].m_color = 0xFF00FF00;
  chart.m_nChannelCount = 5;
  QString body = "<Direction>B2T</Direction><SampleDepth>16</SampleDepth><Channels>";
  // Ten channels are two more than the chart can hold. Loading keeps the first eight, so the last
  // slot gets id 7.
  for (int i = 0; i < 10; ++i) body += QString("<Channel><id>%1</id></Channel>").arg(i);
  LoadFrom(chart, body + "</Channels>");
  EXPECT_EQ(chart.m_nDirection, 3);
  EXPECT_EQ(chart.m_nSampleDepth, 16);
  ASSERT_EQ(chart.m_nChannelCount, 8);
  EXPECT_EQ(chart.m_channels[7].m_nID, 7);
  EXPECT_EQ(chart.m_channels[0].m_color, 0xFF00FF00u);  // missing nodes keep the record's values

  // Comments and other elements between the channels are not channels.
  LoadFrom(chart,
           "<Channels><Note/><Channel><id>20</id></Channel><!-- c --><Other><id>99</id></Other>"
           "<Channel><id>21</id></Channel></Channels>");
  EXPECT_EQ(chart.m_nDirection, 1);  // missing: right to left
  ASSERT_EQ(chart.m_nChannelCount, 2);
  // The skipped elements use up no slot: the two real channels land in slots 0 and 1.
  EXPECT_EQ(chart.m_channels[0].m_nID, 20);
  EXPECT_EQ(chart.m_channels[1].m_nID, 21);

  // An unknown direction name is treated like a missing one, and a body without Channels resets
  // the count to 0.
  LoadFrom(chart, "<Direction>Sideways</Direction>");
  EXPECT_EQ(chart.m_nDirection, 1);
  EXPECT_EQ(chart.m_nChannelCount, 0);
  // A new chart starts at 0, left to right, while loading without a usable direction gives 1. The
  // two defaults differ, so one cannot stand in for the other.
  EXPECT_EQ(CDrawTrendChartPersist().m_nDirection, 0);
}

TEST(TrendPersist, TimerCanvasAndQRCode) {
  CDrawTimer1Persist timer;
  EXPECT_EQ(Own(Saved(timer)), "Reg=-1 Interval=50 Loop=-1 Wrap=1 Value= Disabled=0");
  timer.m_nReg = 3;
  timer.m_nInterval = 1000;
  timer.m_nLoop = 5;
  timer.m_bWrap = FALSE;
  timer.m_bDisabled = TRUE;
  timer.m_strValue = "+1";
  auto timerBack = Create<CDrawTimer1Persist>("Timer1");
  timerBack->Load(Saved(timer));
  // Comparing the dumps of both widgets covers every node that is written, since each field was
  // moved away from its default above.
  EXPECT_EQ(Dump(Saved(*timerBack)), Dump(Saved(timer)));
  EXPECT_EQ(timerBack->m_strValue, "+1");

  CDrawCanvasPersist canvas;
  // The address is written in decimal: 0x20000 becomes 131072.
  canvas.m_nAddr = 0x20000;
  CVelXmlNode item = Saved(canvas);
  EXPECT_EQ(item.Attribute("Type"), "Canvas");
  EXPECT_EQ(Own(item), "Addr=131072");
  auto canvasBack = Create<CDrawCanvasPersist>("Canvas");
  canvasBack->Load(item);
  EXPECT_EQ(canvasBack->m_nAddr, 0x20000u);

  CDrawQRCodePersist qr;
  // A new QR code writes neither Reg nor Color, and both appear once they are set. The timer above
  // differs, writing its unset register as -1.
  EXPECT_EQ(Own(Saved(qr)), "ScaleFactor=1 Version=0 ErrLevel=0 Margin=10");
  qr.m_nReg = 100;
  qr.m_nScaleFactor = 3;
  qr.m_nVersion = 4;
  qr.m_nErrCorrectLevel = 3;
  // A margin of 0 is a real value and must be written, or loading would have no node to replace
  // the default of 10.
  qr.m_nMargin = 0;
  qr.m_color = 0xFF000080;
  item = Saved(qr);
  EXPECT_EQ(Own(item), "Reg=100 ScaleFactor=3 Version=4 ErrLevel=3 Margin=0 Color=FF000080");
  auto qrBack = Create<CDrawQRCodePersist>("QRCode");
  qrBack->Load(item);
  EXPECT_EQ(Dump(Saved(*qrBack)), Dump(item));
}

}  // namespace
