/*
 * Shows a pointer widget inside a dial, with its needle image in a panel below, and lets the user
 * drag or nudge handles for the angles, the pivots and the needle size. Attach reads the widget,
 * lays out the content and places the handles, in that order, because each step uses the one
 * before. Mouse and arrow keys end in DragHandle or the angle setters, which keep the handles and
 * the numeric fields in agreement; NotifyParent reports changed angles and steps. Handle and
 * rectangle coordinates are content coordinates, with the dial's top left at 0, 0. A timer swings
 * the needle between the two angles.
 */
#include "shellkinddialogs/mypointerwnd.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "document/drawctx.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "modelcore/interfaces/imagelib.h"
#include "widgets/drawpointer.h"

namespace {

constexpr int kTimerMin = 100, kTimerMax = 10000;
constexpr int kPanelGap = 10;  // between the dial and the needle panel
constexpr int kMinPanelHeight = 20;
constexpr float kNudgeDegrees = 0.1f;

// From 1 degree up, neighbouring floats are at least FLT_EPSILON apart, so there this means any
// difference at all.
bool Changed(float a, float b) { return std::fabs(a - b) >= FLT_EPSILON; }

}  // namespace

CMyPointerWnd::CMyPointerWnd(QWidget* parent) : CWuxScrollWnd(parent) {
  // A handle's index is also its kind, so HitTest's result can be compared with kStart and the
  // others. The handles stay hidden until SetPivot and SetImagePivot show them.
  for (int i = 0; i < kHandleCount; ++i) {
    const bool thick = i == kStart || i == kEnd || i == kLength || i == kWidth;
    m_handles[i] = Handle{i, false, thick ? 2 : 1, 11, 0, 0};
  }
  viewport()->setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
  connect(&m_timer, &QTimer::timeout, this, &CMyPointerWnd::OnPreviewTick);
}

// Brings an angle into the range from 0 to just below 360: -90 becomes 270 and 720 becomes 0.
float CMyPointerWnd::Normalise(float degrees) {
  double a = std::fmod(static_cast<double>(degrees), 360.0);
  if (std::fabs(a) < FLT_EPSILON) {
    a = 0;
  } else if (a + FLT_EPSILON < 0) {
    a += 360;
  }
  // Angles within a tenth of a degree below a full turn count as 0, so 359.95 does not stand
  // beside 0 as a different angle.
  if (std::fabs(a - 360) < 0.1) a = 0;
  return static_cast<float>(a);
}

// Angles start at the left and grow clockwise on the screen: 90 is up, 180 right and 270 down. The
// 64-bit differences keep the squares below from overflowing.
float CMyPointerWnd::AngleFromPoint(int x, int y) const {
  const POINT p = Pivot();
  const int64_t dx = int64_t{x} - p.x, dy = int64_t{y} - p.y;
  // The angle at the pivot between "left" (-100, 0) and the point.
  const int64_t ax = -100, ay = 0;
  // At the pivot itself there is no direction, and the length in the divisor below would be 0.
  if ((dx == 0 && dy == 0) || (dx == ax && dy == ay)) return 0.0f;
  const int64_t bb = dx * dx + dy * dy, aa = ax * ax + ay * ay;
  const int64_t ab = (ax - dx) * (ax - dx) + (ay - dy) * (ay - dy);
  // The law of cosines. For a point 50 above the pivot, bb is 2500, aa 10000 and ab 12500, so the
  // cosine is 0 and the angle 90.
  const double cosine = static_cast<double>(bb + aa - ab) / (2.0 * std::sqrt(double(aa)) * std::sqrt(double(bb)));
  // Rounding may step just outside -1..1 on the horizontal axis.
  const float c = static_cast<float>(std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / 3.1415926535897);
  // acos covers only half a turn; a point below the pivot, where y is greater, belongs to the
  // other half, so 90 becomes 270.
  return Normalise(dy > 0 ? 360.0f - c : c);
}

// Finds where the line through the pivot and q cuts the dial's circle, and returns the crossing
// nearer to q. With the pivot and the centre at (50, 50), a radius of 50 and q at (80, 50), the
// crossings are (100, 50) and (0, 50), and the first one wins.
std::optional<POINT> CMyPointerWnd::ProjectOnDial(POINT q) const {
  const POINT p = Pivot();
  const POINT c{(m_dialRect.left + m_dialRect.right) / 2, (m_dialRect.top + m_dialRect.bottom) / 2};
  const int r = m_dialWidth / 2;
  POINT first{}, second{};
  int count = 0;
  if (p.x == q.x && p.y == q.y) return std::nullopt;
  // Such lines are handled apart because a vertical one has no slope to divide by.
  if (p.x == q.x || p.y == q.y) {
    // Axis-parallel: the offset from the centre across the line, and along it.
    const bool vertical = p.x == q.x;
    const int across = vertical ? q.x - c.x : q.y - c.y;
    if (std::abs(across) > r) return std::nullopt;
    const int h = static_cast<int>(std::sqrt(double(r) * r - double(across) * across));
    if (std::abs(across) == r) {
      first = vertical ? POINT{q.x, c.y} : POINT{c.x, q.y};
      count = 1;
    } else {
      first = vertical ? POINT{q.x, c.y + h} : POINT{c.x + h, q.y};
      second = vertical ? POINT{q.x, c.y - h} : POINT{c.x - h, q.y};
      count = 2;
    }
  } else {
    // The line y = m * x + o put into the circle's equation gives u * x * x + t * x + rest = 0,
    // and disc is its discriminant. A negative one means that the line misses the circle.
    const double m = double(q.y - p.y) / double(q.x - p.x);
    const double o = q.y - q.x * m;
    const double t = 2 * (m * (o - c.y) - c.x);
    const double u = m * m + 1;
    const double disc = t * t - 4 * u * (double(c.x) * c.x + (o - c.y) * (o - c.y) - double(r) * r);
    if (disc + DBL_EPSILON < 0) return std::nullopt;
    // A value just below 0 passes the test above as a rounding error and must not reach the square
    // root.
    const double root = std::sqrt(std::max(disc, 0.0));
    const double x1 = (root - t) / (2 * u), x2 = (-t - root) / (2 * u);
    first = POINT{static_cast<LONG>(x1), static_cast<LONG>(x1 * m + o)};
    second = POINT{static_cast<LONG>(x2), static_cast<LONG>(x2 * m + o)};
    count = std::fabs(disc) < DBL_EPSILON ? 1 : 2;
  }
  if (count == 1) return first;
  const auto distance = [&q](POINT a) { return std::hypot(double(a.x - q.x), double(a.y - q.y)); };
  return distance(second) + DBL_EPSILON < distance(first) ? second : first;
}

// Moves one handle within its limits and returns TRUE only if it really moved. It updates the
// pivot offsets itself, but leaves the angles and the needle size to DragHandle.
BOOL CMyPointerWnd::MoveHandle(int handle, int x, int y) {
  if (handle < 0 || handle >= kHandleCount) return FALSE;
  Handle& h = m_handles[handle];
  // Tested before any projection or clamping, and again after it, since a different mouse position
  // may lead to the same place.
  if (h.x == x && h.y == y) return FALSE;
  POINT to{x, y};
  switch (handle) {
    case kStart:
    case kEnd: {
      const std::optional<POINT> on = ProjectOnDial(to);
      if (!on) return FALSE;
      to = *on;
      break;
    }
    case kPivot:
      if (!PtInRect(m_widgetRect, to)) return FALSE;
      m_pivotX = to.x - m_widgetRect.left;
      m_pivotY = to.y - m_widgetRect.top;
      break;
    case kImagePivot:
      if (!PtInRect(m_panelRect, to)) return FALSE;
      m_imagePivotX = to.x - m_panelRect.left;
      m_imagePivotY = to.y - m_panelRect.top;
      break;
    case kLength:
      // The lower limit keeps the needle at least one pixel long; the inner max keeps the limits
      // in order, which std::clamp requires even for a very narrow panel.
      to = POINT{std::clamp<LONG>(to.x, m_panelRect.left + 1, std::max(m_panelRect.left + 1, m_panelRect.right)), h.y};
      break;
    case kWidth:
      to = POINT{h.x, std::clamp<LONG>(to.y, m_panelRect.top + 1, std::max(m_panelRect.top + 1, m_panelRect.bottom))};
      break;
  }
  if (h.x == to.x && h.y == to.y) return FALSE;
  h.x = to.x;
  h.y = to.y;
  viewport()->update();
  return TRUE;
}

// Reads an angle back from its handle's position and reports it if it changed. The field is set
// directly: SetMinAngle and SetMaxAngle would move the handle again.
bool CMyPointerWnd::TakeAngle(int handle) {
  float& field = handle == kStart ? m_fStart : m_fEnd;
  const float angle = AngleFromPoint(m_handles[handle].x, m_handles[handle].y);
  if (!Changed(angle, field)) return false;
  field = angle;
  viewport()->update();
  emit NotifyParent(handle == kStart ? kNotifyStart : kNotifyEnd);
  return true;
}

// Moves a visible handle and then derives the fields that depend on it; when MoveHandle refuses,
// nothing else changes.
void CMyPointerWnd::DragHandle(int handle, int x, int y) {
  if (handle < 0 || handle >= kHandleCount || !m_handles[handle].visible || !MoveHandle(handle, x, y)) return;
  switch (handle) {
    case kStart:
    case kEnd: TakeAngle(handle); break;
    case kPivot:
      // The angle handles stay; seen from the new pivot they stand at new angles.
      TakeAngle(kStart);
      TakeAngle(kEnd);
      break;
    case kLength:
      m_needleLength = m_handles[kLength].x - m_panelRect.left;
      // Each size handle sits at the middle of its needle edge, so a new length shifts the width
      // handle. With the panel's left at 20 and a length of 40, it goes to x = 40.
      m_handles[kWidth].x = m_panelRect.left + m_needleLength / 2;
      break;
    case kWidth:
      m_needleWidth = m_handles[kWidth].y - m_panelRect.top;
      m_handles[kLength].y = m_panelRect.top + m_needleWidth / 2;
      break;
    default: break;
  }
}

// The area used for both hitting and painting a handle. The size handles stand 2 pixels outside
// the needle's edge: at (100, 50) with size 11 the length handle covers x from 102 to 113. The
// others are centred on their point and reach the full size to each side.
RECT CMyPointerWnd::GetHandleRect(int handle) const {
  const Handle& h = m_handles[handle];
  const int s = h.size;
  switch (h.kind) {
    case kLength: return {h.x + 2, h.y - s / 2, h.x + s + 2, h.y + s / 2};
    case kWidth: return {h.x - s / 2, h.y + 2, h.x + s / 2, h.y + s + 2};
    default: return {h.x - s, h.y - s, h.x + s, h.y + s};
  }
}

int CMyPointerWnd::HitTest(int x, int y) const {
  // Backwards, because painting goes forwards: where handles overlap, the one on top is found.
  for (int i = kHandleCount - 1; i >= 0; --i)
    if (m_handles[i].visible && PtInRect(GetHandleRect(i), POINT{x, y})) return i;
  return -1;
}

// Places the dial, the widget centred in it and the panel below, from sizes set beforehand. A 60
// by 80 widget has a dial of 100 and lies at (20, 10) to (80, 90).
void CMyPointerWnd::RecalcLayout() {
  const int d = m_dialWidth;
  m_dialRect = {0, 0, d, d};
  const int wl = (d - m_W) / 2, wt = (d - m_H) / 2;
  m_widgetRect = {wl, wt, wl + m_W, wt + m_H};
  const int pl = (d - m_panelWidth) / 2, pt = d + kPanelGap;
  m_panelRect = {pl, pt, pl + m_panelWidth, pt + m_panelHeight};
  m_contentWidth = d;
  m_contentHeight = d + kPanelGap + m_panelHeight;
  SetScrollSizes(d + 2 * m_marginX + m_handles[kLength].size, m_contentHeight + 2 * m_marginY + m_handles[kWidth].size);
}

// Computes where the content's origin lies in the viewport. Spare room is split evenly, otherwise
// the margin is kept: content 140 wide in a 400 wide viewport starts at 130, less the scroll
// position.
void CMyPointerWnd::CenterContent() {
  const QSize client = viewport()->size();
  const QPoint scroll = GetScrollPosition();
  const int wide = m_dialWidth + 2 * m_marginX, high = m_contentHeight + 2 * m_marginY;
  m_originX = (wide < client.width() ? std::max(m_marginX, (client.width() - wide) / 2) : m_marginX) - scroll.x();
  m_originY = (high < client.height() ? std::max(m_marginY, (client.height() - high) / 2) : m_marginY) - scroll.y();
}

// Takes the pivot relative to the widget. A point outside it, such as (-1, -1), is replaced by the
// dial's centre, which is also the widget's. The angle handles go to the dial's left and right
// ends, where they wait for PlaceAngleHandle.
void CMyPointerWnd::SetPivot(int x, int y) {
  for (int i : {kStart, kEnd, kPivot}) m_handles[i].visible = m_pWidget != nullptr;
  Handle& pivot = m_handles[kPivot];
  pivot.x = m_widgetRect.left + x;
  pivot.y = m_widgetRect.top + y;
  if (!PtInRect(m_widgetRect, POINT{pivot.x, pivot.y})) {
    pivot.x = m_dialWidth / 2;
    pivot.y = m_dialWidth / 2;
  }
  m_pivotX = pivot.x - m_widgetRect.left;
  m_pivotY = pivot.y - m_widgetRect.top;
  m_handles[kStart].x = 0;
  m_handles[kStart].y = m_dialWidth / 2;
  m_handles[kEnd].x = m_dialWidth;
  m_handles[kEnd].y = m_dialWidth / 2;
}

// The same for the needle's turning point within its image; the fallback is the needle's middle,
// not the panel's. Needs the panel rectangle and the needle size to be final.
void CMyPointerWnd::SetImagePivot(int x, int y) {
  for (int i : {kImagePivot, kLength, kWidth}) m_handles[i].visible = HasNeedle();
  const RECT& panel = m_panelRect;
  Handle& centre = m_handles[kImagePivot];
  centre.x = panel.left + x;
  centre.y = panel.top + y;
  if (!PtInRect(panel, POINT{centre.x, centre.y})) {
    centre.x = panel.left + m_needleLength / 2;
    centre.y = panel.top + m_needleWidth / 2;
  }
  m_imagePivotX = centre.x - panel.left;
  m_imagePivotY = centre.y - panel.top;
  m_handles[kLength].x = panel.left + m_needleLength;
  m_handles[kLength].y = panel.top + m_needleWidth / 2;
  m_handles[kWidth].x = panel.left + m_needleLength / 2;
  m_handles[kWidth].y = panel.top + m_needleWidth;
}

// Takes a point half the widget's width from the pivot in the angle's direction and lets
// MoveHandle carry it on to the circle. Both terms are subtracted because 0 points left and y
// grows downwards. The field keeps its exact angle; it is not read back from the rounded position.
void CMyPointerWnd::PlaceAngleHandle(int handle, float degrees) {
  const POINT p = Pivot();
  const float radians = degrees * 3.1415927f / 180.0f;
  const float half = static_cast<float>(m_W / 2);
  const int x = p.x - static_cast<int>(std::cos(radians) * half);
  const int y = p.y - static_cast<int>(std::sin(radians) * half);
  MoveHandle(handle, x, y);
}

void CMyPointerWnd::Attach(CDrawPointer* widget) {
  if (!widget || !widget->GetOwner() || IsRectEmpty(widget->GetRect()) || !RenderBackground(*widget)) return;
  m_pWidget = widget;
  if (IProjImage* image = widget->GetPointerImage()) m_needle.Load(image->GetFilePath(), TRUE);
  const RECT& r = widget->GetRect();
  m_W = r.right - r.left;
  m_H = r.bottom - r.top;
  // The dial's diameter is the widget's diagonal, so the circle passes through its corners and a
  // pivot inside the widget lies inside the circle.
  m_dialWidth = m_dialHeight = static_cast<int>(2 * std::sqrt(std::pow(m_W * 0.5, 2) + std::pow(m_H * 0.5, 2)));
  m_fStep = widget->GetStep();
  m_fStart = widget->GetMinAngle();
  m_fEnd = widget->GetMaxAngle();
  m_fPreviewAngle = m_fStart;
  m_panelWidth = m_W;
  // The image must be loaded by now. Its height counts from 20 up to the widget's height: 8 gives
  // 20, and 200 in a widget 80 high gives 80.
  m_panelHeight = std::min(std::max(static_cast<int>(m_needle.GetHeight()), kMinPanelHeight), m_H);
  m_needleLength = std::clamp(widget->GetPointerWidth(), 1, m_W);
  m_needleWidth = std::clamp(widget->GetPointerHeight(), 1, std::max(m_panelHeight, 1));
  RecalcLayout();
  CenterContent();
  SetPivot(widget->GetPointerLocation().x, widget->GetPointerLocation().y);
  SetImagePivot(widget->GetPointerRotation().x, widget->GetPointerRotation().y);
  // The parent hears of an angle only if normalising altered it, for example -45 to 315.
  for (auto [field, which] : {std::pair{&m_fStart, kNotifyStart}, std::pair{&m_fEnd, kNotifyEnd}}) {
    const float normal = Normalise(*field);
    if (!Changed(normal, *field)) continue;
    *field = normal;
    emit NotifyParent(which);
  }
  PlaceAngleHandle(kStart, m_fStart);
  PlaceAngleHandle(kEnd, m_fEnd);
  viewport()->update();
}

// Paints what lies below the widget on its page into m_background. The bitmap and the graph share
// the same pixels, so drawing through either reaches the same image.
BOOL CMyPointerWnd::RenderBackground(CDrawPointer& widget) {
  CPageObj* page = widget.GetOwner();
  CProject* project = page ? page->GetProject() : nullptr;
  IProjGraphLib* lib = project ? project->GetGraphLib() : nullptr;
  const RECT& r = widget.GetRect();
  const int format = project && project->GetPixelFormat() ? project->GetPixelFormat() : CProject::kPixelFormat;
  if (!lib || !m_background.CreateObject(format, r.right - r.left, r.bottom - r.top)) return FALSE;
  CVelObjPtr<IProjGraph> graph;
  if (FAILED(lib->CreateGraph(&graph)) ||
      FAILED(graph->Attach(format, m_background.GetWidth(), m_background.GetHeight(), m_background.GetStride(),
                           m_background.GetBits()))) {
    m_background.DeleteObject();
    return FALSE;
  }
  CDrawCtx ctx(&m_background.GetImage(), graph.get());
  // Moves the page so that the widget's top left corner falls on the bitmap's first pixel.
  ctx.SetOrigin(r.left, r.top);
  ctx.SetClip(&r);
  page->DrawBelow(ctx, &widget);
  return TRUE;
}

void CMyPointerWnd::SetPointerImage(const QString& path) {
  if (!m_needle.Load(path, TRUE)) {
    viewport()->update();
    return;
  }
  // Limited before the cast, since an unsigned size above INT_MAX would turn negative.
  const int naturalWidth = static_cast<int>(std::min<UINT>(m_needle.GetWidth(), INT_MAX));
  const int naturalHeight = static_cast<int>(std::min<UINT>(m_needle.GetHeight(), INT_MAX));
  m_panelWidth = m_W;
  m_panelHeight = std::min(std::max(naturalHeight, kMinPanelHeight), m_H);
  m_needleLength = std::max(naturalWidth, 1);
  m_needleWidth = std::min(std::max(naturalHeight, 1), m_panelHeight);
  RecalcLayout();
  CenterContent();
  // This point is outside the panel, which makes SetImagePivot choose the middle of the new
  // needle.
  SetImagePivot(-1, -1);
  viewport()->update();
}

// Stores the normalised angle, so 360 over a present 0 changes nothing. The parent is told before
// the handle moves, so during the signal the field is new but the handle still stands at its old
// place.
BOOL CMyPointerWnd::SetMinAngle(float degrees) {
  const float a = Normalise(degrees);
  if (Changed(a, m_fStart)) {
    m_fStart = a;
    viewport()->update();
    emit NotifyParent(kNotifyStart);
    PlaceAngleHandle(kStart, a);
  }
  return TRUE;
}

BOOL CMyPointerWnd::SetMaxAngle(float degrees) {
  const float a = Normalise(degrees);
  if (Changed(a, m_fEnd)) {
    m_fEnd = a;
    viewport()->update();
    emit NotifyParent(kNotifyEnd);
    PlaceAngleHandle(kEnd, a);
  }
  return TRUE;
}

BOOL CMyPointerWnd::SetStep(float degrees) {
  // Smaller and negative steps become half a degree, so 0.2 gives 0.5; whole turns are then taken
  // off, so 370 gives 10.
  if (degrees + FLT_EPSILON < 0.5f) degrees = 0.5f;
  degrees = std::fmod(degrees, 360.0f);
  if (Changed(degrees, m_fStep)) {
    m_fStep = degrees;
    viewport()->update();
    emit NotifyParent(kNotifyStep);
  }
  return TRUE;
}

// Zero or less stops the animation. The same interval again is ignored, so that the needle does
// not jump back to its start.
void CMyPointerWnd::SetPreviewInterval(int ms) {
  const int m = std::clamp(ms, 0, kTimerMax);
  if (m == 0) {
    m_timer.stop();
  } else if (m != m_previewInterval) {
    StartPreview(m);
  }
  m_previewInterval = m;
}

void CMyPointerWnd::StartPreview(int ms) {
  m_timer.stop();
  m_timer.start(std::clamp(ms, kTimerMin, kTimerMax));
  m_fPreviewAngle = m_fStart;
}

// Advances the needle one step, swinging from start to end and back. It stops exactly on a limit
// for one tick before it turns round.
void CMyPointerWnd::OnPreviewTick() {
  if (!HasNeedle()) return;
  float& angle = m_fPreviewAngle;
  // The whole degrees are compared: 10.1 and 10.9 match, 10.9 and 11.1 do not.
  if (std::trunc(m_fStart) == std::trunc(m_fEnd)) {
    // Start and end within one degree: full turns.
    angle += m_fStep;
    if (angle - FLT_EPSILON > 360.0f || std::fabs(angle - 360.0f) < FLT_EPSILON) angle -= 360.0f;
  } else if (m_bRising) {
    angle += m_fStep;
    // A range across zero is unrolled: from 350 to 20 the needle rises to 380 and then falls, so
    // plain comparisons work.
    const float end = m_fEnd < m_fStart - FLT_EPSILON ? m_fEnd + 360.0f : m_fEnd;
    if (angle - FLT_EPSILON > end) {
      angle = end;
      m_bRising = FALSE;
    }
  } else {
    angle -= m_fStep;
    if (m_fStart > angle + FLT_EPSILON) {
      angle = m_fStart;
      m_bRising = TRUE;
    }
  }
  viewport()->update();
}

void CMyPointerWnd::resizeEvent(QResizeEvent* event) {
  CWuxScrollWnd::resizeEvent(event);
  CenterContent();
  viewport()->update();
}

// Shifts the origin and repaints everything instead of moving pixels, because the info text stays
// fixed in the viewport.
void CMyPointerWnd::scrollContentsBy(int dx, int dy) {
  m_originX += dx;
  m_originY += dy;
  viewport()->update();
}

void CMyPointerWnd::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const POINT p = ToContent(event->position().toPoint());
  // A press beside all handles gives -1 and so clears the selection.
  const int hit = HitTest(p.x, p.y);
  if (hit != m_selected) {
    m_selected = hit;
    viewport()->update();
  }
  if (m_selected >= 0) {
    m_captured = true;
    setFocus(Qt::MouseFocusReason);
  }
}

void CMyPointerWnd::mouseMoveEvent(QMouseEvent* event) {
  if (!m_captured || m_selected < 0) return;
  const POINT p = ToContent(event->position().toPoint());
  DragHandle(m_selected, p.x, p.y);
}

void CMyPointerWnd::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_captured = false;
}

void CMyPointerWnd::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    // Handled here without reaching the base class, so the arrows move a handle and do not scroll
    // the view.
    case Qt::Key_Down: NudgeHandle(event->key()); return;
    case Qt::Key_Escape:
      // Escape first ends a drag, leaving the handle where it is; without a drag it is passed on
      // like any unused key.
      if (m_captured) {
        m_captured = false;
        return;
      }
      break;
    default: break;
  }
  event->ignore();
}

void CMyPointerWnd::NudgeHandle(int key) {
  if (m_selected < 0 || !m_handles[m_selected].visible) return;
  const bool down = key == Qt::Key_Left || key == Qt::Key_Down;
  // Angles are nudged by 0.1 degree, not by a pixel, which on a dial 100 wide would be more than a
  // whole degree. The setters move the handle and tell the parent.
  if (m_selected == kStart || m_selected == kEnd) {
    const float angle = (m_selected == kStart ? m_fStart : m_fEnd) + (down ? -kNudgeDegrees : kNudgeDegrees);
    m_selected == kStart ? SetMinAngle(angle) : SetMaxAngle(angle);
    return;
  }
  const Handle& h = m_handles[m_selected];
  const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
  const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
  DragHandle(m_selected, h.x + dx, h.y + dy);
}

void CMyPointerWnd::SetFocusFlag(bool focus) {
  m_bFocus = focus ? TRUE : FALSE;
  // The focus shows only on the selected handle, so without one nothing needs repainting.
  if (m_selected >= 0) viewport()->update();
}

void CMyPointerWnd::focusInEvent(QFocusEvent* event) {
  CWuxScrollWnd::focusInEvent(event);
  SetFocusFlag(true);
}

void CMyPointerWnd::focusOutEvent(QFocusEvent* event) {
  // The button's release may go to another window, and the handle would then follow the mouse
  // without a pressed button.
  m_captured = false;
  CWuxScrollWnd::focusOutEvent(event);
  SetFocusFlag(false);
}

void CMyPointerWnd::hideEvent(QHideEvent* event) {
  m_captured = false;
  CWuxScrollWnd::hideEvent(event);
}
