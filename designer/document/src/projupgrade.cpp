/*
 * Opens a project file and, when its version is older than the current one, asks the user whether
 * to upgrade it in place. LoadProjectFile fills the shared context with the document, the parsed
 * project data and the device model; OpenProjectFile then compares versions and, if the user
 * agrees, backs up, stamps and reloads. A failing step leaves its message in ctx.m_msg and returns
 * FALSE. BackupProjectFolder needs ctx.m_pDev, so a successful load has to come first.
 */
#include "document/projupgrade.h"

#include <QApplication>

#include "document/dlgqueryupdateproject.h"
#include "document/projloadctx.h"
#include "modelcore/core/projplugins.h"
#include "modelcore/interfaces/modelext.h"
#include "modelcore/project/projpath.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"

// The major number fills the high 16 bits, so keys compare in version order: 3.1 gives 0x00030001,
// which is above 2.15 with 0x0002000F. Numbers over 65535 are cut to their low 16 bits.
UINT ProjectVersionKey(const CProjPersist& persist) {
  return ((persist.m_nVerMajor & 0xFFFFu) << 16) | (persist.m_nVerMinor & 0xFFFFu);
}

BOOL LoadProjectFile(CProjLoadCtx& ctx) {
  // An upgrade loads twice through one context, so the results of the earlier pass are dropped
  // first. Clearing the message here also leaves it empty when the user cancels the upgrade.
  ctx.m_persist = CProjPersist();
  ctx.m_doc = CVelXmlDoc();
  ctx.m_pDev.Reset();
  ctx.m_msg.SetS(QString());

  if (FAILED(ctx.m_doc.Load(ctx.m_strPath))) {
    ctx.m_msg.FormatIV(kStrLoadProjectFailed, ctx.m_strPath);
    return FALSE;
  }
  switch (ctx.m_persist.Load(ctx.m_doc)) {
    case CProjPersist::eOK: break;
    case CProjPersist::eCreateSettings: ctx.m_msg.SetR(E_OUTOFMEMORY); return FALSE;
    default: ctx.m_msg.SetI(kStrNotProjectFile); return FALSE;
  }
  CAppData* data = theApp.m_pAppData;
  if (!data || !data->m_devLib || FAILED(data->m_devLib->FindByID(ctx.m_persist.m_strTarget, &ctx.m_pDev))) {
    ctx.m_msg.FormatIV(kStrModelNotInstalled, ctx.m_persist.m_strTarget);
    return FALSE;
  }
  return TRUE;
}

BOOL OpenProjectFile(CProjLoadCtx& ctx) {
  if (!LoadProjectFile(ctx)) return FALSE;
  const UINT key = ProjectVersionKey(ctx.m_persist);
  if (key == kProjCurrentVersionKey) return TRUE;
  if (key > kProjCurrentVersionKey) {
    ctx.m_msg.FormatIV(kStrNewerVersion, ctx.m_persist.m_nVerMajor, ctx.m_persist.m_nVerMinor);
    return FALSE;
  }
  switch (QueryUpgradeProject()) {
    case CDlgQueryUpdateProject::kBackupAndUpgrade:
      if (!BackupProjectFolder(ctx)) return FALSE;
      [[fallthrough]];
    // Loading again reads the saved file back, so the context ends up with the stamped version and
    // not the values parsed before it.
    case CDlgQueryUpdateProject::kUpgradeOnly: return StampProjectVersion(ctx) && LoadProjectFile(ctx);
    default: return FALSE;  // cancelled: no message
  }
}

int QueryUpgradeProject() {
  CDlgQueryUpdateProject dlg(QApplication::activeWindow());
  return dlg.exec();
}

BOOL BackupProjectFolder(CProjLoadCtx& ctx) {
  CVelObjPtr<IProjPath> folder;
  HRESULT hr = CreatePathObject(&folder);
  if (SUCCEEDED(hr)) hr = folder->SetProject(ctx.m_strPath);
  if (FAILED(hr)) {
    ctx.m_msg.SetR(hr);
    return FALSE;
  }
  CAppData* data = theApp.m_pAppData;
  // The service dies before the holder frees its library.
  CProjModelExtLib holder;
  if (!data || !data->m_sysPath || !ctx.m_pDev ||
      FAILED(holder.Load<PFN_CreateModelExtLibObject>(data->m_sysPath->Combine(ctx.m_pDev->GetModelExt()),
                                                      "CreateModelExtLibObject"))) {
    ctx.m_msg.SetI(kProjMsgLoadModelExt);
    return FALSE;
  }
  // The cast below relies on the query naming IID_IProjBackupLib. Success with a null service
  // counts as a missing service.
  CVelObjPtr<IObjBase> service;
  if (FAILED(holder->QueryLib(&IID_IProjBackupLib, &service)) || !service) {
    ctx.m_msg.SetI(kStrNoSuchService);
    return FALSE;
  }
  // 0 copied and 1 (the user cancelled the destination) both let the upgrade go on.
  if (static_cast<IProjBackupLib*>(service.get())->BackupProject(folder.get(), nullptr, 0) < 0) {
    ctx.m_msg.SetI(kStrBackupFailed);
    return FALSE;
  }
  return TRUE;
}

BOOL StampProjectVersion(CProjLoadCtx& ctx) {
  CVelXmlNode& root = ctx.m_persist.GetRoot();
  root.SetAttribute(CProjPersist::TagVerMajor(), CVelXmlValue::FromUInt(3));
  root.SetAttribute(CProjPersist::TagVerMinor(), CVelXmlValue::FromUInt(1));
  if (FAILED(ctx.m_doc.Save(ctx.m_strPath))) {
    ctx.m_msg.SetI(kStrUpdateProjectFailed);
    return FALSE;
  }
  return TRUE;
}
