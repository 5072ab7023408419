// The upload extension (uploader.so, export "CreateUploadExtObject") and the
// host program that drives it. The host opens the compiled image, attaches
// itself, and calls SetImage, OpenDevice, Upload (Abort may come from another
// thread while Upload runs), Close and Release. Attach, SetImage and Release run
// on the host's user-interface thread: they create and destroy the extension's
// window. Every failure reaches the host's reporter with style 0x1010.
#pragma once

#include <QString>

#include "modelcore/core/objbase.h"

class QWidget;
struct IProjBinFileLoader;
struct IProjReporter;

// The host's progress display; calls may come from the thread that uploads.
struct IProjUploadProgress : IObjBase {
  // Shows the text in status line `part` (0); a null text clears it.
  virtual void SetStatusText(int part, const QString& text) = 0;
  // 0 to 100.
  virtual void SetPercent(int percent) = 0;

 protected:
  ~IProjUploadProgress() = default;
};

struct IProjUploadShell : IObjBase {
  // The window that becomes the parent of the extension's information window.
  virtual QWidget* GetParentWindow() = 0;
  // Each Get hands out an added reference, or null in *out.
  // An object of the host that the extension keeps while it lives and never calls.
  virtual HRESULT GetOwnerObject(IObjBase** out) = 0;
  virtual HRESULT GetReporter(IProjReporter** out) = 0;
  virtual HRESULT GetProgress(IProjUploadProgress** out) = 0;
  // The information window after it was created; null when the extension goes.
  virtual void SetChildWindow(QWidget* window) = 0;

 protected:
  ~IProjUploadShell() = default;
};

// Each operation answers 1 when it succeeded and 0 after it reported a failure.
struct IProjUploadExt : IObjBase {
  virtual BOOL Attach(IProjUploadShell* host) = 0;
  virtual BOOL SetImage(IProjBinFileLoader* image) = 0;
  // Sends the parts of the image whose digests differ from the module's.
  virtual BOOL Upload() = 0;
  // The running or next transfer ends with E_ABORT; the link refuses transfers
  // until Close or OpenDevice. Any thread.
  virtual BOOL Abort() = 0;
  virtual BOOL OpenDevice() = 0;
  virtual void Close() = 0;

 protected:
  ~IProjUploadExt() = default;
};

// E_INVALIDARG for a null `out` (else *out is cleared first), E_OUTOFMEMORY, or
// S_OK with a new extension holding one reference.
extern "C" HRESULT CreateUploadExtObject(IProjUploadExt** out);
using PFN_CreateUploadExtObject = HRESULT (*)(IProjUploadExt** out);
inline constexpr const char* kCreateUploadExtObjectName = "CreateUploadExtObject";
