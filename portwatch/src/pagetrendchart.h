// The curve page: samples for the trend-chart channels of the mask (0x90 with
// 8-bit, 0x91 with 16-bit samples), and a button that clears those channels at once.
#pragma once

#include <array>

#include "pagebase.h"
#include "platform/wintypes.h"

class QCheckBox;
class QRadioButton;

class CPageTrendChart : public CPageBase {
 public:
  CPageTrendChart(CAppDlg& main, QWidget* parent);

 protected:
  bool Build(CCommLink& link) override;

 private:
  void ReadMask();
  void OnClear();

  BYTE m_mask = 0x01;
  int m_width = 8;
  std::array<QCheckBox*, 8> m_channels{};
  QRadioButton* m_bits8;
  QRadioButton* m_bits16;
  QPlainTextEdit* m_data;
};
