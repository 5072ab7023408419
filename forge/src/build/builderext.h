// The compiler extension behind "CreateBuilderExtObject" and the message
// conventions of every compile step: levels 0 (information), 16 (error, counted)
// and 48 (warning, counted) in forge's own string table, a stop test after every
// message, and the fatal operations that report and end the build with the user
// exception.
#pragma once

#include <QString>
#include <memory>
#include <span>
#include <utility>

#include "modelcore/interfaces/builderext.h"
#include "modelcore/core/reporter.h"
#include "platform/strformat.h"

class CMainPack;
class CFontPack;
class CImagePack;
class CImageRenderer;

namespace ProjBuild {

class CProjMgr;

inline constexpr UINT kLevelInfo = 0;
inline constexpr UINT kLevelError = 16;
inline constexpr UINT kLevelWarning = 48;

// The build running in this process, reached by every compile object. One
// process runs one build; nothing here is locked.
struct CBuildContext {
  IProjBuilderShell* shell = nullptr;
  IProjReporter* reporter = nullptr;
  CVelStrFormat* format = nullptr;
  CProjMgr* projMgr = nullptr;
  CMainPack* mainPack = nullptr;
  CFontPack* fontPack = nullptr;
  CImagePack* imagePack = nullptr;
  CImageRenderer* renderer = nullptr;
  int errors = 0;
  int warnings = 0;
};
extern CBuildContext g_build;

class CBuilderExt final : public CObjBaseImpl<IProjBuilderExt> {
 public:
  CBuilderExt();
  ~CBuilderExt() override;
  HRESULT Build(IProjBuilderShell* shell) override;

 private:
  CVelStrFormat m_format;
  std::unique_ptr<CMainPack> m_mainPack;
  std::unique_ptr<CFontPack> m_fontPack;
  std::unique_ptr<CImagePack> m_imagePack;
  std::unique_ptr<CProjMgr> m_projMgr;
  // Goes before the manager: its surfaces hold drawing objects of the graph
  // library that the manager unloads.
  std::unique_ptr<CImageRenderer> m_renderer;
};

// Counts by level, sends the string `id` formatted with `args`, then raises the
// user exception when the shell asks to stop.
void BuildReportA(UINT level, UINT id, std::span<const CFmtArg> args);
template <class... A>
void BuildReport(UINT level, UINT id, A&&... a) {
  const CFmtArgs args{CFmtArg(std::forward<A>(a))...};
  BuildReportA(level, id, args);
}

// The string `id` formatted with `args` in the build's formatter; sends nothing.
QString BuildFormatA(UINT id, std::span<const CFmtArg> args);
template <class... A>
QString BuildFormat(UINT id, A&&... a) {
  const CFmtArgs args{CFmtArg(std::forward<A>(a))...};
  return BuildFormatA(id, args);
}

// Each counts one error, sends its message at level 16, asks the stop test
// (whatever it answers, the build ends) and raises the user exception.
[[noreturn]] void BuildFailInternal();
[[noreturn]] void BuildFailOutOfMemory();
[[noreturn]] void BuildFailInvalidArg();
[[noreturn]] void BuildFailLastError();
[[noreturn]] void BuildFailId(UINT id);
[[noreturn]] void BuildFailIdResult(UINT id, HRESULT hr);
[[noreturn]] void BuildFailFormatA(UINT id, std::span<const CFmtArg> args);
template <class... A>
[[noreturn]] void BuildFailFormat(UINT id, A&&... a) {
  const CFmtArgs args{CFmtArg(std::forward<A>(a))...};
  BuildFailFormatA(id, args);
}

// `v` for a record field of type T, where an earlier check or the way the value
// is made already holds it to T's range: a value outside it is a compiler fault
// (message 2000), never written wrapped.
template <class T, class V>
T Narrow(V v) {
  if (!std::in_range<T>(v)) BuildFailInternal();
  return static_cast<T>(v);
}

}  // namespace ProjBuild
