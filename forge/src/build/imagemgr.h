// forge's holder of the image library and the project's user images: the images
// a register picks at run time (ids 0 .. 8191), rendered at their display size
// into the image pack; and the outputs of widget pictures, which end the build
// with the widget's message when a picture cannot be made.
#pragma once

#include <map>

#include "modelcore/core/objdll.h"
#include "modelcore/format/prjbin.h"
#include "modelcore/interfaces/imagelib.h"
#include "platform/velxml.h"

class CImageRenderer;
class CImagePack;

namespace ProjBuild {

class CDrawObj;

class CImageMgr : public CProjObjDll<IProjImageLib> {
 public:
  static constexpr UINT kLastUserImageId = 8191;
  static constexpr UINT kFirstAutoId = 28192;
  static constexpr UINT kLastAutoId = 32767;

  // Releases the user images before the library goes.
  void Unload() override;

  // The "Image" records under the "Images" element of `project`: checked images
  // with an id up to 8191 are kept. E_INVALIDARG without a library; the first
  // record the library refuses stops the walk with its result.
  HRESULT LoadUserImages(const CVelXmlNode& project);
  // Renders every user image; one that fails ends the build (3012).
  void Emit(CImageRenderer& renderer);

  // The image at the widget's size, or at width x height, under the image's id;
  // a failure ends the build with the widget's message (5007).
  static void OutputImage(IProjImage* image, CDrawObj& widget);
  static void OutputImageSized(IProjImage* image, CDrawObj& widget, int width, int height);
  // The widget drawn with its look over what lies beneath it, under the look
  // image's id; a failure ends the build with the widget's message (5007).
  static void OutputButtonLook(IProjImage* image, CDrawObj& widget);
  // The same under `id`; `source`, when given, names the file in the message.
  static void OutputLook(UINT id, IProjImage* source, CDrawObj& widget);
  // Every frame of the widget as a list of points under the image's id.
  static void OutputFrames(IProjImage* image, CDrawObj& widget);
  // The lowest id from 28192 to 32767 that the image table does not hold; none
  // free ends the build (3013).
  static UINT NewAutoImageId(const CImagePack& pack);
  // The reference to the fixed picture `id` (0xFFFF: none). The image library's
  // ids and the build's own all fit the reference's 16 bits.
  static PRJ_IMAGE_REF FixedRef(LONGLONG id);

  const std::map<UINT, CVelObjPtr<IProjImage>>& UserImages() const { return m_userImages; }

 private:
  [[noreturn]] static void FailOutput(UINT id, IProjImage* image, CDrawObj& widget, const CImageRenderer& renderer);

  std::map<UINT, CVelObjPtr<IProjImage>> m_userImages;
};

}  // namespace ProjBuild
