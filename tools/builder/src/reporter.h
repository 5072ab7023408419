// builder's reporter: every message goes into the designer's build-message
// channel, prefixed by its severity, until the channel fails or the user cancels.
#pragma once

#include "modelcore/ipc/buildmsg.h"
#include "modelcore/core/reporter.h"

class CReporter final : public CObjStaticImpl<CProjTextReporter> {
 public:
  CReporter() = default;
  CReporter(const CReporter&) = delete;
  CReporter& operator=(const CReporter&) = delete;
  ~CReporter();

  // Takes over the reference `channel` carries; nothing is written before.
  void SetChannel(IProjBuildMsg* channel);
  // True once a write came up short (sticky), or once the channel's cancel flag is set.
  bool IsStopRequested();

  // Nothing for a null format.
  int ReportSR(UINT style, const QString& format, HRESULT hr) override;
  int ReportSA(UINT style, const QString& format, std::span<const CFmtArg> args) override;

  // The prefix for a style's severity bits 0x70: "[x]", "[?]", "[!]", "[i]", or none.
  static QString Prefix(UINT style);

 protected:
  // Writes prefix + text and its NUL; always 0.
  int Show(UINT style, const QString& text) override;

 private:
  IProjBuildMsg* m_channel = nullptr;
  bool m_stopped = false;
};
