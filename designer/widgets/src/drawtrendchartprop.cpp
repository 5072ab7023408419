/*
 * Builds the trend chart's property page, a single link that opens the settings through
 * EditSettingsRecorded so the edit can be undone; without an object the click does nothing.
 */
#include "widgets/drawtrendchartprop.h"

#include "document/drawobjkinds.h"
#include "document/propctrllink.h"
#include "widgets/drawtrendchart.h"
#include "widgets/widgetkinds.h"

CDrawTrendChartProp::CDrawTrendChartProp() {
  SetKindPageTitle(this, DRAWOBJ_TREND_CHART);
  auto* link = new CPropCtrlLink;
  link->setObjectName(QStringLiteral("2016"));
  link->SetLinkText(QString());
  AddRow(QStringLiteral("更多设置："), link);
  connect(link, &QLabel::linkActivated, this, [this] {
    if (auto* chart = static_cast<CDrawTrendChart*>(GetObject())) chart->EditSettingsRecorded();
  });
}
