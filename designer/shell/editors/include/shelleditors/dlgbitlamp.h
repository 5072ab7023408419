// The bit dialog of a bit lamp ("位状态灯"): one check box per bit of a 32-bit
// mask (5200 + i for bit i) and the lighting rule: 5232 lights when every chosen
// bit is set, 5233 when any is. OK returns both. No position is kept.
#pragma once

#include <memory>

#include "platform/wintypes.h"
#include "uilib/wuxdlgbase.h"

class CBitBoxes;
class QRadioButton;

class CDlgBitLamp : public CWuxDlgBase {
 public:
  static constexpr int kFirstBox = 5200;

  CDlgBitLamp(UINT mask, BOOL allBits, QWidget* parent = nullptr);
  ~CDlgBitLamp() override;

  UINT GetMask() const { return m_mask; }
  BOOL GetAllBits() const { return m_allBits; }

  void accept() override;

 private:
  UINT m_mask;
  BOOL m_allBits;
  std::unique_ptr<CBitBoxes> m_boxes;
  QRadioButton* m_all;
};
