/*
 * Holds the checked user images of a project by id and drives the renderer that makes pictures of
 * them. LoadUserImages fills the map, Emit renders it and unloads each image afterwards, and
 * Unload empties it. The widget outputs do not touch the map: they are static and use the renderer
 * held in g_build. When a rendering fails they go through FailOutput, which reports on the widget
 * and throws, so they return only on success.
 */
#include "build/imagemgr.h"

#include "build/builderext.h"
#include "build/imagepack.h"
#include "modelcore/core/projexception.h"
#include "modelcore/project/projpersist.h"
#include "pages/drawobj.h"
#include "render/imagerenderer.h"

namespace ProjBuild {

namespace {

constexpr UINT kMsgUserImage = 3012;  // "用户图像编译失败，ID（%lu），文件（“%s”）。%s"
constexpr UINT kMsgNoAutoId = 3013;   // "太多自动合成的图像了，系统无法分配自动合成图像ID。"
constexpr UINT kMsgOutput = 5007;     // "输出图像失败，ID（%lu），文件（“%s”）。%s"
constexpr UINT kMsgPicturesNoRoom = 5009;  // the widget's pictures pass what the image can address

CImageRenderer& Renderer() {
  if (!g_build.renderer) BuildFailInternal();
  return *g_build.renderer;
}

}  // namespace

void CImageMgr::Unload() {
  m_userImages.clear();
  CProjObjDll<IProjImageLib>::Unload();
}

HRESULT CImageMgr::LoadUserImages(const CVelXmlNode& project) {
  IProjImageLib* lib = GetInterface();
  if (!lib) return E_INVALIDARG;
  const CVelXmlNode group = project.FindChild(CProjPersist::TagGroupUserImages());
  // A project without the group yields an empty node: the loop does not run and the result is
  // S_OK.
  for (CVelXmlNode c = group ? group.FirstChild() : CVelXmlNode(); c; c = c.NextSibling()) {
    if (c.Kind() != XML_NODE_ELEMENT || c.Name() != CProjPersist::TagItemOfUserImages()) continue;
    CVelObjPtr<IProjImage> image;
    const HRESULT hr = lib->LoadImage(c, &image);
    // Images kept from earlier records stay in the map when a later record stops the walk.
    if (FAILED(hr)) return hr;
    if (!image) return E_FAIL;
    const int id = image->GetId();
    // The sign is tested before the cast, since a negative id would turn into a large UINT. A
    // later record with the same id replaces the earlier image.
    if (id >= 0 && static_cast<UINT>(id) <= kLastUserImageId && image->GetChecked())
      m_userImages[static_cast<UINT>(id)] = std::move(image);
  }
  return S_OK;
}

void CImageMgr::Emit(CImageRenderer& renderer) {
  // The map is walked in ascending id order, so the pictures are rendered in the same order
  // whatever the order of the records.
  for (const auto& [id, image] : m_userImages) {
    if (!renderer.RenderImage(image.get()))
      BuildFailFormat(kMsgUserImage, id, image->GetFileName(), renderer.ErrorText());
    image->Unload();
  }
}

void CImageMgr::FailOutput(UINT id, IProjImage* image, CDrawObj& widget, const CImageRenderer& renderer) {
  // Lack of room gets its own message with the page and the limit, because the single picture is
  // not the cause. The limit comes from the pack, so without one the general message is used.
  if (renderer.ErrorId() == CImageRenderer::kMsgNoRoom && g_build.imagePack)
    widget.ReportFormat(kLevelError, kMsgPicturesNoRoom, widget.GetPageId(), g_build.imagePack->Data().Limit());
  else
    widget.ReportFormat(kLevelError, kMsgOutput, id, image ? image->GetFileName() : QString(), renderer.ErrorText());
  CProjException::ThrowUser();
}

void CImageMgr::OutputImage(IProjImage* image, CDrawObj& widget) {
  if (!image) BuildFailInternal();
  CImageRenderer& renderer = Renderer();
  if (!renderer.RenderImageForWidget(image, widget))
    FailOutput(static_cast<UINT>(image->GetId()), image, widget, renderer);
}

void CImageMgr::OutputImageSized(IProjImage* image, CDrawObj& widget, int width, int height) {
  if (!image) BuildFailInternal();
  CImageRenderer& renderer = Renderer();
  if (!renderer.RenderImageSized(image, width, height))
    FailOutput(static_cast<UINT>(image->GetId()), image, widget, renderer);
}

void CImageMgr::OutputButtonLook(IProjImage* image, CDrawObj& widget) {
  if (!image) BuildFailInternal();
  OutputLook(static_cast<UINT>(image->GetId()), image, widget);
}

void CImageMgr::OutputLook(UINT id, IProjImage* source, CDrawObj& widget) {
  CImageRenderer& renderer = Renderer();
  // The renderer gets only the id and draws the widget itself; `source` matters for the message
  // alone and may be null.
  if (!renderer.RenderButtonLook(id, widget)) FailOutput(id, source, widget, renderer);
}

void CImageMgr::OutputFrames(IProjImage* image, CDrawObj& widget) {
  if (!image) BuildFailInternal();
  CImageRenderer& renderer = Renderer();
  const auto id = static_cast<UINT>(image->GetId());
  if (!renderer.RenderFrames(id, widget)) FailOutput(id, image, widget, renderer);
}

static_assert(kProjImageMaxId <= UINT16_MAX && CImageMgr::kLastAutoId <= UINT16_MAX);

PRJ_IMAGE_REF CImageMgr::FixedRef(LONGLONG id) { return PRJ_IMAGE_REF{1, 0, 0, Narrow<uint16_t>(id)}; }

UINT CImageMgr::NewAutoImageId(const CImagePack& pack) {
  // The id is not reserved: until an entry with it reaches the pack, another call returns the same
  // one. With 28192 and 28193 taken the result is 28194.
  for (UINT id = kFirstAutoId; id <= kLastAutoId; ++id)
    if (!pack.HasId(id)) return id;
  BuildFailId(kMsgNoAutoId);
}

}  // namespace ProjBuild
