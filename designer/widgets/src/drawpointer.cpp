/*
 * Draws a gauge needle, an image turned about a pivot, and keeps the register, size and angle
 * limits that belong to it. The setters only check, store and call Changed; recording is left to
 * the callers, as in EditLook, which compares the settings before and after the dialog. Load
 * bypasses the setters, so Draw must cope with positions of any size.
 */
#include "widgets/drawpointer.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "document/drawctx.h"
#include "document/drawobjkinds.h"
#include "document/shellservices.h"
#include "document/sudopagerd.h"
#include "document/sudoscope.h"
#include "modelcore/project/gaugepersist.h"
#include "shellbase/designerstrings.h"
#include "uilib/syscolors.h"
#include "widgets/drawpointerprop.h"
#include "widgets/sudodrawpointerrd.h"
#include "widgets/widgetkinds.h"

CDrawPointer::CDrawPointer(int x, int y) {
  m_nType = DRAWOBJ_POINTER;
  m_pPageClass = &CDrawPointerProp::staticMetaObject;
  // Has to precede any use of the register, as it sets the accepted types and the owner.
  m_reg.Set(kRegTypes, nullptr, &m_owner);
  InitRectAt(x, y);
}

CDrawPointer::~CDrawPointer() {
  m_image = CVelObjPtr<IProjImage>();
  m_reg.Clear();
}

// Repaints and reports a change but records nothing; a caller that wants it recorded must wrap the
// setter.
void CDrawPointer::Changed(UINT mask) {
  Invalidate();
  MarkChanged(mask);
}

int CDrawPointer::GetRegAddress() const { return RegAddressOf(m_reg); }

int CDrawPointer::GetRegisterText(QString& text) {
  const int address = GetRegAddress();
  return FormatRegAddrs(text, &address, 1);
}

void CDrawPointer::Load(const CVelXmlNode& item) {
  CDrawPointerPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_reg.Clear();
  // A negative address stands for no register and leaves the reference cleared.
  if (persist.m_nReg >= 0) m_reg.SetAddress(static_cast<UINT>(persist.m_nReg));
  m_image = CVelObjPtr<IProjImage>(persist.m_pointerImage.GetImage());
  // An extent outside the range is dropped and the present one kept, so the image cannot get an
  // unusable size from a file.
  m_nWidth = kPointerExtentRange.Or(persist.m_nPointerWidth, m_nWidth);
  m_nHeight = kPointerExtentRange.Or(persist.m_nPointerHeight, m_nHeight);
  m_location = POINT{persist.m_nPointerLocationX, persist.m_nPointerLocationY};
  m_rotation = POINT{persist.m_nPointerRotationX, persist.m_nPointerRotationY};
  m_fStep = persist.m_fStep;
  m_fMinAngle = persist.m_fMinAngle;
  m_fMaxAngle = persist.m_fMaxAngle;
}

void CDrawPointer::Save(CVelXmlNode& item) {
  CDrawPointerPersist persist;
  SaveCommon(persist);
  persist.m_nReg = GetRegAddress();
  persist.m_pointerImage = m_image.get();
  persist.m_nPointerWidth = m_nWidth;
  persist.m_nPointerHeight = m_nHeight;
  persist.m_nPointerLocationX = m_location.x;
  persist.m_nPointerLocationY = m_location.y;
  persist.m_nPointerRotationX = m_rotation.x;
  persist.m_nPointerRotationY = m_rotation.y;
  persist.m_fStep = m_fStep;
  persist.m_fMinAngle = m_fMinAngle;
  persist.m_fMaxAngle = m_fMaxAngle;
  persist.Save(item);
}

void CDrawPointer::Draw(CDrawCtx& ctx) {
  const RECT& rect = GetRect();
  // Without a register only the hint is drawn; with one but no image, just the dotted cross
  // through the middle.
  if (!m_reg.GetReg()) {
    DrawPlaceholder(ctx, rect, kStrPointerHint);
    return;
  }
  QPainter* painter = ctx.Painter();
  if (!painter) return;
  painter->save();
  QPen pen(GetSysColor(COLOR_GRAYTEXT), 1.0, Qt::DotLine);
  painter->setPen(pen);
  const int xc = (rect.left + rect.right) / 2, yc = (rect.top + rect.bottom) / 2;
  painter->drawLine(rect.left, yc, rect.right, yc);
  painter->drawLine(xc, rect.top, xc, rect.bottom);
  painter->restore();
  if (!m_image) return;
  // Positions from a file may be anything: 64-bit sums, clamped to int.
  const auto clampInt = [](int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); };
  // The location is where the pivot sits in the widget, and the rotation point is the pivot inside
  // the image. With rect.left 100, location 50, rotation 10 and width 20, the pivot is at 150 and
  // the image spans 140 to 160.
  const int64_t px = int64_t{rect.left} + m_location.x, py = int64_t{rect.top} + m_location.y;
  const int64_t left = px - m_rotation.x, top = py - m_rotation.y;
  const RECT dest{clampInt(left), clampInt(top), clampInt(left + m_nWidth), clampInt(top + m_nHeight)};
  painter->save();
  QTransform transform = painter->worldTransform();
  // These apply to a point in reverse: move the pivot to the origin, turn, move back. The pivot
  // thus stays put while the image turns around it. The needle is shown at its minimum angle, not
  // at a register value.
  transform.translate(static_cast<qreal>(px), static_cast<qreal>(py));
  transform.rotate(m_fMinAngle);
  transform.translate(-static_cast<qreal>(px), -static_cast<qreal>(py));
  painter->setWorldTransform(transform);
  m_image.get()->DrawStretched(ctx.Graphics(), &dest);
  painter->restore();
}

BOOL CDrawPointer::Activate(BOOL start) {
  if (start) EditLook();
  return 1;
}

void CDrawPointer::EditLook() {
  // The dialog works on the pointer directly, so a snapshot on each side is what yields the
  // record. Equal snapshots leave no record, and the comparison must come before they are moved
  // away.
  sudo::PointerParams before = sudo::PointerParams::Take(*this);
  ShellServicesOrDefault().RunPointerDialog(this);
  sudo::PointerParams after = sudo::PointerParams::Take(*this);
  if (before.Equals(after)) return;
  sudo::SudoScope scope;
  // One pair under the image bit carries the whole set of parameters, so a dialog session is a
  // single change.
  sudo::PushPair(new sudo::DrawPointerRd(this, POINTER_CHANGED_IMAGE, std::move(before)),
                 new sudo::DrawPointerRd(this, POINTER_CHANGED_IMAGE, std::move(after)));
}

void CDrawPointer::SetReg(int address) {
  if (address == GetRegAddress()) return;
  BindRegAddress(m_reg, address);
  Changed(POINTER_CHANGED_REG);
}

BOOL CDrawPointer::SetPointerImage(const QString& path) {
  // An empty path or the image already in use counts as success without a change. FALSE is left
  // for a file that could not be set, and then no change is reported.
  if (path.isEmpty() || (m_image && SameImagePath(path, m_image.get()->GetFilePath()))) return TRUE;
  if (!m_image.SetFile(path)) return FALSE;
  Changed(POINTER_CHANGED_IMAGE);
  return TRUE;
}

void CDrawPointer::ReleasePointerImage() {
  if (!m_image) return;
  m_image = CVelObjPtr<IProjImage>();
  Changed(POINTER_CHANGED_IMAGE);
}

void CDrawPointer::SetPointerSize(int width, int height) {
  // Both sides must be in range or neither is taken, so width and height always change together.
  if (!kPointerExtentRange.Holds(width) || !kPointerExtentRange.Holds(height)) return;
  if (width == m_nWidth && height == m_nHeight) return;
  m_nWidth = width;
  m_nHeight = height;
  Changed(POINTER_CHANGED_IMAGE);
}

void CDrawPointer::SetPointerLocation(int x, int y) {
  if (x == m_location.x && y == m_location.y) return;
  m_location = POINT{x, y};
  Changed(POINTER_CHANGED_LOCATION);
}

void CDrawPointer::SetPointerRotation(int x, int y) {
  if (x == m_rotation.x && y == m_rotation.y) return;
  m_rotation = POINT{x, y};
  Changed(POINTER_CHANGED_ROTATION);
}

void CDrawPointer::SetStep(float degrees) {
  degrees = std::fabs(degrees);
  // The sign is dropped and half a degree is the smallest step: -2 becomes 2 and 0.2 becomes 0.5.
  // The epsilon keeps a value that is 0.5 but for rounding from being touched.
  if (degrees + FLT_EPSILON < 0.5f) degrees = 0.5f;
  if (std::fabs(degrees - m_fStep) < FLT_EPSILON) return;
  m_fStep = degrees;
  Changed(POINTER_CHANGED_STEP);
}

// Shared by both limits: -5 becomes 0 and 370 becomes 360. The clamp comes before the comparison,
// so asking for 370 when 360 is already set reports nothing.
void CDrawPointer::SetAngle(float& field, float degrees, UINT mask) {
  if (degrees + FLT_EPSILON < 0.0f)
    degrees = 0.0f;
  else if (degrees - FLT_EPSILON > 360.0f)
    degrees = 360.0f;
  if (std::fabs(degrees - field) < FLT_EPSILON) return;
  field = degrees;
  Changed(mask);
}

void CDrawPointer::SetMinAngle(float degrees) { SetAngle(m_fMinAngle, degrees, POINTER_CHANGED_MINANGLE); }
void CDrawPointer::SetMaxAngle(float degrees) { SetAngle(m_fMaxAngle, degrees, POINTER_CHANGED_MAXANGLE); }
