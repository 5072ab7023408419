/*
 * Turns exceptions, HRESULTs, resource ids and texts with arguments into one string and passes it
 * to the virtual Show, whose result the caller gets back. Where formatting is needed it happens in
 * a local CVelStrFormat, so nothing is kept from one report to the next. The reporter defined here
 * shows a message box and is reached through the factory function at the end.
 */
#include "modelcore/core/reporter.h"

#include "platform/msgbox.h"

int CProjTextReporter::ReportE(UINT style, const CException* e) {
  // A CUserException reports nothing: by MFC convention it ends an operation whose cause the user
  // already knows.
  if (!e || dynamic_cast<const CUserException*>(e)) return 0;
  CVelStrFormat f;
  return Show(style, f.SetE(*e));
}

int CProjTextReporter::ReportR(UINT style, HRESULT hr) {
  CVelStrFormat f;
  return Show(style, f.SetR(hr));
}

int CProjTextReporter::ReportI(UINT style, UINT id) {
  CVelStrFormat f;
  return Show(style, f.SetI(id));
}

int CProjTextReporter::ReportS(UINT style, const QString& text) { return Show(style, text); }

int CProjTextReporter::ReportIR(UINT style, UINT id, HRESULT hr) {
  CVelStrFormat f;
  return Show(style, f.FormatIR(id, hr));
}

int CProjTextReporter::ReportSR(UINT style, const QString& text, HRESULT hr) {
  CVelStrFormat f;
  return Show(style, f.FormatSR(text, hr));
}

int CProjTextReporter::ReportIA(UINT style, UINT id, std::span<const CFmtArg> args) {
  CVelStrFormat f;
  return Show(style, f.FormatIA(id, args));
}

int CProjTextReporter::ReportSA(UINT style, const QString& format, std::span<const CFmtArg> args) {
  CVelStrFormat f;
  return Show(style, f.FormatSA(format, args));
}

namespace {

// The reporter of the windowed programs: one message box per report.
class CProjMsgBoxImpl final : public CObjBaseImpl<CProjTextReporter> {
 protected:
  int Show(UINT style, const QString& text) override { return ShowMessageBox(text, style); }
};

}  // namespace

extern "C" HRESULT CreateMsgBoxObject(IProjReporter** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CProjMsgBoxImpl>(out);
}
