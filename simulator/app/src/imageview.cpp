/*
 * Draws the chosen image through an off-screen surface of the module's screen size. EVT_SHOW_IMAGE
 * stores the image pointer with the runtime's pixel format and screen size, then activates the
 * view; painting creates the surface when it is missing. Hiding the view drops the surface, and
 * unloading clears the pointer, which this view does not own.
 */
#include "simapp/imageview.h"

#include <QPainter>

#include "simcore/appdata.h"
#include "simcore/simevents.h"

CImageView::CImageView(CAppData& app, QWidget* parent) : CMyView(parent), m_app(app) {
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  static const UINT kEvents[] = {EVT_IMAGE_UNLOADED, EVT_SHOW_IMAGE};
  m_app.Events().Register(this, &CImageView::OnEvent, kEvents, std::size(kEvents));
}

CImageView::~CImageView() { m_app.Events().Unregister(this); }

long CImageView::OnEvent(void* user, UINT event, ULONG_PTR wParam, ULONG_PTR) {
  auto* self = static_cast<CImageView*>(user);
  if (event == EVT_SHOW_IMAGE) {
    self->ShowImage(reinterpret_cast<const CImageObj*>(wParam));
    self->Activate();
  } else if (event == EVT_IMAGE_UNLOADED) {
    self->Deactivate();
    // The image goes with the loaded image.
    self->m_image = nullptr;
    self->SetScrollSizes(0, 0);
  }
  return 0;
}

void CImageView::ShowImage(const CImageObj* image) {
  if (!image || image == m_image) return;
  m_image = image;
  m_size = {image->GetWidth(), image->GetHeight()};
  m_pixelFormat = m_app.Runtime().GetPixelFormat();
  m_screen = m_app.Runtime().GetScreenSize();
  // The old surface may have another format or size; OnDraw makes a new one.
  m_dib.DeleteObject();
  SetScrollSizes(m_size.cx, m_size.cy);
  viewport()->update();
}

void CImageView::HideView() {
  CMyView::HideView();
  m_dib.DeleteObject();
}

void CImageView::OnDraw(QPainter& painter, const QRect& clip) {
  const QColor window = palette().color(QPalette::Base);
  painter.fillRect(clip, window);
  if (!m_image) return;
  if (!m_dib.GetBits() && !m_dib.CreateObject(m_pixelFormat, m_screen.cx, m_screen.cy)) return;
  // The part of the image the screen can show.
  const QRect shown(0, 0, std::min(m_size.cx, m_screen.cx), std::min(m_size.cy, m_screen.cy));
  {
    // The inner block ends this painter before the image is drawn into the same surface.
    QPainter surface(&m_dib.GetImage());
    surface.fillRect(shown, window);
  }
  m_image->Draw(m_dib, 0, 0, 0);
  // Centred by the image's full size, even where the screen cuts it: 320 wide in an 800 wide
  // viewport starts at 240, and a wider image than the viewport at 0.
  const QPoint place(std::max((viewport()->width() - m_size.cx) / 2, 0),
                     std::max((viewport()->height() - m_size.cy) / 2, 0));
  painter.drawImage(place, m_dib.GetImage(), shown);
}
