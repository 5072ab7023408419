// The message sink of the system. Every call takes a message-box style (bits 0x70
// give the severity) and returns the button chosen.
#pragma once

#include <span>

#include "modelcore/core/objbase.h"
#include "platform/strformat.h"

struct IProjReporter : IObjBase {
  // A null pointer or a user exception shows nothing and returns 0.
  virtual int ReportE(UINT style, const CException* e) = 0;
  virtual int ReportR(UINT style, HRESULT hr) = 0;
  virtual int ReportI(UINT style, UINT id) = 0;
  virtual int ReportS(UINT style, const QString& text) = 0;
  virtual int ReportIR(UINT style, UINT id, HRESULT hr) = 0;
  virtual int ReportSR(UINT style, const QString& text, HRESULT hr) = 0;
  virtual int ReportIA(UINT style, UINT id, std::span<const CFmtArg> args) = 0;
  virtual int ReportSA(UINT style, const QString& format, std::span<const CFmtArg> args) = 0;

  template <class... A>
  int ReportIV(UINT style, UINT id, A&&... a) {
    const CFmtArgs args{CFmtArg(std::forward<A>(a))...};
    return ReportIA(style, id, args);
  }
  template <class... A>
  int ReportSV(UINT style, const QString& format, A&&... a) {
    const CFmtArgs args{CFmtArg(std::forward<A>(a))...};
    return ReportSA(style, format, args);
  }
};

// Builds each message with a fresh formatter and hands it to Show; a reporter
// only says where the text goes. Counting is left to the class that derives.
class CProjTextReporter : public IProjReporter {
 public:
  int ReportE(UINT style, const CException* e) override;
  int ReportR(UINT style, HRESULT hr) override;
  int ReportI(UINT style, UINT id) override;
  int ReportS(UINT style, const QString& text) override;
  int ReportIR(UINT style, UINT id, HRESULT hr) override;
  int ReportSR(UINT style, const QString& text, HRESULT hr) override;
  int ReportIA(UINT style, UINT id, std::span<const CFmtArg> args) override;
  int ReportSA(UINT style, const QString& format, std::span<const CFmtArg> args) override;

 protected:
  virtual int Show(UINT style, const QString& text) = 0;
};

extern "C" HRESULT CreateMsgBoxObject(IProjReporter** out);
