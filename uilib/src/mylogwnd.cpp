/*
 * Lets other threads write to the log: OnOwnThread runs the work at once on the window's thread
 * and otherwise queues it to that thread's event loop.
 */
#include "uilib/mylogwnd.h"

#include <QByteArray>
#include <QThread>

CMyLogWnd::CMyLogWnd(QWidget* parent) : CWuxLogWnd(parent) {}

template <class F>
void CMyLogWnd::OnOwnThread(F&& f) {
  if (QThread::currentThread() == thread()) {
    f();
  } else {
    QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::QueuedConnection);
  }
}

void CMyLogWnd::PostBytes(int kind, const BYTE* bytes, int count) {
  if (!bytes || count <= 0) return;
  // A queued call runs after this method has returned, so it needs its own copy of the caller's
  // bytes.
  const QByteArray copy(reinterpret_cast<const char*>(bytes), count);
  OnOwnThread([this, kind, copy] {
    AppendBytes(kind, reinterpret_cast<const BYTE*>(copy.constData()), static_cast<int>(copy.size()));
  });
}

void CMyLogWnd::PostText(int kind, const QString& text) {
  OnOwnThread([this, kind, text] { AppendText(text, kind); });
}

void CMyLogWnd::PostClear() {
  OnOwnThread([this] { ClearAll(); });
}
