/*
 * Connects the current page to a window: it switches pages on broadcast events, passes on mouse
 * input and timer ticks, and composes the picture to display. Pages paint into one frame bitmap in
 * screen coordinates, while the window uses client coordinates; m_screenRect, set by Layout, is
 * the offset between the two. Compose paints the requested part of the page into the frame, then
 * adds brightness, border and surrounding colour. Timers, mouse capture and the frame belong to
 * the screen and serve whichever page is shown.
 */
#include "simcore/pagescreen.h"

#include <QPainter>
#include <cstring>

#include "modelcore/interfaces/graph.h"
#include "simcore/appdata.h"
#include "simcore/pageobj.h"
#include "simcore/regapi.h"
#include "simcore/simevents.h"

namespace {

constexpr UINT kEvents[] = {EVT_REPAINT, EVT_IMAGE_LOADED, EVT_IMAGE_UNLOADED, EVT_SHOW_PAGE, EVT_QUERY_PAGE};

int Place(int client, int total) {
  // Centres the screen but never places it closer to the edge than kBorder. A client of 800 and a
  // total of 640 give 80, or kBorder if that is larger; a client that is too small gives kBorder.
  return client > total ? std::max((client - total) / 2, CPageScreen::kBorder) : CPageScreen::kBorder;
}

}  // namespace

CPageScreen::CPageScreen(CAppData& app, IScreenWindow* window) : m_app(app), m_window(window) {
  // The array index doubles as the PAGE_TIMER id handed to the page.
  for (int id = 0; id < 2; ++id) QObject::connect(&m_timers[id], &QTimer::timeout, [this, id] { OnTimer(id); });
  m_app.Events().Register(this, &CPageScreen::OnEvent, kEvents, std::size(kEvents));
}

CPageScreen::~CPageScreen() {
  // The shown page must not keep a screen that is gone.
  m_window = nullptr;
  ShowPage(nullptr);
  m_app.Events().Unregister(this);
  for (QTimer& timer : m_timers) timer.stop();
}

long CPageScreen::OnEvent(void* user, UINT event, ULONG_PTR wParam, ULONG_PTR) {
  auto* self = static_cast<CPageScreen*>(user);
  switch (event) {
    case EVT_IMAGE_LOADED: self->OnImageLoaded(); break;
    case EVT_IMAGE_UNLOADED: self->OnImageUnloaded(); break;
    case EVT_SHOW_PAGE:
      // wParam carries the page pointer that Show or Open broadcast.
      self->ShowPage(reinterpret_cast<CPageObj*>(wParam));
      if (self->m_window) self->m_window->SetActive(true);
      break;
    case EVT_QUERY_PAGE: {
      // A keyboard or menu on the screen is answered with null. The answer goes to the pointer
      // whose address is in wParam.
      CPageObj* page = self->m_page && self->m_page->GetKind() == PAGE_KIND_NORMAL ? self->m_page : nullptr;
      if (wParam) *reinterpret_cast<CPageObj**>(wParam) = page;
      break;
    }
    case EVT_REPAINT: self->InvalidateAll(false, true); break;
    default: break;
  }
  return 0;
}

void CPageScreen::OnImageLoaded() {
  CProjRuntime& runtime = m_app.Runtime();
  // The size must be known before Layout, which derives m_screenRect from it.
  m_size = runtime.GetScreenSize();
  m_pixelFormat = runtime.GetPixelFormat();
  const PRJ_INIT_PARAM* init = runtime.GetInitParam();
  StartTimer(PAGE_TIMER_REFRESH, init ? init->UpdateInterval : 0);
  if (m_window) m_window->SetScrollSize(GetTotalSize());
  Layout(m_client);
}

void CPageScreen::OnImageUnloaded() {
  for (QTimer& timer : m_timers) timer.stop();
  ShowPage(nullptr);
  // Without a frame, the next paint creates one in the size and pixel format of the image then
  // loaded.
  m_frame.DeleteObject();
  if (m_window) m_window->SetActive(false);
}

void CPageScreen::ShowPage(CPageObj* page) {
  if (page == m_page) return;
  CPageObj* previous = m_page;
  // The old page is deactivated while m_page still names it, because ReleaseMouse reports the lost
  // capture through m_page.
  if (previous) previous->Deactivate(page);
  m_page = page;
  if (page) page->Activate(this, previous);
  InvalidateAll(true, false);
}

// ---- Timers -----------------------------------------------------------------------------

void CPageScreen::StartTimer(int id, int ms) {
  // A running timer is left alone, so repeated starts neither delay its next tick nor change its
  // interval.
  if (id < 0 || id > 1 || m_timers[id].isActive()) return;
  // Shorter intervals, such as the 0 passed when there are no init parameters, are raised to
  // kMinRefresh.
  m_timers[id].start(std::max(ms, kMinRefresh));
}

void CPageScreen::StopTimer(int id) {
  if (id >= 0 && id <= 1) m_timers[id].stop();
}

bool CPageScreen::IsTimerRunning(int id) const { return id >= 0 && id <= 1 && m_timers[id].isActive(); }

void CPageScreen::OnTimer(int id) {
  if (m_page) m_page->OnTimer(id);
}

// ---- Mouse ----------------------------------------------------------------------------------

void CPageScreen::ReleaseMouse() {
  if (!m_mouseCaptured) return;
  // Cleared before the page is told, so a release requested from within OnCaptureLost returns at
  // once.
  m_mouseCaptured = false;
  if (m_page) m_page->OnCaptureLost();
}

void CPageScreen::OnMouseDown(POINT point) {
  if (!m_page) return;
  const POINT p = ToScreen(point);
  m_page->OnTouchDown(p.x, p.y);
}

void CPageScreen::OnMouseUp(POINT point) {
  if (!m_page) return;
  const POINT p = ToScreen(point);
  m_page->OnTouchUp(p.x, p.y);
}

void CPageScreen::OnMouseMove(POINT point) {
  if (!m_page) return;
  const POINT p = ToScreen(point);
  m_page->OnTouchMove(p.x, p.y);
}

// ---- Layout and invalidation -----------------------------------------------------------------

void CPageScreen::Layout(SIZE client) {
  m_client = client;
  const SIZE total = GetTotalSize();
  const int left = Place(client.cx, total.cx), top = Place(client.cy, total.cy);
  m_screenRect = {left, top, left + m_size.cx, top + m_size.cy};
}

void CPageScreen::InvalidateScreen(const RECT& rect, bool erase, bool now) {
  if (!m_window) return;
  RECT r = rect;
  // From screen to client coordinates: with the screen's left edge at 80, x = 10 becomes 90.
  OffsetRect(&r, m_screenRect.left, m_screenRect.top);
  m_window->InvalidateRect(r, erase);
  if (now) m_window->UpdateNow();
}

void CPageScreen::InvalidateAll(bool erase, bool now) {
  if (!m_window) return;
  const SIZE total = GetTotalSize();
  // The larger of both sizes, so the margin around a small screen is repainted too.
  m_window->InvalidateRect({0, 0, std::max(total.cx, m_client.cx), std::max(total.cy, m_client.cy)}, erase);
  if (now) m_window->UpdateNow();
}

// ---- Painting ---------------------------------------------------------------------------------

bool CPageScreen::PaintScreen(const RECT& area) {
  // The frame is created on first use and kept, so parts outside the area keep their earlier
  // pixels.
  if (!m_frame.GetBits() && !m_frame.CreateObject(m_pixelFormat, m_size.cx, m_size.cy)) return false;
  IProjGraphLib* library = m_app.Runtime().GetGraphLib();
  CVelObjPtr<IProjGraph> graph;
  if (!library || FAILED(library->CreateGraph(&graph)) || !graph) return false;
  if (FAILED(graph->Attach(m_frame.GetPixelFormat(), m_frame.GetWidth(), m_frame.GetHeight(), m_frame.GetStride(),
                           m_frame.GetBits())))
    return false;
  // Needs a page; Compose has already returned when there is none.
  m_page->Paint(graph.get(), area);
  return true;
}

bool CPageScreen::Compose(const RECT& clip, QImage& out) {
  if (IsRectEmpty(clip)) return false;
  const QRect box(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
  if (!m_page) {
    out = QImage(box.size(), QImage::Format_RGB16);
    out.fill(QColor::fromRgb(m_windowColor));
    return true;
  }
  RECT inside;
  const bool meets = IntersectRect(&inside, &m_screenRect, &clip) != FALSE;
  // The same part in frame coordinates: with the screen at 80, a left edge of 100 becomes 20.
  RECT area = inside;
  OffsetRect(&area, -m_screenRect.left, -m_screenRect.top);
  if (meets && !PaintScreen(area)) return false;
  // Even a clip that misses the screen needs a frame, because its image is fetched below.
  if (!meets && !m_frame.GetBits() && !m_frame.CreateObject(m_pixelFormat, m_size.cx, m_size.cy)) return false;

  const int brightness = std::clamp(GetScreenBrightness(), 0, 255);
  const QImage& frame = m_frame.GetImage();
  if (meets && brightness == 255 && std::memcmp(&inside, &clip, sizeof(RECT)) == 0) {
    // Wholly inside the screen at full brightness: the frame's own pixels.
    out = QImage(frame.constBits() + area.top * frame.bytesPerLine() + area.left * 2, box.width(), box.height(),
                 frame.bytesPerLine(), QImage::Format_RGB16);
    return true;
  }
  out = QImage(box.size(), QImage::Format_RGB16);
  const QRect screen(m_screenRect.left, m_screenRect.top, m_size.cx, m_size.cy);
  const QRect outer = screen.adjusted(-kBorder, -kBorder, kBorder, kBorder);
  // Inside the border's outer edge, screen and border together cover each pixel. Only a clip
  // reaching beyond it needs the window colour first, as the new image starts uninitialised.
  if (!outer.contains(box)) out.fill(QColor::fromRgb(m_windowColor));
  QPainter painter(&out);
  // Lets the drawing below use client coordinates, with the clip's corner at the image's origin.
  painter.translate(-clip.left, -clip.top);
  if (meets) {
    const QRect target(inside.left, inside.top, inside.right - inside.left, inside.bottom - inside.top);
    painter.drawImage(target.topLeft(), frame, QRect(area.left, area.top, target.width(), target.height()));
    // Dims by laying black over the screen: brightness 200 gives an alpha of 55, which keeps about
    // 200/255 of each colour.
    if (brightness < 255) painter.fillRect(target, QColor(0, 0, 0, 255 - brightness));
  }
  // The top and bottom strips include the corners, so the side strips span just the screen's
  // height.
  painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), kBorder), Qt::black);
  painter.fillRect(QRect(outer.left(), screen.top() + screen.height(), outer.width(), kBorder), Qt::black);
  painter.fillRect(QRect(outer.left(), screen.top(), kBorder, screen.height()), Qt::black);
  painter.fillRect(QRect(screen.left() + screen.width(), screen.top(), kBorder, screen.height()), Qt::black);
  return true;
}
