/*
 * Shows a picture with a crop tracker over it. SetPicture() renders the project image once into a
 * bitmap of its own, and OnDraw() copies that bitmap on each repaint, so later changes to the
 * image show only after another SetPicture().
 */
#include "shelleditors/myimagecropwnd.h"

#include <QPainter>

#include "document/project.h"
#include "modelcore/interfaces/imagelib.h"
#include "platform/strformat.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"
#include "uilib/syscolors.h"

namespace {

// The open project's pixel format; the module's RGB565 without a project.
int PictureFormat() {
  const CProject* project = TheProject();
  return project && project->GetPixelFormat() ? project->GetPixelFormat() : kPixelFormat16bppRGB565;
}

}  // namespace

CMyImageCropWnd::CMyImageCropWnd(QWidget* parent) : CMyTrackerWnd(parent) {}

void CMyImageCropWnd::SetPicture(IProjImage* image, const RECT& tracker) {
  // The old picture goes first, so that the early returns below do not leave a stale one on show.
  m_picture.DeleteObject();
  viewport()->update();
  if (!image) return;
  const SIZE size = image->GetImageSize();
  if (size.cx < 1 || size.cx > kMaxImageSide || size.cy < 1 || size.cy > kMaxImageSide) return;
  if (!m_picture.CreateObject(PictureFormat(), size.cx, size.cy)) return;
  {
    QPainter painter(&m_picture.GetImage());
    // The window colour shows wherever the image does not cover the bitmap.
    painter.fillRect(QRect(0, 0, size.cx, size.cy), GetSysColor(COLOR_WINDOW));
    CProjGraphics graphics;
    graphics.painter = &painter;
    const RECT whole{0, 0, size.cx, size.cy};
    image->DrawStretched(graphics, &whole);
  }
  // Comes last, with the painter on the bitmap already closed by the block above.
  SetImage(size.cx, size.cy, tracker);
}

void CMyImageCropWnd::OnDraw(QPainter& painter, const QRect& clip) {
  if (clip.isEmpty()) return;
  if (!HasPicture()) {
    painter.fillRect(clip, GetSysColor(COLOR_WINDOW));
    return;
  }
  // The header gives origin and size: a tracker of (3, 4, 83, 44) is passed on as 3, 4, 80, 40.
  const RECT& t = GetTrackerRect();
  const QString header =
      FormatV(LoadStr(kStrCropHeader), int(t.left), int(t.top), int(t.right - t.left), int(t.bottom - t.top));
  DrawOffscreen(painter, clip, header, [this, &clip](QPainter& p) {
    const RECT& area = GetImageRect();
    const QRect target(area.left, area.top, area.right - area.left, area.bottom - area.top);
    if (target.intersects(clip)) p.drawImage(target.topLeft(), m_picture.GetImage());
  });
}
