// The controls with their own geometry: the trend chart, which plots the
// host's sample channels; the image swipe, which lets the user drag the next or
// previous picture of a numbered series in; and the QR code of a text register.
#pragma once

#include <array>

#include "modelcore/graphics/qrcode.h"
#include "simcore/drawgauges.h"

class CCurveChannel;

// Up to eight curves, each from one of the serial link's sample channels, moved
// and scaled by registers; a mask register can hide curves.
class CDrawTrendChart : public CDrawObj {
 public:
  struct CURVE {
    unsigned bit = 0;  // 0 for a curve the chart does not define
    int channel = 0;
    DWORD color = 0;
    CRegObj* offsetX = nullptr;
    CRegObj* offsetY = nullptr;
    CRegObj* scaleX = nullptr;
    CRegObj* scaleY = nullptr;
  };

  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  // Nothing for a chart of 0 points.
  void Paint(IProjGraph* graph, const RECT& clip) override;
  bool IsDirty() override;
  void ClearDirty() override;
  const CURVE& GetCurve(int index) const { return m_curves[static_cast<size_t>(index)]; }

 private:
  CCurveChannel* Channel(const CURVE& curve) const;
  void PaintCurve(IProjGraph* graph, const CURVE& curve) const;

  PRJ_TREND_CHART m_detail{};
  CRegObj* m_mask = nullptr;
  std::array<CURVE, kPrjTrendChannels> m_curves{};
};

// The image of id base + the register's value; dragged, the neighbour image
// slides in, and a drag longer than the threshold steps the register, wrapping
// between its minimum and maximum.
class CDrawBitmapSwipe : public CDrawRegControl {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  void OnTouchDown(int x, int y) override;
  void OnTouchMove(int x, int y) override;
  void OnTouchUp(int x, int y) override;
  void OnCaptureLost() override;

  int GetOffset() const { return m_offset; }
  // The value after (or before) v in the register's range, wrapping; computed
  // in 64 bits so the integer limits wrap too. False without a range.
  bool Neighbour(int value, bool next, int& out) const;

 private:
  int Base() const { return m_detail.image.mode >> 1; }
  bool IsVertical() const { return m_detail.mode == 2; }
  // The image of base + value; null when that id does not exist.
  CImageObj* ImageOf(int value) const;
  void DrawPart(IProjGraph* graph, int value, const RECT& rect, int shift) const;

  PRJ_SWIPE m_detail{};
  int m_offset = 0;
  POINT m_start{};
};

// The text of a register (code page 936) as a QR symbol, centred in the control
// on a white square; encoded again only when the text changes.
class CDrawQRCode : public CDrawRegControl {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  // The level letter of the record's level byte.
  static int LevelLetter(int level);

 private:
  PRJ_QRCODE m_detail{};
  CProjQRCode m_code;
};
