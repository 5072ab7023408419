// The simulator's log: every part writes its lines here, and the log manager
// hands them to the log window once one is attached (until then nothing is
// logged). UI thread only.
#pragma once

#include <QString>

#include "platform/strformat.h"
#include "platform/wintypes.h"

// The kind of a line; the window draws a tag for it. 4 to 7 carry bytes.
enum LogKind : int {
  LOG_NOTE = 0,
  LOG_INFO = 1,
  LOG_WARNING = 2,
  LOG_ERROR = 3,
  LOG_TX = 4,            // bytes queued for sending (or that would be, port closed)
  LOG_RX = 5,            // a received frame that was carried out
  LOG_RX_DISCARDED = 6,  // received bytes the framer dropped
  LOG_RX_REFUSED = 7,    // a received frame that was refused
};

// Where the lines go: the log window.
class ILogWindow {
 public:
  virtual ~ILogWindow() = default;
  // One line of hexadecimal bytes.
  virtual void AppendBytes(int kind, const BYTE* bytes, int count) = 0;
  virtual void AppendText(int kind, const QString& text) = 0;
};

class CLogMgr {
 public:
  static constexpr int kMaxText = 1024;

  void SetWindow(ILogWindow* window) { m_window = window; }
  ILogWindow* GetWindow() const { return m_window; }

  // Nothing for null bytes, a count of 0 or less, or no window.
  void LogBytes(int kind, const BYTE* bytes, int count);
  // Nothing for an empty text or no window.
  void LogText(int kind, const QString& text);
  // The formatted text, cut to kMaxText characters.
  template <class... A>
  void LogFormat(int kind, const QString& format, A&&... args) {
    if (m_window) LogText(kind, FormatV(format, std::forward<A>(args)...).left(kMaxText));
  }

 private:
  ILogWindow* m_window = nullptr;
};
