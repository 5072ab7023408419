// The register-driven gauges: progress bar, needle pointer, bar segment, bit
// lamp and the slider, the one among them that also writes its register when
// the user drags its thumb. Each repaints when one of its registers changes.
#pragma once

#include <QByteArray>

#include "simcore/drawobj.h"

// Keeps a length or coordinate computed in floating point inside the range
// where integer sums of screen coordinates cannot overflow; drawing beyond the
// control is clipped anyway.
int ClampToCoord(double value);

// A control whose dirty state is the changed flag of one register.
class CDrawRegControl : public CDrawObj {
 public:
  bool IsDirty() override;
  void ClearDirty() override;

 protected:
  CRegObj* m_reg = nullptr;
};

class CDrawProgress : public CDrawRegControl {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  // Nothing at all for an empty range, or for a shown text without its font.
  void Paint(IProjGraph* graph, const RECT& clip) override;

 private:
  // The number shown, formatted as the text is drawn (at most 31 characters).
  QByteArray FormatNumber(double value) const;

  PRJ_PROGRESS m_detail{};
};

// A multi-frame needle picture whose frame is the register's value.
class CDrawPointer : public CDrawRegControl {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;

 private:
  int m_image = -1;
};

// A segment from the start register's value to the end register's, across
// the control, in the colour of the colour register.
class CDrawBar : public CDrawObj {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  bool IsDirty() override;
  void ClearDirty() override;

 private:
  PRJ_BAR m_detail{};
  CRegObj* m_start = nullptr;
  CRegObj* m_end = nullptr;
  CRegObj* m_color = nullptr;
};

// One of two pictures, chosen by the register's bits under a mask.
class CDrawBitLamp : public CDrawRegControl {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  // Whether the lamp is lit for that register value.
  bool IsLit(unsigned value) const;

 private:
  PRJ_BIT_LAMP m_detail{};
};

// A thumb on a straight track whose position stands for the register's value in
// its range, in a number of equal steps. Track coordinates are relative to the
// control's top-left: horizontal tracks run from start (minimum) to end
// (maximum) at y = cross, vertical ones from start (minimum, the lower end) up
// to end at x = cross. A slider without steps, track length or range keeps its
// thumb at the track's start and writes nothing.
class CDrawSlider : public CDrawRegControl {
 public:
  static constexpr POINT kNotDragging{-1000, -1000};

  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  void OnTouchDown(int x, int y) override;
  void OnTouchMove(int x, int y) override;
  // Releases the capture, which ends the drag.
  void OnTouchUp(int x, int y) override;
  void OnCaptureLost() override;

  // The thumb's centre (control coordinates) for a register value.
  POINT PositionOfValue(double value) const;
  // The step position nearest below a touch point (control coordinates).
  POINT Snap(POINT point) const;
  // The register value a track position stands for.
  double ValueOfPosition(POINT position) const;
  // The thumb's rectangle (screen coordinates) around a track position.
  RECT ThumbRect(POINT position) const;
  POINT GetDragPosition() const { return m_drag; }

 private:
  bool IsHorizontal() const { return m_detail.horizontal != 0; }
  int Start() const { return static_cast<int16_t>(m_detail.minPos); }
  int End() const { return static_cast<int16_t>(m_detail.maxPos); }
  int Cross() const { return static_cast<int16_t>(m_detail.cross); }
  // False when a position cannot be computed (no steps, track or range).
  bool GetRange(double& min, double& max) const;
  POINT TrackStart() const;
  bool IsDragging() const { return m_drag.x != kNotDragging.x || m_drag.y != kNotDragging.y; }
  void WriteValue(POINT position);

  PRJ_SLIDER m_detail{};
  POINT m_drag = kNotDragging;
};
