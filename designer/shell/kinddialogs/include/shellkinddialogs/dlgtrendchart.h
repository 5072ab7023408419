// The trend chart's settings dialog ("趋势曲线参数设置"): plotting direction,
// sample depth and count, the optional channel-select register and up to eight
// channels, each with its sample buffer, colour and four optional registers.
// It works on a copy of the chart's values and channels; OK hands them to the
// chart's setters (which ignore what they refuse), Cancel leaves the chart as
// it was. Registers added or edited in the register manager meanwhile stay.
#pragma once

#include <QPushButton>

#include "document/regref.h"
#include "uilib/wuxdlgbase.h"
#include "widgets/trendchannel.h"

class CDrawTrendChart;
class CPropCtrlLink;
class CWuxComboBox;
class CWuxEdit;
class CWuxListCtrl;
class QLabel;

// A push button whose whole face shows a colour (a Windows COLORREF), drawn
// flat in the classic form, whatever the style.
class CColorFaceButton : public QPushButton {
 public:
  explicit CColorFaceButton(const QString& text, QWidget* parent = nullptr);

  void SetFace(COLORREF face);
  COLORREF GetFace() const { return m_face; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  COLORREF m_face = 0;
};

class CDlgTrendChart : public CWuxDlgResize {
 public:
  explicit CDlgTrendChart(CDrawTrendChart& chart, QWidget* parent = nullptr);
  ~CDlgTrendChart() override;

  // The combos' data and a sample count of 0..1024, then the chart's setters.
  void accept() override;

  // Shows the channel of `row` in the channel fields; a row outside the list
  // blanks and disables them. Nothing when it is already the one shown.
  void SelectChannel(int row);
  // At most eight channels; the new row is not selected.
  void OnAddChannel();
  // The selected channel; afterwards no row is selected.
  void OnRemoveChannel();
  // The buffer combo's entry `index` becomes the selected channel's id.
  void OnBufferChosen(int index);
  // The colour chooser on the selected channel's colour.
  void OnChooseColor();

  int GetSelectedChannel() const { return m_nSelected; }
  const CTrendChannelList& GetChannels() const { return m_channels; }
  const CRegRef& GetChannelSel() const { return m_channelSel; }

 private:
  class CChannelRows;

  void BuildLayout();
  // "Link" chooses a register for `ref`, "Clear" unbinds it; the link then
  // shows it again.
  void OnRegisterLink(CRegRef& ref, CPropCtrlLink* link, const QString& linkId);
  void OnListSelection();
  // The channel fields for `row`, blank and disabled outside the list.
  void ShowChannel(int row);
  void ShowMask();

  CDrawTrendChart& m_chart;
  int m_nDirection;
  int m_nSampleDepth;
  int m_nSampleCount;
  CRegRef m_channelSel;
  CTrendChannelList m_channels;
  int m_nSelected = -1;
  QString m_strMaskFormat;

  CChannelRows* m_rows;
  CWuxListCtrl* m_list;
  QLabel* m_mask;
  CWuxComboBox* m_direction;
  CWuxComboBox* m_depth;
  CWuxEdit* m_count;
  CPropCtrlLink* m_selLink;
  CWuxComboBox* m_buffer;
  CColorFaceButton* m_color;
  CPropCtrlLink* m_regLinks[CTrendChannel::kRegCount];
};
