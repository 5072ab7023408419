// Slider (type 30, tag "Slider"): the user drags a thumb along a track and the
// slider writes the position, divided into steps between the register's
// minimum and maximum, into a numeric register. The designer draws the
// background, the tick marks with their numbers and the track line (all part
// of a background that is not transparent) and the thumb at the register's
// value. Width and X run along the track, height and Y across it, so a
// vertical slider's thumb is ThumbHeight wide and ThumbWidth high.
//
// Every setter is apply-only; the page records the pairs (sudo::DrawSliderRd).
#pragma once

#include <cstdint>
#include <functional>

#include "document/drawobj.h"
#include "document/imageref.h"
#include "document/regowner.h"
#include "document/regref.h"
#include "modelcore/format/prjbin.h"
#include "platform/wintypes.h"

// Change masks of the slider's properties.
enum : UINT {
  SLIDER_CHANGED_HORZ = 64,
  SLIDER_CHANGED_TOUCH = 128,
  SLIDER_CHANGED_NOTIFICATION = 256,
  SLIDER_CHANGED_REG = 512,
  SLIDER_CHANGED_STEPS = 1024,
  SLIDER_CHANGED_BKMODE = 2048,
  SLIDER_CHANGED_BK = 4096,  // background colour or image
  SLIDER_CHANGED_BKCROP = 8192,
  SLIDER_CHANGED_TICKSTYPE = 0x4000,
  SLIDER_CHANGED_TICKSDISTANCE = 0x8000,
  SLIDER_CHANGED_TICKSCOLOR = 0x10000,
  SLIDER_CHANGED_TICKSSHOWNUM = 0x20000,
  SLIDER_CHANGED_TICKSFONT = 0x40000,
  SLIDER_CHANGED_THUMBIMAGE = 0x80000,
  SLIDER_CHANGED_THUMBX = 0x100000,
  SLIDER_CHANGED_THUMBY = 0x200000,
  SLIDER_CHANGED_THUMBWIDTH = 0x400000,
  SLIDER_CHANGED_THUMBHEIGHT = 0x800000,
};

// Where the parts of a slider go, computed from its rectangle and register.
// The steps are never listed: a track may be far longer than the widget (the
// thumb's inset is any number), so only the steps that can be seen are walked.
struct SliderLayout {
  double min = 0, range = 0, value = 0;
  int64_t steps = 0;  // positions 0..steps; at most one per pixel of the track
  double valuePerStep = 0;
  double pxPerStep = 0;
  double start = 0, end = 0;  // along the track: the positions of step 0 and of the last step
  RECT track{0, 0, 0, 0};
  int fontHeight = 0;

  // Calls visit(i, p) in order for every step i whose position p lies in
  // [lo, hi]. Positions add one step at a time from start, as the module places
  // them, and the last lies exactly on end; the steps before lo are passed over
  // in one jump, so the work follows the pixels of [lo, hi], not the steps.
  void ForSteps(double lo, double hi, const std::function<void(int64_t, double)>& visit) const;
};

class CDrawSlider : public CDrawObj {
 public:
  enum { kBkTransparent = 0, kBkColor = 1, kBkImage = 2 };
  // Tick sides: above (horizontal) or left (vertical), below or right, both.
  enum { kTicksNone = 0, kTicksFirst = 1, kTicksSecond = 2, kTicksBoth = 3 };
  static constexpr UINT kRegTypes = 0x7F;  // S8 .. R32
  static constexpr ValueRange<int> kThumbExtentRange{1, static_cast<int>(kPrjMaxSliderThumb)};
  static constexpr ValueRange<int> kStepsRange{0, INT32_MAX};
  // The offsets the compiled record can place for a thumb `extent` pixels
  // across: half the extent plus the offset lies 0..kPrjMaxSliderOffset from
  // the widget's edge. What the page takes; the setters take any offset.
  static constexpr ValueRange<int> ThumbOffsetRange(int extent) {
    return {-(extent / 2), kPrjMaxSliderOffset - extent / 2};
  }

  CDrawSlider(int x, int y);
  ~CDrawSlider() override;

  // The fields as stored, Steps and the thumb's size held to their setters'
  // ranges (else the defaults).
  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  void Draw(CDrawCtx& ctx) override;
  int GetRegisterText(QString& text) override;

  // The layout of the present state; FALSE with the placeholder's string id in
  // *placeholder when the slider cannot be laid out.
  BOOL GetLayout(SliderLayout* out, UINT* placeholder) const;
  // The step the thumb stands at for the layout's value.
  static int64_t ThumbStep(const SliderLayout& layout);
  // Background not transparent and a tick side chosen.
  BOOL TicksOn() const { return m_nBkMode != kBkTransparent && m_nTicksType != kTicksNone; }

  void SetHorz(BOOL horz);
  BOOL SetTouch(int touch);                // 0 or -1
  BOOL SetNotification(int notification);  // 0 or 1
  void SetRegPos(int address);             // -1 unbinds
  BOOL SetSteps(int steps);                // 0 or more
  void SetBkMode(int mode);                // 0..2; 0 and 1 release the image
  void SetBkColor(DWORD argb);             // mode 1, not 0; becomes the last colour
  // Mode 2 only: empty releases; FALSE when the file cannot be taken.
  BOOL SetBkImage(const QString& path);
  void SetBkImageCrop(BOOL on);
  void SetBkImageCropPos(int x, int y);  // while cropping
  void SetTicksType(int type);           // any value
  BOOL SetTicksDistance(int distance);   // 1 or more
  void SetTicksColor(DWORD argb);        // while a tick side is chosen
  void SetTicksShowNum(BOOL show);       // the same
  void SetTicksFont(int id);
  // Empty releases; FALSE when the file cannot be taken.
  BOOL SetThumbImage(const QString& path);
  void SetThumbX(int x);
  void SetThumbY(int y);
  BOOL SetThumbWidth(int width);  // 1..1023
  BOOL SetThumbHeight(int height);

  CRegRef& GetRegRef() { return m_reg; }
  int GetRegAddress() const;
  BOOL GetHorz() const { return m_bHorz; }
  int GetTouch() const { return m_nTouch; }
  int GetNotification() const { return m_nNotification; }
  int GetSteps() const { return m_nSteps; }
  int GetBkMode() const { return m_nBkMode; }
  DWORD GetBkColor() const { return m_crBk; }
  IProjImage* GetBkImage() const { return m_bkImage.get(); }
  int GetTicksType() const { return m_nTicksType; }
  int GetTicksDistance() const { return m_nTicksDistance; }
  DWORD GetTicksColor() const { return m_crTicks; }
  BOOL GetTicksShowNum() const { return m_bTicksShowNum; }
  int GetTicksFont() const { return m_nTicksFont; }
  IProjImage* GetThumbImage() const { return m_thumbImage.get(); }
  int GetThumbX() const { return m_nThumbX; }
  int GetThumbY() const { return m_nThumbY; }
  int GetThumbWidth() const { return m_nThumbWidth; }
  int GetThumbHeight() const { return m_nThumbHeight; }

 private:
  void Changed(UINT mask);
  void SetInt(int& field, int value, UINT mask);
  void DrawTicks(CDrawCtx& ctx, const SliderLayout& layout);

  CRegOwner m_owner{this};
  CRegRef m_reg;
  BOOL m_bHorz = TRUE;
  int m_nTouch = 0;
  int m_nNotification = 0;
  int m_nSteps = 0;
  int m_nBkMode = kBkColor;
  DWORD m_crBk = 0xFF0000FF;
  CImageRef m_bkImage;
  int m_nTicksType = kTicksNone;
  int m_nTicksDistance = 1;
  DWORD m_crTicks = 0xFFFF0000;
  BOOL m_bTicksShowNum = FALSE;
  int m_nTicksFont = -1;
  CImageRef m_thumbImage;
  int m_nThumbX = 0;
  int m_nThumbY = 0;
  int m_nThumbWidth = 24;
  int m_nThumbHeight = 24;
};
