// The compiled image that the simulator runs: read from a ".vrkbin" file into
// memory with its device model, graph plug-in, fonts, images, main data and
// registers; rotation and link settings applied; the start page shown. At most
// one image is held; every failure of a load is reported here. UI thread only.
#pragma once

#include <QString>
#include <functional>

#include "modelcore/project/devlib.h"
#include "simcore/fontmgr.h"
#include "simcore/imagemgr.h"
#include "simcore/pagemgr.h"
#include "simcore/projgraphlib.h"
#include "simcore/projres.h"
#include "simcore/regmgr.h"

class CAppData;

class CProjRuntime {
 public:
  explicit CProjRuntime(CAppData& app) : m_app(app), m_pages(app) {}
  ~CProjRuntime();
  CProjRuntime(const CProjRuntime&) = delete;
  CProjRuntime& operator=(const CProjRuntime&) = delete;

  // Loads the image at `path` in place of the current one. Nothing happens for
  // an empty path or the image already loaded (the same canonical path). A file
  // that cannot be read leaves the current image; any later failure leaves
  // nothing loaded.
  void Load(const QString& path);
  // Announces the unload (when an image is loaded) and drops everything.
  void Unload();
  BOOL IsLoaded() const { return m_device.get() != nullptr; }

  // Sends the byte string stored at `offset` of the main data to the host when
  // its kind is 0; -1 and other kinds send nothing.
  void SendStoredData(uint32_t offset);

  // Called with the image's description when an image has loaded (for the
  // main window's title).
  void SetTitleSink(std::function<void(const QString&)> sink) { m_titleSink = std::move(sink); }

  const QString& GetTitle() const { return m_title; }
  const QString& GetPath() const { return m_path; }
  // The device model's resolution, exchanged for a rotation of 90 or 270.
  SIZE GetScreenSize() const { return m_screen; }
  int GetPixelFormat() const { return m_pixelFormat; }
  int GetRotation() const { return m_rotation; }
  IProjDev* GetDevice() const { return m_device.get(); }
  IProjGraphLib* GetGraphLib() const { return m_graph.GetInterface(); }
  const CMainDataRes& GetMainData() const { return m_main; }
  // Null without valid main data.
  const PRJ_INIT_PARAM* GetInitParam() const { return m_main.GetInitParam(); }
  CRegMgr& GetRegisters() { return m_regs; }
  CFontMgr& GetFonts() { return m_fonts; }
  CImageMgr& GetImages() { return m_images; }
  CPageMgr& GetPages() { return m_pages; }

 private:
  void LoadSteps(IProjBinFileLoader* reader);
  void LoadGraphLib();
  void LoadMainData(IProjBinFileLoader* reader);
  void ShowStartPage();
  // Drops everything without announcing it.
  void Release();

  CAppData& m_app;
  QString m_title;
  QString m_path;
  SIZE m_screen{};
  int m_pixelFormat = 0;
  int m_rotation = 0;
  CVelObjPtr<IProjDev> m_device;
  CMainDataRes m_main;
  CRegMgr m_regs;
  CFontMgr m_fonts;
  CImageMgr m_images;
  CProjGraphLib m_graph;
  CPageMgr m_pages;  // its controls point into everything above
  std::function<void(const QString&)> m_titleSink;
};
