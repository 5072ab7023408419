// Renders the pictures the module cannot draw itself: images with transparency,
// images at a widget's size, widget looks over what lies beneath them, and the
// frames of a widget as lists of visible points. Pictures are drawn on two
// page-sized surfaces (RGB565 and ARGB), read back, turned to the panel's
// orientation and stored in the build's image pack.
#pragma once

#include <QString>
#include <vector>

#include "build/imagepack.h"
#include "modelcore/interfaces/imagelib.h"
#include "render/frameset.h"
#include "render/rendersurface.h"

namespace ProjBuild {
class CDrawObj;
}

class CImageRenderer {
 public:
  static constexpr int kPixelFormat = 0x21006;
  static constexpr DWORD kClearColor = 0xFFFFFFFF;  // opaque white beneath every composition

  // Messages whose text callers append to their own.
  static constexpr UINT kMsgNoData = 4503;     // "获取图像数据失败。"
  static constexpr UINT kMsgLoad = 4504;       // "加载图像失败。"
  static constexpr UINT kMsgBadSize = 4505;    // "错误的图像尺寸。"
  static constexpr UINT kMsgBadFrames = 4506;  // "图像帧数错误。"
  static constexpr UINT kMsgNoRoom = 4507;     // the data would pass what the image can address

  // The project's page size and pixel format, the panel's rotation in degrees
  // and the graph library the surfaces draw with; a format other than RGB565
  // ends the build (4500). Pictures go into `pack`.
  void Prepare(IProjGraphLib* graphLib, CImagePack* pack, int pageWidth, int pageHeight, int pixelFormat, int rotation);

  // Each stores one picture under the image's id (or `id`), or answers FALSE
  // with ErrorId telling why.
  BOOL RenderImage(IProjImage* image);
  BOOL RenderImageForWidget(IProjImage* image, ProjBuild::CDrawObj& widget);
  BOOL RenderImageSized(IProjImage* image, int width, int height);
  BOOL RenderButtonLook(UINT id, ProjBuild::CDrawObj& widget);
  BOOL RenderFrames(UINT id, ProjBuild::CDrawObj& widget);

  UINT ErrorId() const { return m_error; }
  QString ErrorText() const;

  // JPEG files never are; metafiles always; others when their pixels carry alpha.
  static bool NeedsTransparency(IProjImage* image);

 private:
  CRenderSurface& Rgb565();
  CRenderSurface& Argb();
  CImagePack& Pack();
  BOOL Fail(UINT id);
  // The image alone at (0, 0, w, h), stored as ARGB or RGB565.
  BOOL DrawAlone(IProjImage* image, int w, int h);
  // The widget over what lies beneath it, stored as RGB565 under `id`.
  BOOL Compose(UINT id, ProjBuild::CDrawObj& widget);
  BOOL StoreRgb565(UINT id, int w, int h);
  BOOL StoreArgb(UINT id, int w, int h);
  // FALSE, with the reason, for a picture the pack did not take.
  BOOL Stored(CImagePack::EStored result);
  // Whether a picture of w x h fits the page-sized surfaces.
  bool FitsPage(LONGLONG w, LONGLONG h) const;
  // The visible pixels of the ARGB picture as the points of one frame.
  void AddFrame(const CRenderOutput& alpha, const CRenderOutput* composed);

  IProjGraphLib* m_graphLib = nullptr;
  CImagePack* m_pack = nullptr;
  int m_width = 0;
  int m_height = 0;
  int m_rotation = 0;
  UINT m_error = 0;
  CRenderSurface m_rgb565;
  CRenderSurface m_argb;
  CRenderOutput m_output;
  CFrameSet m_frames;
  std::vector<BYTE> m_background;
  std::vector<BYTE> m_frame;
};
