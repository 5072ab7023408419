// The bar graph, trend chart, canvas and QR code in the kinds table: each tag
// makes its kind in the containers that accept it, and a new widget has the
// defaults a user starts from.
#include "document/drawobjkinds.h"
#include "regwidgetfixture.h"
#include "widgets/drawbar.h"
#include "widgets/drawqrcode.h"
#include "widgets/drawtrendchart.h"

namespace {

using RegisterKinds = RegWidgetTest;

TEST_F(RegisterKinds, TagsMakeTheKindsInTheirContainersOnly) {
  const struct {
    int container;
    const char* tag;
    int type;  // 0: nothing is made
  } cases[] = {
      {DRAWOBJ_IN_PAGE, "Bar", DRAWOBJ_BAR},
      {DRAWOBJ_IN_MENU, "Bar", 0},
      {DRAWOBJ_IN_PAGE, "TrendChart", DRAWOBJ_TREND_CHART},
      {DRAWOBJ_IN_KEYBOARD, "TrendChart", 0},
      {DRAWOBJ_IN_PAGE, "Canvas", DRAWOBJ_CANVAS},
      {DRAWOBJ_IN_MENU, "Canvas", 0},
      {DRAWOBJ_IN_PAGE, "QRCode", DRAWOBJ_QR_CODE},
      {DRAWOBJ_IN_MENU, "QRCode", DRAWOBJ_QR_CODE},
      {DRAWOBJ_IN_KEYBOARD, "QRCode", 0},
  };
  for (const auto& c : cases) {
    std::unique_ptr<CDrawObj> obj(CDrawObj::CreateByTag(c.container, QString::fromLatin1(c.tag)));
    EXPECT_EQ(obj ? obj->GetType() : 0, c.type) << c.container << " " << c.tag;
  }
}

TEST_F(RegisterKinds, NewWidgetsStartFromTheirDefaults) {
  CDrawBar bar(0, 0);
  EXPECT_FALSE(bar.GetHorz());
  EXPECT_EQ(bar.GetBkMode(), 1);
  EXPECT_EQ(bar.GetBkColor(), 0xFFD3D3D3u);
  CDrawTrendChart chart(0, 0);
  EXPECT_EQ(chart.GetDirection(), 0);
  EXPECT_EQ(chart.GetSampleDepth(), 8);
  EXPECT_EQ(chart.GetSampleCount(), 512);
  EXPECT_EQ(chart.Channels().GetCount(), 0);
  CDrawQRCode qr(0, 0);
  EXPECT_EQ(qr.GetScaleFactor(), 1);
  EXPECT_EQ(qr.GetVersion(), 0);
  EXPECT_EQ(qr.GetErrLevel(), 0);
  EXPECT_EQ(qr.GetMargin(), 10);
  EXPECT_EQ(qr.GetColor(), 0xFF000000u);
}

}  // namespace
