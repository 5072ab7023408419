/*
 * Shows one project image, centred, in a scrolling view. Events drive it: opening an image takes a
 * reference and activates the view, a change reloads its size, and removing it or closing the
 * project lets it go. The view owns one reference for as long as m_pImage is set, and hiding the
 * view gives that up too. Drawing goes through an off-screen buffer in the project's pixel format.
 */
#include "shellframe/imageview.h"

#include <QPainter>
#include <algorithm>

#include "document/designerevents.h"
#include "document/imageref.h"
#include "document/project.h"
#include "modelcore/interfaces/projgraphics.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/shellutil.h"
#include "uilib/syscolors.h"

CImageView::CImageView(QWidget* parent) : CMyView(parent) {
  // OnDraw fills the whole clip itself, so Qt need not erase the background first, which would
  // flicker.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  if (theApp.m_pAppData) {
    static const UINT codes[] = {EVT_IMAGE_OPEN, EVT_IMAGE_REMOVING, EVT_IMAGE_CHANGED, EVT_PROJECT_CLOSED};
    theApp.m_pAppData->m_eventLib.Register(this, &CImageView::OnEvent, codes, std::size(codes));
    m_bRegistered = true;
  }
}

CImageView::~CImageView() {
  if (m_bRegistered && theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
  // Only the reference is dropped here; the properties and the unloading belong to LetGo, which
  // the other paths use.
  if (m_pImage) m_pImage->Release();
}

long CImageView::OnEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR) {
  auto* view = static_cast<CImageView*>(user);
  auto* image = reinterpret_cast<IProjImage*>(p1);
  switch (event) {
    case EVT_IMAGE_OPEN:
      if (image != view->m_pImage) view->ShowImage(image);
      break;
    case EVT_IMAGE_REMOVING:
      if (image && image == view->m_pImage) view->ClearImage();
      break;
    case EVT_IMAGE_CHANGED:
      if (image && image == view->m_pImage) view->RefreshImage();
      break;
    case EVT_PROJECT_CLOSED: view->ClearImage(); break;
    default: break;
  }
  return 0;
}

void CImageView::ShowImage(IProjImage* image) {
  // The same image returns early; going on would unload it and release the view's reference before
  // taking a new one.
  if (image == m_pImage) return;
  if (m_pImage) {
    m_pImage->Unload();
    m_pImage->Release();
  }
  m_pImage = image;
  if (m_pImage) {
    // The view's own reference, matched by the Release in LetGo, in the destructor or in the next
    // ShowImage.
    m_pImage->AddRef();
    CImageRef ref(m_pImage);
    ref.ShowProperties(TRUE);
  }
  TakeSize();
  Activate();
}

void CImageView::LetGo() {
  if (!m_pImage) return;
  m_pImage->Unload();
  {
    // The inner block ends ref before the Release below, which may drop the last reference to the
    // image.
    CImageRef ref(m_pImage);
    ref.ShowProperties(FALSE);
  }
  m_pImage->Release();
  m_pImage = nullptr;
}

void CImageView::ClearImage() {
  if (!m_pImage) return;
  // m_pImage is null from here on, so a HideView caused by Deactivate finds nothing left to
  // release.
  LetGo();
  m_nWidth = m_nHeight = m_nPixelFormat = 0;
  Deactivate();
  SetScrollSizes(0, 0);
}

void CImageView::RefreshImage() {
  if (!m_pImage) return;
  // Drops the loaded picture so that the size and the next drawing come from the changed image.
  m_pImage->Unload();
  TakeSize();
}

void CImageView::HideView() {
  CMyView::HideView();
  if (m_pImage) {
    // Letting go on hiding also makes reopening work: OnEvent ignores an open event for the image
    // still held in m_pImage.
    LetGo();
    m_nWidth = m_nHeight = m_nPixelFormat = 0;
    SetScrollSizes(0, 0);
  }
  m_dib.DeleteObject();
}

void CImageView::TakeSize() {
  if (m_pImage) {
    const SIZE size = m_pImage->GetSize();
    // Negative sizes become 0, which OnDraw treats as nothing to show.
    m_nWidth = std::max<int>(size.cx, 0);
    m_nHeight = std::max<int>(size.cy, 0);
    const CProject* project = TheProject();
    m_nPixelFormat = project ? project->GetPixelFormat() : 0;
  } else {
    m_nWidth = m_nHeight = m_nPixelFormat = 0;
  }
  SetScrollSizes(m_nWidth, m_nHeight);
  viewport()->update();
}

QPoint CImageView::GetImageOrigin() const {
  // Centres the image, but never at a negative position: a viewport 800 wide puts a 200 wide image
  // at 300, while a 1000 wide one would give -100 and starts at 0, to be scrolled.
  return {std::max(0, (viewport()->width() - m_nWidth) / 2), std::max(0, (viewport()->height() - m_nHeight) / 2)};
}

void CImageView::OnDraw(QPainter& painter, const QRect& clip) {
  if (clip.isEmpty()) return;
  const QColor window = GetSysColor(COLOR_WINDOW);
  if (!m_pImage || m_nWidth == 0 || m_nHeight == 0) {
    painter.fillRect(clip, window);
    return;
  }
  // The buffer is kept while it covers the clip in both directions. After a 300 x 200 clip, a 100
  // x 50 one reuses it, but a 400 x 50 one replaces it with a 400 x 50 buffer.
  if (!m_dib.GetBits() || m_dib.GetWidth() < clip.width() || m_dib.GetHeight() < clip.height()) {
    m_dib.DeleteObject();
    if (!m_dib.CreateObject(m_nPixelFormat, clip.width(), clip.height())) {
      painter.fillRect(clip, window);
      return;
    }
  }
  // `clip` is in drawing coordinates; the image stands at its origin there.
  const QPoint origin = GetImageOrigin();
  {
    QPainter buffer(&m_dib.GetImage());
    buffer.setClipRect(0, 0, clip.width(), clip.height());
    buffer.fillRect(0, 0, clip.width(), clip.height(), window);
    // Moves the image so that the clip's corner falls on the buffer's (0, 0). With the origin at
    // 300 and the clip starting at 350, the shift is -50, and image column 50 lands in buffer
    // column 0.
    buffer.translate(-(clip.left() - origin.x()), -(clip.top() - origin.y()));
    CProjGraphics graphics;
    graphics.painter = &buffer;
    const RECT dest{0, 0, m_nWidth, m_nHeight};
    m_pImage->Draw(graphics, &dest);
  }
  // The block above has ended the buffer's painter by now, so its image is no longer being painted
  // on. Only the clip's part is copied, as the buffer may be larger.
  painter.drawImage(clip.topLeft(), m_dib.GetImage(), QRect(0, 0, clip.width(), clip.height()));
}
