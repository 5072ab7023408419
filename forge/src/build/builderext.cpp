/*
 * Runs one build for a shell and carries every message of it. Build publishes the shell, the
 * reporter and this object's packers in g_build, then hands the project to the manager. Compile
 * steps reach the reporter through BuildReport, which may end the build at a stop request, or
 * through a BuildFail function, which always ends it. Both leave by exception, and Build turns
 * that into a closing message and a result code.
 */
#include "build/builderext.h"

#include <new>

#include "build/fontpack.h"
#include "build/imagepack.h"
#include "build/mainpack.h"
#include "build/projmgr.h"
#include "forge_strings.h"
#include "modelcore/ipc/paramblock.h"
#include "modelcore/core/projexception.h"
#include "platform/strtable.h"
#include "platform/winerror.h"
#include "render/imagerenderer.h"

namespace ProjBuild {

// Shell and reporter are set only while Build runs; the other pointers stay until the builder that
// set them is destroyed.
CBuildContext g_build;

namespace {

constexpr UINT kMsgBanner = 1000;     // "Panelwright -2D系列 编译器扩展。"
constexpr UINT kMsgSucceeded = 1004;  // "\n***编译成功***。\n\n"
constexpr UINT kMsgFailed = 1005;     // "\n!!!编译失败!!!。\n\n"
constexpr UINT kMsgInternal = 2000;   // "编译器内部错误。"
constexpr UINT kMsgBadParams = 2001;  // "命令行参数无效。"
constexpr const char* kVersion = "20191216";

void Count(UINT level) {
  if (level == kLevelError)
    ++g_build.errors;
  else if (level == kLevelWarning)
    ++g_build.warnings;
}

// Without a shell, as outside Build, the answer is no.
bool StopRequested() { return g_build.shell && g_build.shell->IsStopRequested(); }

void CheckStop() {
  if (StopRequested()) CProjException::ThrowUser();
}

// The end of every fatal operation: the message was sent, the build ends.
template <class Send>
[[noreturn]] void Fail(Send send) {
  // Counted even when no reporter is set; the exception below ends the build either way.
  ++g_build.errors;
  if (g_build.reporter) send(g_build.reporter);
  StopRequested();
  CProjException::ThrowUser();
}

}  // namespace

// The message goes out before the stop test, so a stop request never swallows it. A call at level
// 48 adds one warning, one at level 0 adds nothing.
void BuildReportA(UINT level, UINT id, std::span<const CFmtArg> args) {
  Count(level);
  if (g_build.reporter) g_build.reporter->ReportIA(level, id, args);
  CheckStop();
}

QString BuildFormatA(UINT id, std::span<const CFmtArg> args) {
  if (g_build.format) return g_build.format->FormatIA(id, args);
  // Outside a build no shared formatter is set, so a local one does the work.
  CVelStrFormat format;
  return format.FormatIA(id, args);
}

void BuildFailInternal() {
  Fail([](IProjReporter* r) { r->ReportI(kLevelError, kMsgInternal); });
}
void BuildFailOutOfMemory() {
  Fail([](IProjReporter* r) { r->ReportR(kLevelError, E_OUTOFMEMORY); });
}
void BuildFailInvalidArg() {
  Fail([](IProjReporter* r) { r->ReportR(kLevelError, E_INVALIDARG); });
}
// A last error of 0 still reports a failure, never "success".
void BuildFailLastError() {
  // Read before anything is reported, since the calls in between could change the thread's last
  // error.
  const HRESULT hr = HResultFromFailure(static_cast<LONG>(GetLastError()));
  Fail([hr](IProjReporter* r) { r->ReportR(kLevelError, hr); });
}
void BuildFailId(UINT id) {
  Fail([id](IProjReporter* r) { r->ReportI(kLevelError, id); });
}
void BuildFailIdResult(UINT id, HRESULT hr) {
  Fail([id, hr](IProjReporter* r) { r->ReportIR(kLevelError, id, hr); });
}
void BuildFailFormatA(UINT id, std::span<const CFmtArg> args) {
  // The span still points into the caller's array, which is alive because Fail sends before it
  // throws.
  Fail([id, args](IProjReporter* r) { r->ReportIA(kLevelError, id, args); });
}

CBuilderExt::CBuilderExt()
    : m_mainPack(std::make_unique<CMainPack>()),
      m_fontPack(std::make_unique<CFontPack>()),
      m_imagePack(std::make_unique<CImagePack>()),
      m_projMgr(std::make_unique<CProjMgr>()),
      m_renderer(std::make_unique<CImageRenderer>()) {}

// The context must not point into an object that is gone.
CBuilderExt::~CBuilderExt() {
  // Each pointer is cleared only if it is this object's own: another builder may have filled the
  // context since, and its pointers must survive.
  if (g_build.format == &m_format) g_build.format = nullptr;
  if (g_build.projMgr == m_projMgr.get()) g_build.projMgr = nullptr;
  if (g_build.mainPack == m_mainPack.get()) g_build.mainPack = nullptr;
  if (g_build.fontPack == m_fontPack.get()) g_build.fontPack = nullptr;
  if (g_build.imagePack == m_imagePack.get()) g_build.imagePack = nullptr;
  if (g_build.renderer == m_renderer.get()) g_build.renderer = nullptr;
}

HRESULT CBuilderExt::Build(IProjBuilderShell* shell) {
  if (!shell) return E_INVALIDARG;
  const CStringTableScope strings(&kForgeStrings);
  CVelObjPtr<IProjParamReader> params;
  CVelObjPtr<IProjReporter> reporter;
  // A failure here is not tested yet; it is reported as message 2001 below, once there is a
  // reporter to carry it.
  shell->GetParamReader(&params);
  if (FAILED(shell->GetReporter(&reporter)) || !reporter) return E_FAIL;  // nowhere to say anything
  // Shell and reporter are only borrowed for the call: forget them on the way out.
  struct CForget {
    ~CForget() {
      g_build.shell = nullptr;
      g_build.reporter = nullptr;
    }
  } const forget;
  g_build.shell = shell;
  // The context holds a bare pointer. `forget` is declared after `reporter`, so it is destroyed
  // first and clears this pointer while the reporter is still held.
  g_build.reporter = reporter.get();
  g_build.format = &m_format;
  g_build.projMgr = m_projMgr.get();
  g_build.mainPack = m_mainPack.get();
  g_build.fontPack = m_fontPack.get();
  g_build.imagePack = m_imagePack.get();
  g_build.renderer = m_renderer.get();
  // Reset on each call, so a second build on the same object does not inherit the counts of the
  // first.
  g_build.errors = 0;
  g_build.warnings = 0;

  HRESULT result = E_FAIL;
  try {
    BuildReport(kLevelInfo, kMsgBanner);
    reporter->ReportSV(kLevelInfo, QStringLiteral("\nVRK Version: %s\n\n"), kVersion);
    // The version line went straight to the reporter, without the stop test that BuildReport
    // makes.
    CheckStop();
    m_projMgr->Init();
    QString project;
    if (!params || FAILED(params->GetString(QStringLiteral("Project"), &project))) BuildFailId(kMsgBadParams);
    m_projMgr->SetProject(project);
    m_projMgr->Build();
    // Reached only when nothing was thrown; the error count itself is not consulted here.
    result = S_OK;
  } catch (const CException& e) {
    ++g_build.errors;
    reporter->ReportE(kLevelError, &e);  // silent for the user exception
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so this handler has to stand before the general
    // one.
    ++g_build.errors;
    const CMemoryException e;
    reporter->ReportE(kLevelError, &e);
  } catch (const std::exception&) {
    ++g_build.errors;
    reporter->ReportI(kLevelError, kMsgInternal);
  }
  reporter->ReportI(kLevelInfo, result == S_OK ? kMsgSucceeded : kMsgFailed);
  // This throw is outside the try block: after a stop request the caller gets the user exception
  // instead of a result, and `forget` still clears the context.
  if (shell->IsStopRequested()) CProjException::ThrowUser();
  return result;
}

}  // namespace ProjBuild

extern "C" HRESULT CreateBuilderExtObject(IProjBuilderExt** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<ProjBuild::CBuilderExt>(out);
}
