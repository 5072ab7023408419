/*
 * Draws images and widget looks on two page-sized surfaces, reads the pixels back and hands them
 * to the image pack. Prepare must run first, since the surfaces take their size and rotation from
 * it. A picture that needs transparency goes out as ARGB, or as RGB565 when it can be blended with
 * static content beneath the widget. Frame sequences become lists of visible points collected in
 * the frame set. Failures a caller can report leave a message id in m_error and answer FALSE,
 * while broken preconditions end the build.
 */
#include "render/imagerenderer.h"

#include <algorithm>
#include <cstring>

#include "build/builderext.h"
#include "build/imagepack.h"
#include "pages/drawobj.h"

namespace {

constexpr UINT kMsgScreenPixelFormat = 4500;  // "不支持的屏幕像素格式。"

// Whether the image's whole picture decodes. Asked before anything else of the
// image, so that the picture is kept for the drawing that follows and one that
// cannot be had fails instead of leaving the surface as it was.
bool Decodes(IProjImage* image) { return !image->GetGdipImage().isNull(); }

// Appends the raw memory of one point, so the layout of the point struct is the layout stored in
// the frame.
template <class Point>
void Append(std::vector<BYTE>& out, const Point& p) {
  const auto* bytes = reinterpret_cast<const BYTE*>(&p);
  out.insert(out.end(), bytes, bytes + sizeof p);
}

}  // namespace

// An angle other than 90, 180 or 270 counts as no rotation. Without a pack the frame set gets no
// folder, and the first attempt to store a picture ends the build in Pack.
void CImageRenderer::Prepare(IProjGraphLib* graphLib, CImagePack* pack, int pageWidth, int pageHeight, int pixelFormat,
                             int rotation) {
  if (pixelFormat != kPixelFormat) ProjBuild::BuildFailId(kMsgScreenPixelFormat);
  m_graphLib = graphLib;
  m_pack = pack;
  m_width = pageWidth;
  m_height = pageHeight;
  m_rotation = rotation == 90 || rotation == 180 || rotation == 270 ? rotation : 0;
  if (pack) m_frames.SetFolder(pack->Data().Folder());
}

QString CImageRenderer::ErrorText() const { return m_error ? ProjBuild::BuildFormat(m_error) : QString(); }

// The file extension decides before the pixel format is asked. The test for a dot is needed
// because without one lastIndexOf gives -1 and the whole name would pass as the extension, so a
// file named just "jpg" would count as a JPEG.
bool CImageRenderer::NeedsTransparency(IProjImage* image) {
  const QString name = image->GetFileName();
  const QString ext = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
  if (name.contains(QLatin1Char('.')) && (ext.compare(QLatin1String("JPG"), Qt::CaseInsensitive) == 0 ||
                                          ext.compare(QLatin1String("JPEG"), Qt::CaseInsensitive) == 0))
    return false;
  if (image->GetImageType() == kProjImageTypeMetafile) return true;
  return (image->GetPixelFormat() & PixelFormatAlpha) != 0;
}

// Made on first use and kept for later pictures. The turning buffer is added only when Prepare set
// a rotation.
CRenderSurface& CImageRenderer::Rgb565() {
  if (!m_rgb565.IsCreated()) m_rgb565.Create(m_graphLib, kPixelFormat16bppRGB565, m_width, m_height, m_rotation != 0);
  return m_rgb565;
}

CRenderSurface& CImageRenderer::Argb() {
  if (!m_argb.IsCreated()) m_argb.Create(m_graphLib, kPixelFormat32bppARGB, m_width, m_height, m_rotation != 0);
  return m_argb;
}

CImagePack& CImageRenderer::Pack() {
  if (!m_pack) ProjBuild::BuildFailInternal();
  return *m_pack;
}

BOOL CImageRenderer::Fail(UINT id) {
  m_error = id;
  return FALSE;
}

BOOL CImageRenderer::Stored(CImagePack::EStored result) {
  switch (result) {
    case CImagePack::EStored::kStored: return TRUE;
    // An encoding that yields nothing leaves no picture behind a reference.
    case CImagePack::EStored::kNoData: return Fail(kMsgNoData);
    case CImagePack::EStored::kNoRoom: break;
  }
  return Fail(kMsgNoRoom);
}

// Takes 64-bit sizes so that no dimension is cut before it is compared with the page.
bool CImageRenderer::FitsPage(LONGLONG w, LONGLONG h) const { return w <= m_width && h <= m_height; }

// The pixels are turned to the panel here, during read-out, so the drawing code works in unrotated
// coordinates. AddRgb565 gets a view of the surface's buffer, which the next read-out overwrites.
BOOL CImageRenderer::StoreRgb565(UINT id, int w, int h) {
  if (!Rgb565().ReadOut(w, h, m_rotation, m_output)) return Fail(kMsgNoData);
  return Stored(Pack().AddRgb565(id, m_output));
}

BOOL CImageRenderer::StoreArgb(UINT id, int w, int h) {
  if (!Argb().ReadOut(w, h, m_rotation, m_output)) return Fail(kMsgNoData);
  return Stored(Pack().AddArgb(id, m_output));
}

// Shared end of the routes that draw an image by itself. The image is scaled into (0, 0, w, h),
// and its transparency picks both the surface and the stored format. Decoding is tested first, so
// a broken image reports a load failure even when its size is also too large.
BOOL CImageRenderer::DrawAlone(IProjImage* image, int w, int h) {
  m_error = 0;
  if (!Decodes(image)) return Fail(kMsgLoad);
  // Nothing larger than the surfaces can be read back: it is not drawn either.
  if (!FitsPage(w, h)) return Fail(kMsgNoData);
  const bool alpha = NeedsTransparency(image);
  CRenderSurface& surface = alpha ? Argb() : Rgb565();
  // A transparent image starts from fully clear pixels, so the alpha it leaves is its own; an
  // opaque one starts from white.
  surface.Prepare(nullptr, alpha ? 0 : kClearColor);
  const RECT target{0, 0, w, h};
  const BOOL drawn = image->Draw(surface.Graphics().Paint(), &target);
  surface.Graphics().End();
  if (!drawn) return Fail(kMsgLoad);
  const UINT id = static_cast<UINT>(image->GetId());
  return alpha ? StoreArgb(id, w, h) : StoreRgb565(id, w, h);
}

BOOL CImageRenderer::RenderImage(IProjImage* image) {
  const SIZE size = image->GetSize();
  if (size.cx < 1 || size.cy < 1) return Fail(kMsgBadSize);
  return DrawAlone(image, size.cx, size.cy);
}

BOOL CImageRenderer::RenderImageSized(IProjImage* image, int width, int height) {
  if (width <= 0 || height <= 0) return Fail(kMsgBadSize);
  return DrawAlone(image, width, height);
}

// Blending happens here, on the white RGB565 surface, so the stored picture needs no alpha. It is
// only right while what lies beneath stays the same, which is why callers ask IsStaticBelow first.
BOOL CImageRenderer::Compose(UINT id, ProjBuild::CDrawObj& widget) {
  const RECT& r = widget.GetRect();
  CRenderSurface& surface = Rgb565();
  surface.Prepare(&r, kClearColor);
  widget.DrawWithBelow(surface.Graphics());
  return StoreRgb565(id, r.right - r.left, r.bottom - r.top);
}

// A transparent image over static content is stored already blended. Otherwise the image is drawn
// alone at the widget's size, and any alpha it has is kept.
BOOL CImageRenderer::RenderImageForWidget(IProjImage* image, ProjBuild::CDrawObj& widget) {
  m_error = 0;
  const RECT& r = widget.GetRect();
  if (IsRectEmpty(r)) return Fail(kMsgBadSize);
  if (!Decodes(image)) return Fail(kMsgLoad);
  if (NeedsTransparency(image) && widget.IsStaticBelow()) return Compose(static_cast<UINT>(image->GetId()), widget);
  return DrawAlone(image, r.right - r.left, r.bottom - r.top);
}

// Over static content the look is blended into RGB565. Otherwise it is drawn on clear pixels and
// stored as ARGB, leaving the blending for later.
BOOL CImageRenderer::RenderButtonLook(UINT id, ProjBuild::CDrawObj& widget) {
  m_error = 0;
  const RECT& r = widget.GetRect();
  if (IsRectEmpty(r)) return Fail(kMsgBadSize);
  if (widget.IsStaticBelow()) return Compose(id, widget);
  CRenderSurface& surface = Argb();
  surface.Prepare(&r, 0);
  widget.DrawLook(surface.Graphics(), 0, TRUE);
  return StoreArgb(id, r.right - r.left, r.bottom - r.top);
}

// The ARGB picture decides which pixels are visible. With `composed`, the color comes from the
// same position of the blended RGB565 picture, so both must have the same size. Positions are
// relative to the widget's corner.
void CImageRenderer::AddFrame(const CRenderOutput& alpha, const CRenderOutput* composed) {
  // Room for the head is reserved first, because its count and bounds are known only after the
  // scan; the finished head is copied over these bytes at the end.
  m_frame.assign(sizeof(PRJ_POINT_FRAME), 0);
  PRJ_POINT_FRAME head{};
  // Pictures are no larger than the page: every position below fits 16 bits.
  if (!std::in_range<uint16_t>(alpha.width) || !std::in_range<uint16_t>(alpha.height)) ProjBuild::BuildFailInternal();
  int minX = alpha.width, minY = alpha.height, maxX = -1, maxY = -1;
  for (int y = 0; y < alpha.height; ++y) {
    const BYTE* row = alpha.pixels + static_cast<size_t>(y) * static_cast<size_t>(alpha.stride);
    for (int x = 0; x < alpha.width; ++x) {
      uint32_t argb;
      std::memcpy(&argb, row + static_cast<size_t>(x) * 4, sizeof argb);
      // A value up to 0x00FFFFFF has an alpha byte of zero. 0x01000000, nearly invisible black, is
      // still kept as a point.
      if (argb <= 0x00FFFFFF) continue;  // fully transparent
      const auto px = static_cast<uint16_t>(x), py = static_cast<uint16_t>(y);
      if (composed) {
        uint16_t color;
        std::memcpy(&color,
                    composed->pixels + static_cast<size_t>(y) * static_cast<size_t>(composed->stride) +
                        static_cast<size_t>(x) * 2,
                    sizeof color);
        Append(m_frame, PRJ_POINT_RGB565{px, py, color});
      } else {
        Append(m_frame, PRJ_POINT_ARGB{px, py, argb});
      }
      ++head.count;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  // The bounds include both ends: visible columns 3 to 7 give x = 3 and cx = 5. A frame with no
  // visible pixel keeps a zero head, and is still added so that frame indexes stay aligned.
  if (head.count) {
    head.x = static_cast<uint16_t>(minX);
    head.y = static_cast<uint16_t>(minY);
    head.cx = static_cast<uint16_t>(maxX - minX + 1);
    head.cy = static_cast<uint16_t>(maxY - minY + 1);
  }
  std::memcpy(m_frame.data(), &head, sizeof head);
  m_frames.Add(m_frame);
}

// Each frame is drawn alone on the ARGB surface to find its visible pixels and, over static
// content, also on the RGB565 surface to get their blended colors. The read-outs pass rotation 0,
// so point positions stay in the widget's own orientation.
BOOL CImageRenderer::RenderFrames(UINT id, ProjBuild::CDrawObj& widget) {
  m_error = 0;
  CRenderSurface& rgb = Rgb565();
  CRenderSurface& argb = Argb();
  const RECT& r = widget.GetRect();
  if (IsRectEmpty(r)) return Fail(kMsgBadSize);
  const int count = widget.GetFrameCount();
  if (count <= 0) return Fail(kMsgBadFrames);
  if (count > CFrameSet::kMaxFrames) ProjBuild::BuildFailOutOfMemory();
  const int w = r.right - r.left, h = r.bottom - r.top;
  const bool overStatic = widget.IsStaticBelow() != FALSE;
  m_frames.Reset(w, h);

  if (overStatic) {
    rgb.Prepare(&r, kClearColor);
    widget.DrawBelow(rgb.Graphics());
    if (!rgb.ReadOut(w, h, 0, m_output)) return Fail(kMsgNoData);
    // Copied because m_output only points into the surface's read-out buffer, which the next
    // read-out of that surface reuses.
    m_background.assign(m_output.pixels, m_output.pixels + m_output.size);
  }
  CRenderOutput composed;
  for (int i = 0; i < count; ++i) {
    if (overStatic) {
      // Restoring the saved background removes the previous frame's look without drawing
      // everything beneath the widget again.
      rgb.WriteBack(m_background.data(), w, h);
      widget.DrawLook(rgb.Graphics(), i, TRUE);
      if (!rgb.ReadOut(w, h, 0, composed)) return Fail(kMsgNoData);
    }
    argb.Prepare(&r, 0);
    widget.DrawLook(argb.Graphics(), i, TRUE);
    if (!argb.ReadOut(w, h, 0, m_output)) return Fail(kMsgNoData);
    // Both views are valid together because they belong to different surfaces.
    AddFrame(m_output, overStatic ? &composed : nullptr);
    // Known as soon as the frames made so far cannot fit: the rest is not made.
    if (!Pack().FramesFit(static_cast<UINT>(count), m_frames.LargestSize())) return Fail(kMsgNoRoom);
  }
  return Stored(Pack().AddFrames(id, overStatic ? PRJ_IMAGE_POINTS_RGB565 : PRJ_IMAGE_POINTS_ARGB, m_frames));
}
