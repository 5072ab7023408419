// The initialisation-parameter service: the editing round trip and the record
// for callers that only read it.
#include <cstring>

#include "forge_strings.h"
#include "modelcore/core/reporter.h"
#include "modelext/initparams.h"
#include "modelext/services.h"

namespace ProjInit {

namespace {

constexpr UINT kMsgSaveFailed = 8110;
constexpr UINT kMsgLoadFailed = 8111;

// Shared by all service objects; null until a dialog has been set.
InitParamDialogFn g_dialog = nullptr;

class CIPImpl final : public CObjBaseImpl<IProjInitParamLib> {
 public:
  HRESULT EditInitParams(IProjPath* project, IProjReporter* reporter, QWidget* parent) override {
    if (!project || !reporter) return E_INVALIDARG;
    const CStringTableScope strings(&kForgeStrings);
    try {
      if (FAILED(LoadInitParams(project, &m_record))) {
        reporter->ReportI(MB_ICONERROR, kMsgLoadFailed);
        return E_FAIL;
      }
      if (!g_dialog) return E_NOTIMPL;
      // The dialog edits m_record directly. After a cancel nothing is saved, and the next call
      // loads the record afresh. The 1 is a success code, so callers must compare with S_OK.
      if (g_dialog(m_record, parent, reporter) != IDOK) return 1;
      if (FAILED(SaveInitParams(project, &m_record))) {
        reporter->ReportI(MB_ICONERROR, kMsgSaveFailed);
        return E_FAIL;
      }
      return S_OK;
    } catch (const CException& e) {
      reporter->ReportE(MB_ICONERROR, &e);
      return E_FAIL;
    }
  }

  HRESULT GetInitParams(IProjPath* project, IProjReporter* reporter, void* buffer, UINT size) override {
    if (!project || !reporter || !buffer || size < PROJ_INIT_PARAM_SIZE) return E_INVALIDARG;
    const CStringTableScope strings(&kForgeStrings);
    // Cleared before loading, so a failed load leaves zeros. In a buffer larger than the record
    // the bytes behind it stay zero as well: with 64 bytes, the last 20.
    std::memset(buffer, 0, size);
    try {
      if (FAILED(LoadInitParams(project, &m_record))) {
        reporter->ReportI(MB_ICONERROR, kMsgLoadFailed);
        return E_FAIL;
      }
      std::memcpy(buffer, &m_record, PROJ_INIT_PARAM_SIZE);
      return S_OK;
    } catch (const CException& e) {
      reporter->ReportE(MB_ICONERROR, &e);
      return E_FAIL;
    }
  }

 private:
  // Working copy of both methods. Each reloads it first, so no edit carries over from one call to
  // the next.
  PRJ_INIT_PARAM m_record{};
};

}  // namespace

// Handing back the previous dialog lets a caller put it back later.
InitParamDialogFn SetInitParamDialog(InitParamDialogFn dialog) {
  const InitParamDialogFn previous = g_dialog;
  g_dialog = dialog;
  return previous;
}

HRESULT CreateService(IProjInitParamLib** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CIPImpl>(out);
}

}  // namespace ProjInit
