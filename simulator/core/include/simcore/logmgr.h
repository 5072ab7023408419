// The simulator's log: every part writes its lines here, and the log manager
// hands them to the log window once one is attached (until then nothing is
// logged). UI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/strformat.h"
#include "platform/strtable.h"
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

  // With an `owner`, the window lives as long as that object: once the owner is
  // destroyed (a window closed during shut-down) lines are dropped instead of
  // reaching it.
  void SetWindow(ILogWindow* window, QObject* owner = nullptr) {
    m_window = window;
    m_owner = owner;
    m_guarded = owner != nullptr;
  }
  // Null when none is attached or its owner is gone.
  ILogWindow* GetWindow() const { return m_guarded && !m_owner ? nullptr : m_window; }

  // Nothing for null bytes, a count of 0 or less, or no window.
  void LogBytes(int kind, const BYTE* bytes, int count);
  // Nothing for an empty text or no window.
  void LogText(int kind, const QString& text);
  // The formatted text, cut to kMaxText characters.
  template <class... A>
  void LogFormat(int kind, const QString& format, A&&... args) {
    if (GetWindow()) LogText(kind, FormatV(format, std::forward<A>(args)...).left(kMaxText));
  }
  // The text of string `id` (at most kMaxText characters) formatted with the
  // arguments, cut to kMaxText characters.
  template <class... A>
  void LogTextId(int kind, UINT id, A&&... args) {
    if (GetWindow()) LogFormat(kind, LoadStr(id).left(kMaxText), std::forward<A>(args)...);
  }

 private:
  ILogWindow* m_window = nullptr;
  QPointer<QObject> m_owner;
  bool m_guarded = false;
};
