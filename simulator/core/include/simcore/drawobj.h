// The run-time control: one object per control record of a compiled page. It
// draws itself into the page's graph object, reacts to touches, keys and its own
// timers through its page, and reads the registers, images and fonts of the
// loaded image. Controls live no longer than the loaded image. UI thread only.
#pragma once

#include <memory>

#include "modelcore/format/prjbinreader.h"
#include "platform/wintypes.h"

class CFontObj;
class CImageObj;
class CPageObj;
class CPageScreen;
class CProjRuntime;
class CRegObj;
struct IProjGraph;

// The designer's widget kind codes that the run-time classes report.
enum DrawKind : int {
  DRAW_KIND_NONE = -1,
  DRAW_KIND_KB_INPUT = 2,
  DRAW_KIND_KB_LIMITS = 3,
  DRAW_KIND_LINE = 4,
  DRAW_KIND_RECT = 5,
  DRAW_KIND_ROUNDRECT = 6,
  DRAW_KIND_ELLIPSE = 7,
  DRAW_KIND_IMAGE = 8,
  DRAW_KIND_IMAGE_REG = 9,
  DRAW_KIND_TEXT_STC = 10,
  DRAW_KIND_TEXT_DYN = 11,
  DRAW_KIND_KEY_BUTTON = 12,
  DRAW_KIND_LINK_BUTTON = 13,
  DRAW_KIND_CHECK_BUTTON = 14,
  DRAW_KIND_SPIN_BUTTON = 15,
  DRAW_KIND_ASSIGN_BUTTON = 16,
  DRAW_KIND_INCHING_BUTTON = 17,
  DRAW_KIND_CLOCK = 18,
  DRAW_KIND_POINTER = 19,
  DRAW_KIND_PROGRESS = 20,
  DRAW_KIND_TREND_CHART = 21,
  DRAW_KIND_BIT_LAMP = 22,
  DRAW_KIND_BAR = 25,
  DRAW_KIND_IMAGE_SWIPE = 26,
  DRAW_KIND_CANVAS = 27,
  DRAW_KIND_TIMER1 = 28,
  DRAW_KIND_TEXT_SCROLLING = 29,
  DRAW_KIND_SLIDER = 30,
  DRAW_KIND_QRCODE = 31,
  DRAW_KIND_BIT_BUTTON = 32,
};

class CDrawObj {
 public:
  CDrawObj() = default;
  virtual ~CDrawObj() = default;
  CDrawObj(const CDrawObj&) = delete;
  CDrawObj& operator=(const CDrawObj&) = delete;

  // Whether the control must be repainted at the next refresh.
  virtual bool IsDirty() { return false; }
  virtual void ClearDirty() {}
  virtual bool CanFocus() { return false; }
  // The point lies inside the rectangle (right and bottom edges excluded).
  virtual bool HitTest(POINT point);
  // Takes the control's record and its detail record; false fails the page.
  virtual bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) = 0;
  // Draws the part `clip` (screen pixels; the graph is clipped to it).
  virtual void Paint(IProjGraph* graph, const RECT& clip) = 0;
  virtual void OnSetFocus() {}
  virtual void OnKillFocus() {}
  virtual void OnCaptureLost() {}
  virtual void OnTouchMove(int x, int y) {}
  // A touch on a control takes the focus away from the focused one.
  virtual void OnTouchDown(int x, int y);
  virtual void OnTouchUp(int x, int y) {}
  virtual void OnTimer(int id) {}
  // True when the key was taken; by default every key counts as taken.
  virtual bool OnKey(int code) { return true; }
  virtual void SetPage(CPageObj* page) { m_page = page; }
  virtual void ClearPage() { m_page = nullptr; }
  virtual void OnPageShown(CPageScreen* screen) {}
  virtual void OnPageHidden() {}

  // Id, flags and rectangle from the record; always succeeds.
  bool LoadCommon(const PRJ_CTRL& record);
  // Repaints the rectangle at the next paint without erasing (at once with
  // `now`); nothing while the page is not shown.
  void Invalidate(bool now = false);
  void StartTimer(int id, unsigned ms);
  void StopTimer(int id);
  bool TakeFocus();
  // Only when this control has the focus.
  void DropFocus();
  bool TakeCapture();
  void DropCapture();
  CDrawObj* GetFocus() const;
  CDrawObj* GetCapture() const;

  // Frame 0 of image `id` with its pixel (sourceX, sourceY) on the rectangle's
  // top-left, clipped to the rectangle and the graph's clip; nothing for an unknown id.
  void DrawImage(IProjGraph* graph, const RECT& rect, int id, int sourceX, int sourceY) const;
  // The image a reference names: fixed, or the base plus its register's value.
  void DrawImageRef(IProjGraph* graph, const RECT& rect, const PRJ_IMAGE_REF& ref) const;
  // The image id of a reference; -1 when its register is missing or cannot be read.
  int ImageIdOf(const PRJ_IMAGE_REF& ref) const;

  // Objects of the loaded image: null when absent or while the page has no image.
  CRegObj* RegByIndex(int index) const;
  CImageObj* ImageById(int id) const;
  CFontObj* FontById(int id) const;

  CPageObj* GetPage() const { return m_page; }
  int GetKind() const { return m_kind; }
  int GetId() const { return m_id; }
  bool IsEnabled() const { return m_enabled; }
  bool IsNoFocus() const { return m_noFocus; }
  const RECT& GetRect() const { return m_rect; }

 protected:
  // The detail record of type T that the control record names; false for
  // offset -1 or a record that does not lie whole inside the main data.
  template <class T>
  static bool ReadDetail(CProjRuntime& runtime, const PRJ_CTRL& record, T& detail);
  // The loaded image's section 1, bounds-checked.
  static CPrjBytes MainData(CProjRuntime& runtime);

  CPageObj* m_page = nullptr;
  int m_kind = DRAW_KIND_NONE;
  int m_id = -1;
  bool m_enabled = true;
  bool m_noFocus = false;
  RECT m_rect{};

};

template <class T>
bool CDrawObj::ReadDetail(CProjRuntime& runtime, const PRJ_CTRL& record, T& detail) {
  return record.detail != kPrjNone32 && MainData(runtime).Read(record.detail, detail);
}

// A new control for the record's type and, for keyboard boxes, its detail
// record's sub-kind; null for a type without a run-time class.
std::unique_ptr<CDrawObj> CreateDrawObj(const CPrjBytes& main, const PRJ_CTRL& record);
