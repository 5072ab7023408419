/*
 * Opens, saves and closes a project and holds its global settings. OpenPath closes the current
 * project, then Load runs LoadProject, whose steps throw on failure; Load answers a throw by
 * resetting everything and reporting it. Reset is the common way back to the empty state, also for
 * closing and destruction. The setters ignore unchanged values and otherwise set m_bModified,
 * which decides whether SaveIfModified writes and whether Close asks. Opening, closing and some of
 * the changes are broadcast as events.
 */
#include "document/project.h"
#include "document/shellservices.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <new>

#include "document/designerevents.h"
#include "document/projloadctx.h"
#include "document/projupgrade.h"
#include "modelcore/core/projexception.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"

namespace {

// Does nothing when the application has no data object or no reporter yet, so it can be called at
// any stage.
void ReportError(const CException& e) {
  if (CAppData* data = theApp.m_pAppData; data && data->m_reporter) data->m_reporter->ReportE(MB_ICONERROR, &e);
}

void ReportError(UINT id) {
  if (CAppData* data = theApp.m_pAppData; data && data->m_reporter) data->m_reporter->ReportI(MB_ICONERROR, id);
}

// Only exact quarter turns count; nothing is wrapped round. 450 gives 0, not 90, and so does -90.
int NormalRotation(int degrees) { return degrees == 90 || degrees == 180 || degrees == 270 ? degrees : 0; }

}  // namespace

// Null while the application has no data object; callers must test it.
CProject* TheProject() { return theApp.m_pAppData ? theApp.m_pAppData->m_project.get() : nullptr; }

CProject::CProject() = default;

// The history goes before the plug-ins that made the images it may hold.
CProject::~CProject() { Reset(); }

// Either the project is loaded completely or nothing of it stays. Each handler resets before it
// reports, so code that runs while the message is up can't meet a half-loaded project.
BOOL CProject::Load(const QString& path) {
  try {
    LoadProject(path);
    return TRUE;
  } catch (const CException& e) {
    Reset();
    // bad_alloc is itself a std::exception, so its handler must stand before the general one to
    // get its own message.
    ReportError(e);
  } catch (const std::bad_alloc&) {
    Reset();
    ReportError(CMemoryException());
  } catch (const std::exception&) {
    Reset();
    ReportError(kStrNotProjectFile);
  }
  return FALSE;
}

// The order matters: LoadHeader sets the device, paths and pixel format that LoadPlugins passes
// on, and the system registers are loaded against the register library filled just before them.
// Failures leave by exception and are handled in Load.
void CProject::LoadProject(const QString& path) {
  CProjLoadCtx ctx(path);
  if (!LoadHeader(ctx) || !LoadPlugins(ctx)) {
    // No message: the user cancelled the upgrade.
    if (ctx.m_msg.GetString().isEmpty()) CProjException::ThrowUser();
    CProjException::ThrowS(ctx.m_msg.GetString());
  }
  // The font list and the registers; their failures leave the lists as read.
  m_plugins.Fonts().Load();
  m_userImages.LoadXml(ctx.m_persist.GetRoot(), CProjPersist::TagGroupUserImages(),
                       CProjPersist::TagItemOfUserImages());
  if (IProjRegLib* regs = GetRegLib()) regs->LoadXml(ctx.m_persist.GetRoot(), CProjPersist::TagGroupRegs());
  if (IProjSysRegLib* sysRegs = GetSysRegLib()) sysRegs->LoadSysRegs(GetRegLib(), m_pPaths.get());
  m_pageMgr.LoadXml(ctx.m_persist.GetRoot());
  // Loading passes through code that marks changes.
  m_bModified = FALSE;
  // Sent last, so that listeners find the pages loaded and the project unmodified.
  BroadcastEvent(EVT_PROJECT_OPENED, nullptr, 0);
}

BOOL CProject::LoadHeader(CProjLoadCtx& ctx) {
  if (!OpenProjectFile(ctx)) return FALSE;
  // Tested before any member is set, so a file for an unsupported device changes nothing in the
  // project.
  if (ctx.m_pDev->GetPixelFormat() != kPixelFormat) {
    ctx.m_msg.SetI(kStrBadPixelFormat);
    return FALSE;
  }
  const CProjPersist& file = ctx.m_persist;
  m_pDev = ctx.m_pDev;
  m_nPixelFormat = kPixelFormat;
  m_nRotation = NormalRotation(file.m_nRotation);
  m_crGrid = file.m_crGrid;
  const CProjPersist defaults;
  // Spacing outside the allowed range is replaced by the default of a fresh CProjPersist, each
  // direction on its own.
  m_nGridWidth = kGridSpacingRange.Or(file.m_nGridWidth, defaults.m_nGridWidth);
  m_nGridHeight = kGridSpacingRange.Or(file.m_nGridHeight, defaults.m_nGridHeight);
  m_strName = file.m_strName.left(kMaxNameLength);
  m_nStartupPage = file.m_nStartupPage;
  // Needs the device and the rotation, both set above.
  ApplyScreenSize();
  m_nJpegQuality = file.m_nJpegQuality;
  m_nJpegMinLength = file.m_nJpegMinLength;
  m_jpegQualities = file.GetJpegQualities();
  SetPaths(ctx.m_strPath);
  return TRUE;
}

BOOL CProject::LoadPlugins(CProjLoadCtx& ctx) {
  CAppData* data = theApp.m_pAppData;
  // The plug-in loader returns a string id, with 0 for success; the id becomes the text that
  // LoadProject throws.
  const UINT msg = m_plugins.Load(m_pDev.get(), data ? data->m_sysPath.get() : nullptr, m_pPaths.get(), m_nPixelFormat);
  if (msg == 0) return TRUE;
  ctx.m_msg.SetI(msg);
  return FALSE;
}

// Drops unsaved changes without asking and, unlike Close, sends no closed event.
void CProject::ForceClose() { Reset(); }

// TRUE when the file is open afterwards, which includes the case that it already was; it is not
// read again then. If the user cancels the closing, the old project stays; if loading fails, no
// project is open.
BOOL CProject::OpenPath(const QString& path) {
  if (path.isEmpty()) return FALSE;
  // The same file through "..", "./" or a link is the open one.
  const QString canonical = QFileInfo(path).canonicalFilePath();
  // canonicalFilePath is empty for a file that doesn't exist. Without the empty test, two missing
  // files would count as the same one.
  if (IsOpen() && !canonical.isEmpty() && canonical == QFileInfo(m_strPath).canonicalFilePath()) return TRUE;
  if (IsOpen() && !Close()) return FALSE;
  if (!Load(path)) return FALSE;
  m_tools.CreateTools();
  theApp.AddToRecentFileList(path);
  return TRUE;
}

// Builds the whole document in memory and writes it in one step near the end. Throws on failure;
// SaveIfModified is the variant that reports instead.
void CProject::SaveProject() {
  CVelXmlDoc doc;
  CProjPersist persist;
  persist.m_nVerMajor = 3;
  persist.m_nVerMinor = 1;
  persist.m_nRotation = m_nRotation;
  persist.m_nStartupPage = m_nStartupPage;
  persist.m_crGrid = m_crGrid;
  persist.m_nGridWidth = m_nGridWidth;
  persist.m_nGridHeight = m_nGridHeight;
  persist.m_strName = m_strName;
  persist.m_nJpegQuality = m_nJpegQuality;
  persist.m_nJpegMinLength = m_nJpegMinLength;
  persist.m_strTarget = m_pDev ? m_pDev->GetID() : QString();
  persist.Save(doc);
  CVelXmlNode root = doc.Root();
  m_pageMgr.SaveXml(root);
  if (IProjRegLib* regs = GetRegLib()) regs->SaveXml(root, CProjPersist::TagGroupRegs());
  m_plugins.Fonts().Save();
  m_userImages.SaveXml(root, CProjPersist::TagGroupUserImages(), CProjPersist::TagItemOfUserImages());
  if (IProjSysRegLib* sysRegs = GetSysRegLib()) sysRegs->SaveSysRegs(GetRegLib(), m_pPaths.get());
  // A failed write leaves the old file as it was.
  if (FAILED(doc.Save(m_strPath))) CProjException::ThrowIV(kStrSaveProjectFailed, m_strPath);
  // Reached only after a successful write, so a failed save keeps the project marked as modified.
  m_bModified = FALSE;
}

// TRUE means there is nothing left to save. Commands that hand the project to another program rely
// on this and stop on FALSE.
BOOL CProject::SaveIfModified() {
  if (!m_bModified) return TRUE;
  try {
    SaveProject();
    return TRUE;
  } catch (const CException& e) {
    ReportError(e);
    return FALSE;
  }
}

// FALSE means the project is still open, because the user cancelled or the save failed. With no
// reporter to ask through, the answer counts as No and the changes are lost.
BOOL CProject::Close() {
  if (m_bModified) {
    CAppData* data = theApp.m_pAppData;
    const int answer = data && data->m_reporter ? data->m_reporter->ReportIV(MB_YESNOCANCEL | MB_ICONQUESTION,
                                                                             kStrQuerySaveProject, m_strName)
                                                : IDNO;
    if (answer == IDCANCEL) return FALSE;
    if (answer == IDYES && !SaveIfModified()) return FALSE;
  }
  // Sent before Reset, while listeners can still reach the project's data.
  BroadcastEvent(EVT_PROJECT_CLOSED, nullptr, 0);
  Reset();
  return TRUE;
}

BOOL CProject::QueryClose() { return IsOpen() ? Close() : TRUE; }

// Also runs on a partly loaded project and from the destructor, so no step may assume that
// something was loaded. Whatever may hold objects made by plug-ins is emptied before the plug-ins
// are unloaded.
void CProject::Reset() {
  m_clipboard.Clear();
  m_pageMgr.ClearAll();
  // Before the history, so that no image is released twice.
  m_userImages.RemoveAll();
  m_sudo.clear();
  m_plugins.Unload();
  m_pDev.Reset();
  m_bModified = FALSE;
  m_nStartupPage = -1;
  m_nPixelFormat = 0;
  m_nScreenWidth = 0;
  m_nScreenHeight = 0;
  m_strName.clear();
  m_strPath.clear();
  m_strOutputPath.clear();
}

void CProject::SetPaths(const QString& path) {
  m_pPaths.Reset();
  const QFileInfo file(path);
  if (SUCCEEDED(CreatePathObject(&m_pPaths))) m_pPaths->SetProject(file.absolutePath());
  m_strPath = path;
  // Joined here, so that a long file name is never cut; a folder the path
  // object refused leaves no output path.
  const bool rooted = m_pPaths && !m_pPaths->GetRoot().isEmpty();
  // Only the last suffix is replaced: demo.v2.vrkprj gives demo.v2.vrkbin in the output folder.
  m_strOutputPath =
      rooted ? QDir(m_pPaths->GetOutputPath(QString())).filePath(file.completeBaseName() + QStringLiteral(".vrkbin"))
             : QString();
}

// A name that is too long is refused here, whereas LoadHeader cuts it. An empty name is accepted.
BOOL CProject::SetName(const QString& name) {
  if (name.size() > kMaxNameLength) return FALSE;
  if (name == m_strName) return TRUE;
  m_strName = name;
  m_bModified = TRUE;
  BroadcastEvent(EVT_PROJECT_CHANGED, nullptr, EVT_CHANGED_NAME);
  return TRUE;
}

// The id is not checked against the page list; -1 stands for no chosen page.
BOOL CProject::SetStartupPage(int id) {
  if (id == m_nStartupPage) return TRUE;
  m_nStartupPage = id;
  m_bModified = TRUE;
  BroadcastEvent(EVT_PROJECT_CHANGED, nullptr, EVT_CHANGED_STARTUP_PAGE);
  return TRUE;
}

void CProject::SetRotation(int degrees) {
  if (!m_pDev) return;
  // Normalised before the comparison, so that 450 on an unrotated project counts as no change.
  degrees = NormalRotation(degrees);
  if (degrees == m_nRotation) return;
  m_nRotation = degrees;
  // Must precede the event, so that listeners read the new screen size.
  ApplyScreenSize();
  BroadcastEvent(EVT_PROJECT_CHANGED, nullptr, EVT_CHANGED_ROTATION);
  m_bModified = TRUE;
}

// Needs a device. A resolution of 800 by 480 becomes 480 wide and 800 high at 90 or 270 degrees,
// and stays as it is at 0 or 180.
void CProject::ApplyScreenSize() {
  const SIZE screen = m_pDev->GetResolution();
  const bool swap = m_nRotation == 90 || m_nRotation == 270;
  m_nScreenWidth = swap ? screen.cy : screen.cx;
  m_nScreenHeight = swap ? screen.cx : screen.cy;
}

void CProject::SetGridSpacing(int x, int y) {
  // Both values must be in range or neither is taken; the refusal is silent.
  if (!kGridSpacingRange.Holds(x) || !kGridSpacingRange.Holds(y) || (x == m_nGridWidth && y == m_nGridHeight)) return;
  m_nGridWidth = x;
  m_nGridHeight = y;
  m_bModified = TRUE;
}

BOOL CProject::SetJpegQuality(int quality) {
  if (quality != m_nJpegQuality) {
    m_nJpegQuality = quality;
    m_bModified = TRUE;
  }
  return TRUE;
}

BOOL CProject::SetJpegMinLength(int length) {
  if (length != m_nJpegMinLength) {
    m_nJpegMinLength = length;
    m_bModified = TRUE;
  }
  return TRUE;
}

CProjLocales* CProject::GetLocales() {
  // Filled on first use; a list that is still empty is refreshed again on the next call.
  if (m_locales.GetCount() == 0) m_locales.Refresh();
  return &m_locales;
}

BOOL CProject::OnGridSettings() {
  IShellServices* services = ShellServices();
  return services && services->RunGridDialog() == IDOK ? TRUE : FALSE;
}
