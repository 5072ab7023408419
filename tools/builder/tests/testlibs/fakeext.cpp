// A stand-in compiler extension for builder's tests. The block's "Project" text
// (its last path component, so that a launcher's absolute path works too) names
// what its build does:
//   levels   one message of each style and kind of report, then success
//   fail     an error message, then E_FAIL          sfalse  S_FALSE
//   throw    a framework exception with a text      silent  the user exception
//   stdthrow an exception from outside the framework
//   cancel   "waiting", then waits for the stop test, then one more message and
//            the user exception, as the compiler does
#include <unistd.h>

#include <QFileInfo>

#include "modelcore/interfaces/builderext.h"
#include "modelcore/ipc/paramblock.h"
#include "modelcore/core/projexception.h"
#include "modelcore/core/reporter.h"
#include "platform/strtable.h"

#include <stdexcept>

namespace {

constexpr StringTableEntry kEntries[] = {
    {7001, "fake table"},
    {7002, "(IID=%d) fake %s"},
    {7003, "fake result: %s"},
};
constexpr CStringTable kStrings{kEntries};

// About 30 s of 10 ms naps: the test cancels long before.
constexpr int kMaxNaps = 3000;

class CFakeExt final : public CObjBaseImpl<IProjBuilderExt> {
 public:
  HRESULT Build(IProjBuilderShell* shell) override {
    if (!shell) return E_INVALIDARG;
    const CStringTableScope strings(&kStrings);
    CVelObjPtr<IProjParamReader> params;
    CVelObjPtr<IProjReporter> reporter;
    if (shell->GetParamReader(nullptr) != E_INVALIDARG || shell->GetReporter(nullptr) != E_INVALIDARG) return E_FAIL;
    if (FAILED(shell->GetParamReader(&params)) || FAILED(shell->GetReporter(&reporter))) return E_FAIL;
    for (int i = 0; i < 3; ++i) shell->Release();  // the shell lives on builder's stack
    QString what;
    params->GetString(QStringLiteral("Project"), &what);
    what = QFileInfo(what).fileName();

    if (what == QLatin1String("levels")) {
      for (UINT style : {0u, 16u, 48u, 0x20u, 0x40u, 0x31u, 0x50u})
        reporter->ReportSV(style, QStringLiteral("style %u"), style);
      reporter->ReportI(0, 7001);
      reporter->ReportIV(16, 7002, 12, QStringLiteral("text"));
      reporter->ReportIR(48, 7003, E_ACCESSDENIED);
      reporter->ReportR(64, E_OUTOFMEMORY);
      const CInvalidArgException invalid;
      reporter->ReportE(16, &invalid);
      const CUserException user;
      reporter->ReportE(16, &user);              // nothing
      reporter->ReportSR(0, QString(), E_FAIL);  // nothing
      reporter->ReportSR(0, QStringLiteral("sr "), E_FAIL);
      return S_OK;
    }
    if (what == QLatin1String("fail")) {
      reporter->ReportS(16, QStringLiteral("bad"));
      return E_FAIL;
    }
    if (what == QLatin1String("sfalse")) return S_FALSE;
    if (what == QLatin1String("throw")) CProjException::ThrowS(QStringLiteral("boom"));
    if (what == QLatin1String("silent")) CProjException::ThrowUser();
    if (what == QLatin1String("stdthrow")) throw std::runtime_error("outside");
    if (what == QLatin1String("cancel")) {
      reporter->ReportS(0, QStringLiteral("waiting"));
      for (int i = 0; i < kMaxNaps && !shell->IsStopRequested(); ++i) usleep(10000);
      reporter->ReportS(0, QStringLiteral("after the stop"));
      if (shell->IsStopRequested()) CProjException::ThrowUser();
      return E_FAIL;
    }
    return E_UNEXPECTED;
  }
};

}  // namespace

extern "C" HRESULT CreateBuilderExtObject(IProjBuilderExt** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CFakeExt>(out);
}
