// The bit dialog of a bit button ("位按钮"): one check box per bit of a 32-bit
// mask (1676 + i for bit i). OK returns the mask of the checked boxes, which may
// be 0. No position is kept.
#pragma once

#include <memory>

#include "platform/wintypes.h"
#include "uilib/wuxdlgbase.h"

class CBitBoxes;

class CDlgBitButton : public CWuxDlgBase {
 public:
  static constexpr int kFirstBox = 1676;

  explicit CDlgBitButton(UINT mask, QWidget* parent = nullptr);
  ~CDlgBitButton() override;

  // The given mask, or the checked boxes after OK.
  UINT GetMask() const { return m_mask; }

  void accept() override;

 private:
  UINT m_mask;
  std::unique_ptr<CBitBoxes> m_boxes;
};
