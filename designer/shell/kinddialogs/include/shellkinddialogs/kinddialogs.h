// The dialogs of single widget kinds, as the frame's dialog provider opens them.
// Each runs modally and gives IDOK or IDCANCEL.
#pragma once

class CDrawPointer;
class CDrawTrendChart;
class QWidget;

// The trend chart's settings and channels; on IDOK written back through the
// chart's setters.
int RunTrendChartDialog(CDrawTrendChart& chart, QWidget* parent = nullptr);
// The pointer gauge's editor with its preview; on IDOK the widget takes the
// edited step, angles, pivot, needle and image.
int RunPointerDialog(CDrawPointer& pointer, QWidget* parent = nullptr);
