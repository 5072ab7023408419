// The holders of the seven plug-in libraries a device model names (model
// extension, drawing, colour, fonts, images, text effects, registers), and the
// set of them that a host loads for one project and unloads when it closes.
#pragma once

#include <QString>

#include "modelcore/interfaces/colorlib.h"
#include "modelcore/interfaces/fontlib.h"
#include "modelcore/interfaces/graph.h"
#include "modelcore/interfaces/imagelib.h"
#include "modelcore/interfaces/modelext.h"
#include "modelcore/core/objdll.h"
#include "modelcore/interfaces/reglib.h"
#include "modelcore/interfaces/texteffect.h"

struct IProjDev;
struct IProjPath;
struct IProjSysPath;

// Id ranges handed to the font and image libraries.
inline constexpr int kProjFontFirstId = 0;
inline constexpr int kProjFontLastId = 31;
inline constexpr int kProjUserImageFirstId = 0;  // user images
inline constexpr int kProjUserImageLastId = 8191;
inline constexpr int kProjFileImageFirstId = 8192;  // images pages and widgets load from files
inline constexpr int kProjFileImageLastId = 28191;

class CProjModelExtLib : public CProjObjDll<IProjModelExtLib> {};
class CProjGraphLib : public CProjObjDll<IProjGraphLib> {};
class CProjColorLib : public CProjObjDll<IProjColorLib> {};
class CProjTextEffectLib : public CProjObjDll<IProjTextEffectLib> {};

class CFontMgr : public CProjObjDll<IProjFontLib> {
 public:
  // Loads the library for the fonts folder with the ids first..last.
  HRESULT LoadPlugin(const QString& file, const QString& folder, int first = kProjFontFirstId,
                     int last = kProjFontLastId);
  // The folder's font list: read and write; E_FAIL while no library is loaded.
  HRESULT Load();
  HRESULT Save();
};

class CImageMgr : public CProjObjDll<IProjImageLib> {
 public:
  // Loads the library and, when its factory succeeded, reserves the user-image
  // range and then the file-image range.
  HRESULT LoadPlugin(const QString& file);
  // Writes the image folder's index, then unloads.
  void Unload() override;
};

class CRegMgr : public CProjObjDll<IProjRegLib> {
 public:
  HRESULT LoadPlugin(const QString& file);
};

// Messages left by a failed Load, one per step (texts in the host's table).
inline constexpr UINT kProjMsgLoadModelExt = 4104;     // "加载扩展功能组件失败。"
inline constexpr UINT kProjMsgLoadGraph = 4105;        // "加载图形组件失败。"
inline constexpr UINT kProjMsgLoadColor = 4106;        // "加载颜色管理组件失败。"
inline constexpr UINT kProjMsgLoadFont = 4107;         // "加载字库管理组件失败。"
inline constexpr UINT kProjMsgLoadImage = 4108;        // "加载图像管理组件失败。"
inline constexpr UINT kProjMsgLoadTextEffect = 4110;   // "加载艺术字组件失败。"
inline constexpr UINT kProjMsgLoadRegister = 4111;     // "加载寄存器管理组件失败。"
inline constexpr UINT kProjMsgOpenImageFolder = 4113;  // "无法连接到工程图像目录。"

// The plug-ins of one open project. The libraries stay loaded until Unload (or
// destruction), so that every object they handed out can outlive the step that
// made it.
class CProjPluginSet {
 public:
  CProjPluginSet() = default;
  CProjPluginSet(const CProjPluginSet&) = delete;
  CProjPluginSet& operator=(const CProjPluginSet&) = delete;
  ~CProjPluginSet() { Unload(); }

  // Loads model extension, drawing, colour (for `pixelFormat`), fonts (the
  // project's fonts folder), images (then opens the project's images folder),
  // text effects and registers, in that order, from the files `model` names
  // under the install folder; then takes the system-register service, when the
  // extension has one, and publishes the image and text-effect libraries to the
  // persistence classes. 0 when all loaded, else the message id of the first
  // step that failed; the libraries loaded before it stay until Unload.
  UINT Load(IProjDev* model, IProjSysPath* install, IProjPath* project, int pixelFormat);
  // Registers, images (writing the folder index), fonts, drawing, colour, text
  // effects, the system-register service, the model extension; then the
  // persistence classes forget the image and text-effect libraries.
  void Unload();

  CProjModelExtLib& ModelExt() { return m_modelExt; }
  CProjGraphLib& Graph() { return m_graph; }
  CProjColorLib& Color() { return m_color; }
  CFontMgr& Fonts() { return m_fonts; }
  CImageMgr& Images() { return m_images; }
  CProjTextEffectLib& TextEffects() { return m_textEffects; }
  CRegMgr& Regs() { return m_regs; }
  // Null when the model extension has no system registers.
  IProjSysRegLib* SysRegs() const { return m_sysRegs; }

 private:
  CProjModelExtLib m_modelExt;
  CProjGraphLib m_graph;
  CProjColorLib m_color;
  CFontMgr m_fonts;
  CImageMgr m_images;
  CProjTextEffectLib m_textEffects;
  CRegMgr m_regs;
  IProjSysRegLib* m_sysRegs = nullptr;
};
