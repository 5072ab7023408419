/*
 * Compiles one project file into one binary image. Init and SetProject come before Build: the
 * first supplies the device models and install folder, the second the input and output paths.
 * Build then loads settings, plug-in libraries, registers and pages into the members, checks them,
 * emits them into the packs held by g_build, links the result and saves it. A BuildFail call ends
 * the build on the spot, while reported errors add up in g_build.errors until EndOnErrors stops
 * between phases.
 */
#include "build/projmgr.h"

#include <QFileInfo>

#include "build/builderext.h"
#include "build/fontpack.h"
#include "build/imagepack.h"
#include "build/mainpack.h"
#include "modelcore/core/projexception.h"
#include "modelcore/format/binfile.h"
#include "modelcore/project/persistbase.h"
#include "modelcore/project/projpersist.h"
#include "platform/hresult_text.h"
#include "render/imagerenderer.h"

namespace ProjBuild {

namespace {

constexpr UINT kMsgCompiling = 1002;      // "正在编译工程“%s”。\n"
constexpr UINT kMsgCompiled = 1003;       // "\n已经编译完毕，输出文件“%s”。\n"
constexpr UINT kMsgDevLib = 2002;         // "加载设备管理模块失败。%s"
constexpr UINT kMsgDevModels = 2003;      // "加载设备配置信息失败。%s"
constexpr UINT kMsgSaveOutput = 2004;     // "创建输出文件失败。%s"
constexpr UINT kMsgCreator = 2005;        // "建立编译文件管理器失败。%s"
constexpr UINT kMsgLoadProject = 2007;    // "加载工程失败。%s"
constexpr UINT kMsgUnknownModel = 2008;   // "不可识别的设备型号。%s"
constexpr UINT kMsgFontLib = 2009;        // "加载字库管理组件失败。%s"
constexpr UINT kMsgImageLib = 2010;       // "加载图像管理组件失败。%s"
constexpr UINT kMsgTextEffectLib = 2011;  // "加载文本效果组件失败。%s"
constexpr UINT kMsgImageFolder = 2012;    // "尝试管理图像文件夹失败。%s"
constexpr UINT kMsgPixelFormat = 2016;    // "不能识别的像素格式。"
constexpr UINT kMsgUserImages = 2018;     // "加载用户图像失败。%s"
constexpr UINT kMsgInitParams = 2020;     // "加载初始参数配置信息错误。"
constexpr UINT kMsgInstallPath = 2021;    // "加载路径管理组件失败。%s"
constexpr UINT kMsgGraphLib = 2022;       // "加载图形管理对象失败。\n%s"
constexpr UINT kMsgColorLib = 2023;       // "加载颜色管理模块失败。%s"
constexpr UINT kMsgRegLib = 2024;         // "加载寄存器管理模块失败。%s"
constexpr UINT kMsgSysRegLib = 2025;      // "加载系统寄存器管理组件失败。%s"
constexpr UINT kMsgNotProject = 2030;     // "加载工程失败：不是合法的工程文件。"
constexpr UINT kMsgFontList = 2040;       // warning: the font list could not be read
constexpr UINT kMsgRegList = 2041;        // warning: the register list stopped part-way
constexpr UINT kMsgSysRegs = 2042;        // warning: the system registers could not be loaded
constexpr UINT kMsgTarget = 2043;         // the image's device model could not be set

// Counts quarter turns, so 270 gives 3. An angle other than 90, 180 or 270 gives 0, the same as no
// rotation.
uint8_t RotationCode(int degrees) {
  switch (degrees) {
    case 90: return 1;
    case 180: return 2;
    case 270: return 3;
    default: return 0;
  }
}

}  // namespace

// The order is spelled out because the language would destroy the members in reverse of their
// declaration, text effects first and pages last, and widgets would still hold registers and
// images of libraries already gone.
CProjMgr::~CProjMgr() {
  m_pages.Clear();  // widgets leave their registers and images while the libraries live
  m_regs.Unload();
  m_images.Unload();
  m_fonts.Unload();
  m_graph.Unload();
  m_color.Unload();
  m_textEffects.Unload();
  m_dev.Reset();
  m_devLib.Reset();
  m_path.Reset();
  m_sysPath.Reset();
  m_sysRegs.Reset();
  // These setters are static, so the pointers LoadPlugins handed over would outlast this object
  // and its libraries if they were not cleared.
  CPersistBase::SetImageLib(nullptr);
  CPersistBase::SetTextEffectLib(nullptr);
  m_root = CVelXmlNode();
  // m_sysRegs was obtained through this object's QueryLib, so it is released before it.
  m_modelExt.Reset();
}

// The packs and the renderer live in g_build, not in this class. A missing one is an internal
// error rather than a null dereference, and the three accessors below work the same way.
CMainPack& CProjMgr::MainPack() {
  if (!g_build.mainPack) BuildFailInternal();
  return *g_build.mainPack;
}

CFontPack& CProjMgr::FontPack() {
  if (!g_build.fontPack) BuildFailInternal();
  return *g_build.fontPack;
}

CImagePack& CProjMgr::ImagePack() {
  if (!g_build.imagePack) BuildFailInternal();
  return *g_build.imagePack;
}

CImageRenderer& CProjMgr::Renderer() {
  if (!g_build.renderer) BuildFailInternal();
  return *g_build.renderer;
}

// Throwing only between phases lets one phase report several errors in a run, yet keeps the next
// phase from building on faulty data.
void CProjMgr::EndOnErrors() {
  if (g_build.errors != 0) CProjException::ThrowUser();
}

void CProjMgr::CheckLoad(HRESULT hr, UINT id, const QString& loadError) {
  if (SUCCEEDED(hr)) return;
  if (loadError.isEmpty()) BuildFailIdResult(id, hr);
  BuildFailFormat(id, DescribeHResult(hr) + QLatin1Char('\n') + loadError);
}

QString CProjMgr::LibFile(const QString& name) const { return m_sysPath->Combine(name); }

void CProjMgr::Init() {
  HRESULT hr = CreateSysPathObject(&m_sysPath);
  if (SUCCEEDED(hr)) hr = m_sysPath->SetRootFromModule(nullptr);
  if (FAILED(hr)) BuildFailIdResult(kMsgInstallPath, hr);
  hr = CreateDevLibObject(&m_devLib);
  if (FAILED(hr)) BuildFailIdResult(kMsgDevLib, hr);
  hr = m_devLib->Load(m_sysPath->GetModelsPath(QString()));
  if (FAILED(hr)) BuildFailIdResult(kMsgDevModels, hr);
}

void CProjMgr::SetProject(const QString& projectFile) {
  if (FAILED(CreatePathObject(&m_path))) throw CMemoryException();
  const QFileInfo file(projectFile);
  if (FAILED(m_path->SetProject(file.absolutePath()))) BuildFailFormat(kMsgLoadProject, projectFile);
  m_projectFile = projectFile;
  // completeBaseName drops only the last suffix, so a project named panel.v2.xml gives
  // panel.v2.vrkbin.
  m_outputFile = m_path->GetOutputPath(file.completeBaseName() + QStringLiteral(".vrkbin"));
}

void CProjMgr::Build() {
  BuildReport(kLevelInfo, kMsgCompiling, m_projectFile);
  Load();
  // Both checks run before the count is looked at, so errors in registers and in pages show in the
  // same run.
  m_regs.Check();
  m_pages.Check();
  EndOnErrors();
  Emit();
  Assemble();
  Write();
  BuildReport(kLevelInfo, kMsgCompiled, m_outputFile);
}

void CProjMgr::Load() {
  CVelXmlDoc doc;
  if (!QFileInfo(m_projectFile).isFile() || FAILED(doc.LoadForReading(m_projectFile)))
    BuildFailFormat(kMsgLoadProject, m_projectFile);
  CProjPersist persist;
  // Settings come first: they pick the device model, and that model names the libraries
  // LoadPlugins opens.
  LoadSettings(doc, persist);
  LoadPlugins();

  const HRESULT fonts = m_fonts.Load();
  if (FAILED(fonts)) BuildReport(kLevelWarning, kMsgFontList, DescribeHResult(fonts));

  const HRESULT images = m_images.LoadUserImages(m_root);
  if (FAILED(images)) BuildFailIdResult(kMsgUserImages, images);

  const HRESULT regs = m_regs->LoadXml(m_root, CProjPersist::TagGroupRegs());
  if (FAILED(regs)) BuildReport(kLevelWarning, kMsgRegList, DescribeHResult(regs));
  // System registers go into the library that already holds the project's, so Check and Emit walk
  // both as one list.
  const HRESULT sysRegs = m_sysRegs->LoadSysRegs(m_regs.GetInterface(), m_path.get());
  if (FAILED(sysRegs)) BuildReport(kLevelWarning, kMsgSysRegs, DescribeHResult(sysRegs));

  m_pages.Load(m_root, m_pageWidth, m_pageHeight);

  if (FAILED(LoadInitParams(m_path.get(), &m_initParams))) BuildFailId(kMsgInitParams);
  // Set after LoadInitParams, which fills the same struct, so the project's rotation is the one
  // that stays.
  m_initParams.Rotation = RotationCode(m_rotation);

  ImagePack().SetOptions(m_jpegMinLength, m_jpegQuality, m_rotation);
  // Pictures and glyphs wait beside the image they go into, not in memory.
  const QString outputFolder = QFileInfo(m_outputFile).absolutePath();
  ImagePack().SetSpoolFolder(outputFolder);
  FontPack().SetSpoolFolder(outputFolder);
  ShareImage(MainPack(), ImagePack(), FontPack());
  Renderer().Prepare(m_graph.GetInterface(), &ImagePack(), m_pageWidth, m_pageHeight, m_pixelFormat, m_rotation);
}

void CProjMgr::ShareImage(CMainPack& main, CImagePack& images, CFontPack& fonts) {
  // The lambda holds references, not sizes, so each call adds up the packs as they stand: with 10
  // MB of main data, 30 MB of pictures and 5 MB of glyphs it returns 45 MB. The packs must
  // therefore outlive every use the two data areas make of it.
  const auto imageBytes = [&main, &images, &fonts] {
    return main.ImageBytes() + images.ImageBytes() + fonts.ImageBytes();
  };
  images.Data().SetImageBytes(imageBytes);
  fonts.Data().SetImageBytes(imageBytes);
}

void CProjMgr::LoadSettings(const CVelXmlDoc& doc, CProjPersist& persist) {
  switch (persist.Load(doc)) {
    case CProjPersist::eOK: break;
    case CProjPersist::eNotProject: BuildFailId(kMsgNotProject);
    // A load result other than success or not-a-project is taken as lack of memory.
    default: BuildFailOutOfMemory();
  }
  m_root = persist.GetRoot();
  if (FAILED(m_devLib->FindByID(persist.m_strTarget, &m_dev)) || !m_dev)
    BuildFailFormat(kMsgUnknownModel, persist.m_strTarget);
  m_rotation = persist.m_nRotation;
  m_startPageId = persist.m_nStartupPage;
  m_jpegQuality = persist.m_nJpegQuality;
  m_jpegMinLength = persist.m_nJpegMinLength;
  m_name = persist.m_strName;
  const SIZE size = m_dev->GetResolution();
  // A quarter or three-quarter turn swaps the sides: an 800 by 480 panel gets pages 480 wide and
  // 800 high at 90 degrees, but 800 by 480 at 180.
  const bool turned = m_rotation == 90 || m_rotation == 270;
  m_pageWidth = turned ? size.cy : size.cx;
  m_pageHeight = turned ? size.cx : size.cy;
  m_pixelFormat = m_dev->GetPixelFormat();
  if (m_pixelFormat != kPixelFormat) BuildFailId(kMsgPixelFormat);
}

void CProjMgr::LoadPlugins() {
  if (FAILED(CreateModelExtLibObject(&m_modelExt))) BuildFailOutOfMemory();
  IObjBase* service = nullptr;
  const HRESULT hr = m_modelExt->QueryLib(&IID_IProjSysRegLib, &service);
  // A success code with a null service counts as a failure too; E_FAIL is used then because hr
  // would describe a success.
  if (FAILED(hr) || !service) BuildFailIdResult(kMsgSysRegLib, FAILED(hr) ? hr : E_FAIL);
  m_sysRegs = CVelObjPtr<IProjSysRegLib>::Adopt(static_cast<IProjSysRegLib*>(service));

  CheckLoad(m_regs.LoadPlugin(LibFile(m_dev->GetRegisterLib())), kMsgRegLib, m_regs.GetLoadError());
  CheckLoad(m_images.Load<PFN_CreateImageLibObject>(LibFile(m_dev->GetImageLib()), "CreateImageLibObject"),
            kMsgImageLib, m_images.GetLoadError());
  CheckLoad(m_images->OpenFolder(m_path->GetImagesPath(QString())), kMsgImageFolder);
  CheckLoad(m_fonts.LoadPlugin(LibFile(m_dev->GetFontLib()), m_path->GetFontsPath(QString()), kProjFontFirstId,
                               kProjFontLastId),
            kMsgFontLib, m_fonts.GetLoadError());
  CheckLoad(m_graph.Load<PFN_CreateGraphLibObject>(LibFile(m_dev->GetGraphicsLib()), "CreateGraphLibObject"),
            kMsgGraphLib, m_graph.GetLoadError());
  CheckLoad(
      m_color.Load<PFN_CreateColorLibObject>(LibFile(m_dev->GetColorLib()), "CreateColorLibObject", m_pixelFormat),
      kMsgColorLib, m_color.GetLoadError());
  CheckLoad(m_textEffects.Load<PFN_CreateTextEffectLibObject>(LibFile(m_dev->GetTextEffectLib()),
                                                              "CreateTextEffectLibObject", 0),
            kMsgTextEffectLib, m_textEffects.GetLoadError());
  CPersistBase::SetImageLib(m_images.GetInterface());
  CPersistBase::SetTextEffectLib(m_textEffects.GetInterface());
}

void CProjMgr::Emit() {
  // Pages go first because a widget knows its control index only once emitted. m_regs.Emit stores
  // that index in the user lists and would meet -1 if it ran earlier.
  m_pages.Emit(MainPack());
  EndOnErrors();
  m_regs.Emit(MainPack());
  EndOnErrors();
  m_images.Emit(Renderer());
  EndOnErrors();
  m_fonts.Emit(FontPack());
  EndOnErrors();
  MainPack().Plain(CMainPack::kInitParamArea).Add(&m_initParams, sizeof m_initParams);
}

void CProjMgr::Assemble() {
  CMainPack& pack = MainPack();
  // This is the panel's own size, not the turned page size: at 90 degrees an 800 by 480 panel is
  // still passed on as 800 by 480.
  const SIZE size = m_dev->GetResolution();
  pack.SetScreen(static_cast<UINT>(size.cx), static_cast<UINT>(size.cy));
  pack.SetStartPageId(m_startPageId);
  pack.Merge();
  EndOnErrors();
  pack.RelinkRegisters();
  EndOnErrors();
  ImagePack().Sort();
  EndOnErrors();
  m_pages.Link(pack);
  EndOnErrors();
}

void CProjMgr::Write() {
  CVelObjPtr<IProjBinFileCreator> creator;
  HRESULT hr = CreateBinFileCreatorObject(&creator);
  if (FAILED(hr)) BuildFailIdResult(kMsgCreator, hr);
  // An image without its target cannot be matched to its model; a name too long
  // for the description only leaves the description empty.
  const QString target = m_dev->GetID();
  hr = creator->SetTarget(target);
  if (FAILED(hr)) BuildFailFormat(kMsgTarget, target, DescribeHResult(hr));
  creator->SetDescription(m_name);
  MainPack().Write(creator.get());
  ImagePack().Write(creator.get());
  FontPack().Write(creator.get());
  // The creator learns the output path only here, after the three packs have handed over their
  // parts, so a failure in an earlier phase comes before it has a file to write.
  hr = creator->Save(m_outputFile);
  if (FAILED(hr)) BuildFailIdResult(kMsgSaveOutput, hr);
}

}  // namespace ProjBuild
