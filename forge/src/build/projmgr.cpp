#include "build/projmgr.h"

#include <QFile>
#include <QFileInfo>

#include "build/builderext.h"

namespace ProjBuild {

namespace {

constexpr UINT kMsgCompiling = 1002;    // "正在编译工程“%s”。\n"
constexpr UINT kMsgDevLib = 2002;       // "加载设备管理模块失败。%s"
constexpr UINT kMsgDevModels = 2003;    // "加载设备配置信息失败。%s"
constexpr UINT kMsgLoadProject = 2007;  // "加载工程失败。%s"
constexpr UINT kMsgInstallPath = 2021;  // "加载路径管理组件失败。%s"

}  // namespace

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
  m_outputFile = m_path->GetOutputPath(file.completeBaseName() + QStringLiteral(".vrkbin"));
}

void CProjMgr::Build() {
  BuildReport(kLevelInfo, kMsgCompiling, m_projectFile);
  Load();
}

void CProjMgr::Load() {
  QFile file(m_projectFile);
  if (!QFileInfo(m_projectFile).isFile() || !file.open(QIODevice::ReadOnly))
    BuildFailFormat(kMsgLoadProject, m_projectFile);
}

}  // namespace ProjBuild
