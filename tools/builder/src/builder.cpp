#include "builder.h"

#include <QDir>
#include <QFileInfo>
#include <new>

#include "builderstrings.h"
#include "modelcore/core/projexception.h"
#include "platform/hresult_text.h"
#include "platform/modname.h"

namespace {

constexpr UINT kError = 16;

// The file's real path, so that a link cannot lead out of the folder; the clean
// absolute path of a file that does not exist.
QString RealPath(const QString& path) {
  const QFileInfo info(path);
  return info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
}

}  // namespace

HRESULT CProjBuilderExt::LoadExtension(const QString& module, const QString& installFolder) {
  if (GetInterface()) return S_OK;
  const QString root = QFileInfo(installFolder).canonicalFilePath();
  QString file = MapModuleFileName(module);
  if (QDir::isRelativePath(file)) file = QDir(installFolder).filePath(file);
  file = RealPath(file);
  if (root.isEmpty() || !file.startsWith(root + u'/')) return E_ACCESSDENIED;
  return Load<PFN_CreateBuilderExtObject>(file, kCreateBuilderExtObjectName);
}

// Channel first, then the extension (its interface before its library), then the block.
CBuilder::~CBuilder() {
  m_reporter.SetChannel(nullptr);
  m_extension.Unload();
  ProjRelease(m_params);
}

BOOL CBuilder::IsStopRequested() { return m_reporter.IsStopRequested() ? TRUE : FALSE; }

HRESULT CBuilder::GetParamReader(IProjParamReader** out) {
  if (!out) return E_INVALIDARG;
  if (m_params) m_params->AddRef();
  *out = m_params;
  return S_OK;
}

HRESULT CBuilder::GetReporter(IProjReporter** out) {
  if (!out) return E_INVALIDARG;
  m_reporter.AddRef();
  *out = &m_reporter;
  return S_OK;
}

// Before the channel is open nothing can be reported: failures end silently.
void CBuilder::Open(const QString& blockName) {
  if (FAILED(CreateParamReaderObject(blockName, &m_params))) CProjException::ThrowUser();
  m_params->SignalDone();  // the designer waits for this
  QString channelName;
  if (FAILED(m_params->GetString(QStringLiteral("Xchg"), &channelName))) CProjException::ThrowUser();
  IProjBuildMsg* channel = nullptr;
  if (FAILED(CreateBuildMsgObject(FALSE, channelName, 0, &channel))) CProjException::ThrowUser();
  m_reporter.SetChannel(channel);
}

void CBuilder::LoadExtension() {
  QString module;
  if (FAILED(m_params->GetString(QStringLiteral("Module"), &module))) {
    m_reporter.ReportI(kError, kMsgBadParams);
    CProjException::ThrowUser();
  }
  const HRESULT hr = m_extension.LoadExtension(module, m_installFolder);
  if (FAILED(hr)) {
    // The system's own reason (dlerror) follows the result's text when there is one.
    const QString& why = m_extension.GetLoadError();
    if (why.isEmpty()) {
      m_reporter.ReportIR(kError, kMsgLoadModule, hr);
    } else {
      m_reporter.ReportIV(kError, kMsgLoadModule, DescribeHResult(hr) + QLatin1Char('\n') + why);
    }
    CProjException::ThrowUser();
  }
}

int CBuilder::Run(const QString& blockName) {
  int exitCode = -1;
  try {
    Open(blockName);
    m_reporter.ReportI(0, kMsgBuilderBanner);
    LoadExtension();
    IProjBuilderExt* extension = m_extension.GetInterface();
    const HRESULT hr = extension ? extension->Build(this) : E_FAIL;
    exitCode = hr == S_OK ? 0 : -1;
  } catch (const CException& e) {
    m_reporter.ReportE(kError, &e);  // silent for the user exception
  } catch (const std::bad_alloc&) {
    const CMemoryException e;
    m_reporter.ReportE(kError, &e);
  } catch (...) {
    // Whatever an extension lets escape ends the build as failed, never the process.
    m_reporter.ReportR(kError, E_UNEXPECTED);
  }
  return exitCode;
}
