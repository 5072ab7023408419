// The build-message channel: a named shared-memory ring of UTF-16 messages with a
// cancel flag, written by builder and read by the designer.
#pragma once

#include <QString>

#include "modelcore/core/objbase.h"

struct IProjBuildMsg : IObjBase {
  virtual BOOL IsCancelled() = 0;
  // The flag never returns to 0.
  virtual void Cancel() = 0;
  // Takes at most size - 1 characters of the waiting text, stopping after the
  // first NUL, and returns their number (the NUL counts). `buffer` receives the
  // characters without that NUL. 0 when nothing waits or the lock stayed taken
  // for 10 s.
  virtual UINT Read(QString* buffer, UINT size) = 0;
  // Appends count characters of text (kWriteWithNul: the whole text and its NUL),
  // waiting up to 10 s in all for the reader to make room; returns the number
  // written. Characters beyond the text and its NUL are never read.
  virtual UINT Write(const QString& text, UINT count) = 0;
  // Bytes of text waiting.
  virtual UINT GetPendingSize() = 0;

  static constexpr UINT kWriteWithNul = 0xFFFFFFFF;
};

// A fresh channel name as the designer gives it: "BUILD_TASK_<pid>_<thread>_<tick>",
// the fields in upper-case hexadecimal.
QString NewBuildChannelName();

// create TRUE makes a new channel with a text area of `capacity` bytes (E_FAIL when
// the name is taken); FALSE opens an existing one and ignores `capacity`. The
// creator removes the names of the channel and its lock once an opener holds both
// (at its next Read, Write or GetPendingSize), so a channel is opened by one other side only.
extern "C" HRESULT CreateBuildMsgObject(BOOL create, const QString& name, UINT capacity, IProjBuildMsg** out);
