// The compilation of one project: install folders and device models, the
// project's folders and files, loading the project and everything it refers to,
// then the phases check, emit, merge and link, write.
#pragma once

#include <QString>

#include "build/fontmgr.h"
#include "build/imagemgr.h"
#include "build/regmgr.h"
#include "modelcore/project/devlib.h"
#include "modelcore/interfaces/modelext.h"
#include "modelcore/project/projpath.h"
#include "modelcore/core/projplugins.h"
#include "pages/pagemgr.h"
#include "platform/velxml.h"

class CMainPack;
class CFontPack;
class CImagePack;
class CImageRenderer;
class CProjPersist;

namespace ProjBuild {

class CProjMgr {
 public:
  static constexpr int kPixelFormat = 0x21006;
  static constexpr DWORD kClearColor = 0xFFFFFFFF;

  CProjMgr() = default;
  CProjMgr(const CProjMgr&) = delete;
  CProjMgr& operator=(const CProjMgr&) = delete;
  // Unloads the holders (registers first) and releases the device model, the
  // folders and the system-register service; the model extension goes last.
  ~CProjMgr();

  // Install folders (beside the running program) and the device models of its
  // "models" folder; fatal 2021, 2002, 2003.
  void Init();
  // The project's folders, the project file and the output file beside it in the
  // output folder; a path the folders cannot take is fatal 2007.
  void SetProject(const QString& projectFile);
  // Load, check, emit, merge and link, write, between the start and end messages.
  void Build();
  void Load();
  // The pictures and the glyphs draw on one limit, the compiled image's, with
  // each other and with the main data and the tables: a data area has the room
  // the rest of the image leaves it.
  static void ShareImage(CMainPack& main, CImagePack& images, CFontPack& fonts);
  void LoadSettings(const CVelXmlDoc& doc, CProjPersist& persist);
  void LoadPlugins();
  void Emit();
  void Assemble();
  void Write();

  IProjSysPath* SysPath() const { return m_sysPath.get(); }
  IProjDevLib* DevLib() const { return m_devLib.get(); }
  IProjDev* Dev() const { return m_dev.get(); }
  IProjPath* Path() const { return m_path.get(); }
  const QString& ProjectFile() const { return m_projectFile; }
  const QString& OutputFile() const { return m_outputFile; }
  const QString& Name() const { return m_name; }
  int Rotation() const { return m_rotation; }
  int StartPageId() const { return m_startPageId; }
  int JpegQuality() const { return m_jpegQuality; }
  int JpegMinLength() const { return m_jpegMinLength; }
  int PageWidth() const { return m_pageWidth; }
  int PageHeight() const { return m_pageHeight; }
  int PixelFormat() const { return m_pixelFormat; }
  const PRJ_INIT_PARAM& InitParams() const { return m_initParams; }

  CPageMgr& Pages() { return m_pages; }
  CRegMgr& Regs() { return m_regs; }
  CImageMgr& Images() { return m_images; }
  CFontMgr& Fonts() { return m_fonts; }
  CProjGraphLib& Graph() { return m_graph; }
  CProjColorLib& Color() { return m_color; }
  CProjTextEffectLib& TextEffects() { return m_textEffects; }
  IProjSysRegLib* SysRegs() const { return m_sysRegs.get(); }

  // Fatal with `id` when a holder could not be loaded: the HRESULT's text, and
  // the system's reason when the library or its export could not be found.
  static void CheckLoad(HRESULT hr, UINT id, const QString& loadError = QString());

 private:
  static CMainPack& MainPack();
  static CFontPack& FontPack();
  static CImagePack& ImagePack();
  static CImageRenderer& Renderer();
  // The library file a device-model entry names, under the install folder.
  QString LibFile(const QString& name) const;
  // Ends the build when the phase so far counted an error.
  static void EndOnErrors();

  int m_rotation = 0;
  int m_startPageId = -1;
  int m_jpegQuality = 100;
  int m_jpegMinLength = 614401;
  int m_pageWidth = 0;
  int m_pageHeight = 0;
  int m_pixelFormat = 0;
  QString m_name;
  QString m_projectFile;
  QString m_outputFile;
  CVelXmlNode m_root;  // the document's "Project" element
  PRJ_INIT_PARAM m_initParams{};

  CVelObjPtr<IProjSysPath> m_sysPath;
  CVelObjPtr<IProjDevLib> m_devLib;
  CVelObjPtr<IProjDev> m_dev;
  CVelObjPtr<IProjPath> m_path;
  CVelObjPtr<IProjModelExtLib> m_modelExt;
  CVelObjPtr<IProjSysRegLib> m_sysRegs;

  CPageMgr m_pages;
  CRegMgr m_regs;
  CImageMgr m_images;
  CFontMgr m_fonts;
  CProjGraphLib m_graph;
  CProjColorLib m_color;
  CProjTextEffectLib m_textEffects;
};

}  // namespace ProjBuild
