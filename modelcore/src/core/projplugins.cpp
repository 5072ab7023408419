/*
 * Loads and unloads the plug-in libraries that a device model names. CProjPluginSet::Load opens
 * them one after another and returns the message id of the first step that fails, or 0. Only after
 * the last step does it publish the image and text-effect libraries through the static pointers of
 * CPersistBase, and Unload withdraws them again. The managers add what their own library needs
 * around this, such as id ranges and the file index.
 */
#include "modelcore/core/projplugins.h"

#include "modelcore/project/devlib.h"
#include "modelcore/project/persistbase.h"
#include "modelcore/project/projpath.h"

HRESULT CFontMgr::LoadPlugin(const QString& file, const QString& folder, int first, int last) {
  return CProjObjDll::Load<PFN_CreateFontLibObject>(file, "CreateFontLibObject", folder, first, last);
}

HRESULT CFontMgr::Load() {
  IProjFontLib* lib = GetInterface();
  return lib ? lib->Load() : E_FAIL;
}

HRESULT CFontMgr::Save() {
  IProjFontLib* lib = GetInterface();
  return lib ? lib->Save() : E_FAIL;
}

// A repeated call keeps the library already held, whatever file it names; Unload has to come first
// to change it.
HRESULT CImageMgr::LoadPlugin(const QString& file) {
  // A library already held has its ranges: declaring them again would add them twice.
  if (GetInterface()) return S_OK;
  const HRESULT hr = CProjObjDll::Load<PFN_CreateImageLibObject>(file, kCreateImageLibObjectName);
  if (FAILED(hr)) return hr;
  IProjImageLib* lib = GetInterface();
  lib->AddIdRange(kProjUserImageFirstId, kProjUserImageLastId);
  lib->AddIdRange(kProjFileImageFirstId, kProjFileImageLastId);
  return S_OK;
}

void CImageMgr::Unload() {
  // The index is saved while the library is still held, as the interface is needed for the call.
  if (IProjImageLib* lib = GetInterface()) lib->SaveFileIndex();
  CProjObjDll::Unload();
}

HRESULT CRegMgr::LoadPlugin(const QString& file) {
  return CProjObjDll::Load<PFN_CreateRegLibObject>(file, "CreateRegLibObject");
}

// A failing step returns at once and undoes nothing: if the image library fails, the extension,
// graphics, colour and font libraries stay loaded and CPersistBase keeps its previous pointers. A
// null argument gives the same id as a failed model extension.
UINT CProjPluginSet::Load(IProjDev* model, IProjSysPath* install, IProjPath* project, int pixelFormat) {
  if (!model || !install || !project) return kProjMsgLoadModelExt;
  // The model names files relative to the install folder.
  auto file = [install](const QString& name) { return install->Combine(name); };

  if (FAILED(m_modelExt.Load<PFN_CreateModelExtLibObject>(file(model->GetModelExt()), "CreateModelExtLibObject")))
    return kProjMsgLoadModelExt;
  if (FAILED(m_graph.Load<PFN_CreateGraphLibObject>(file(model->GetGraphicsLib()), "CreateGraphLibObject")))
    return kProjMsgLoadGraph;
  if (FAILED(m_color.Load<PFN_CreateColorLibObject>(file(model->GetColorLib()), "CreateColorLibObject", pixelFormat)))
    return kProjMsgLoadColor;
  if (FAILED(m_fonts.LoadPlugin(file(model->GetFontLib()), project->GetFontsPath(QString())))) return kProjMsgLoadFont;
  if (FAILED(m_images.LoadPlugin(file(model->GetImageLib())))) return kProjMsgLoadImage;
  if (FAILED(m_images->OpenFolder(project->GetImagesPath(QString())))) return kProjMsgOpenImageFolder;
  if (FAILED(m_textEffects.Load<PFN_CreateTextEffectLibObject>(file(model->GetTextEffectLib()),
                                                               "CreateTextEffectLibObject", 0)))
    return kProjMsgLoadTextEffect;
  if (FAILED(m_regs.LoadPlugin(file(model->GetRegisterLib())))) return kProjMsgLoadRegister;

  // An extension without system registers leaves the service null; the project
  // then works without them.
  ProjRelease(m_sysRegs);
  IObjBase* service = nullptr;
  // The query hands back a plain IObjBase pointer; the cast relies on the interface id asked for.
  // A failure here does not fail the load.
  if (SUCCEEDED(m_modelExt->QueryLib(&IID_IProjSysRegLib, &service)))
    m_sysRegs = static_cast<IProjSysRegLib*>(service);
  else
    ProjRelease(service);

  CPersistBase::m_pImageLib = m_images.GetInterface();
  CPersistBase::m_pTextEffectLib = m_textEffects.GetInterface();
  return 0;
}

void CProjPluginSet::Unload() {
  // The persistence classes forget only what this set published.
  const bool ownImages = m_images.GetInterface() && CPersistBase::m_pImageLib == m_images.GetInterface();
  // Both flags are worked out before any unloading, because they compare with the interfaces that
  // the calls below give up. Another set's published pointers thus stay in place.
  const bool ownTextEffects =
      m_textEffects.GetInterface() && CPersistBase::m_pTextEffectLib == m_textEffects.GetInterface();
  m_regs.Unload();
  m_images.Unload();
  m_fonts.Unload();
  m_graph.Unload();
  m_color.Unload();
  m_textEffects.Unload();
  // The service was obtained from the extension library, so its reference is dropped before that
  // library is unloaded.
  ProjRelease(m_sysRegs);
  m_modelExt.Unload();
  if (ownImages) CPersistBase::m_pImageLib = nullptr;
  if (ownTextEffects) CPersistBase::m_pTextEffectLib = nullptr;
}
