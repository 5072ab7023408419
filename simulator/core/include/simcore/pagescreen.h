// The simulated screen without its window: it follows the image and page events,
// keeps the frame buffer in the module's pixel format, lets the shown page draw
// into it, composes the window's pixels (screen, brightness, black border), turns
// window points into touches and runs the refresh and control-timer ticks.
// Coordinates of the window are document coordinates (before scrolling).
// UI thread only.
#pragma once

#include <QImage>
#include <QTimer>
#include <array>

#include "modelcore/graphics/dib.h"
#include "platform/wintypes.h"

class CAppData;
class CPageObj;

// What the screen needs of the window that shows it.
class IScreenWindow {
 public:
  virtual ~IScreenWindow() = default;
  // Repaints the rectangle (document coordinates) at the next paint.
  virtual void InvalidateRect(const RECT& rect, bool erase) = 0;
  // Paints what is invalid now.
  virtual void UpdateNow() = 0;
  // The size of the drawing (screen and border) for the scroll bars.
  virtual void SetScrollSize(SIZE total) = 0;
  // Shows this window in the client area, or stops showing it.
  virtual void SetActive(bool active) = 0;
};

class CPageScreen {
 public:
  static constexpr int kBorder = 5;
  // A refresh interval of 0 runs at this period.
  static constexpr int kMinRefresh = 10;

  CPageScreen(CAppData& app, IScreenWindow* window);
  ~CPageScreen();
  CPageScreen(const CPageScreen&) = delete;
  CPageScreen& operator=(const CPageScreen&) = delete;

  // Switches to `page` (null: none): the shown page is deactivated, the new one
  // activated, and everything repainted. Nothing when it is already shown.
  void ShowPage(CPageObj* page);
  CPageObj* GetPage() const { return m_page; }

  // Timer 0 (control timers) and 1 (refresh): a running timer keeps its period.
  void StartTimer(int id, int ms);
  void StopTimer(int id);
  bool IsTimerRunning(int id) const;
  // Fires timer `id` as its tick does.
  void OnTimer(int id);

  // The explicit mouse capture: taken for a capturing control; releasing it
  // tells the page that the capture is lost.
  void TakeMouse() { m_mouseCaptured = true; }
  void ReleaseMouse();
  bool HasMouse() const { return m_mouseCaptured; }
  // The window lost the mouse (button released elsewhere, focus lost, hidden).
  void OnCaptureChanged() { ReleaseMouse(); }

  // Mouse events at window points; nothing while no page is shown.
  void OnMouseDown(POINT point);
  void OnMouseUp(POINT point);
  void OnMouseMove(POINT point);

  // Places the screen in a window of that size (centred, never nearer than the border).
  void Layout(SIZE client);
  // Where the screen's pixels lie in the window.
  const RECT& GetScreenRect() const { return m_screenRect; }
  SIZE GetScreenSize() const { return m_size; }
  SIZE GetTotalSize() const { return {m_size.cx + 2 * kBorder, m_size.cy + 2 * kBorder}; }
  POINT GetOrigin() const { return {m_screenRect.left, m_screenRect.top}; }
  // Invalidates a rectangle of screen pixels (moved into the window).
  void InvalidateScreen(const RECT& rect, bool erase, bool now);
  void InvalidateAll(bool erase, bool now);

  // The window's pixels of `clip` (window coordinates): false when nothing may
  // be drawn (no frame buffer or graph). With no page the window colour. When
  // the clip lies inside the screen at full brightness, `out` shares the frame
  // buffer's pixels until the next paint.
  bool Compose(const RECT& clip, QImage& out);
  // The system window colour (ARGB) painted around the screen.
  void SetWindowColor(QRgb color) { m_windowColor = color; }
  QRgb GetWindowColor() const { return m_windowColor; }
  const CProjDIB& GetFrameBuffer() const { return m_frame; }

 private:
  static long OnEvent(void* user, UINT event, ULONG_PTR wParam, ULONG_PTR lParam);
  void OnImageLoaded();
  void OnImageUnloaded();
  bool PaintScreen(const RECT& area);
  POINT ToScreen(POINT point) const { return {point.x - m_screenRect.left, point.y - m_screenRect.top}; }

  CAppData& m_app;
  IScreenWindow* m_window;
  int m_pixelFormat = 0;
  SIZE m_size{};
  SIZE m_client{};
  RECT m_screenRect{};
  CPageObj* m_page = nullptr;
  CProjDIB m_frame;
  std::array<QTimer, 2> m_timers;
  bool m_mouseCaptured = false;
  QRgb m_windowColor = 0xFFFFFFFF;
};
