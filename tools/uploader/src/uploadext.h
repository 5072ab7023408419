// CUploadExt: the upload extension. It checks the module's model, then sends the
// image's fonts, images and configuration, each only when the module's digest of
// that part differs, and reports every failure to the host with style 0x1010.
#pragma once

#include <QPointer>
#include <atomic>

#include "uploaddlg.h"
#include "uploader/uploadext.h"
#include "usb.h"

struct IProjReporter;

class CUploadExt final : public CObjBaseImpl<IProjUploadExt> {
 public:
  static constexpr UINT kStyle = 0x1010;

  CUploadExt() = default;
  BOOL Attach(IProjUploadShell* host) override;
  BOOL SetImage(IProjBinFileLoader* image) override;
  BOOL Upload() override;
  BOOL Abort() override;
  BOOL OpenDevice() override;
  void Close() override;

 private:
  ~CUploadExt() override;
  template <class Fn>
  auto Guarded(Fn fn) -> decltype(fn());
  BOOL DoAttach(IProjUploadShell* host);
  BOOL DoSetImage(IProjBinFileLoader* image);
  BOOL DoOpenDevice();
  BOOL DoUpload();
  BOOL Fail(const QString& text);
  bool IsPresent(const UploadPart& part) const;
  void ShowImageInfo();

  bool m_config = false;
  bool m_images = false;
  bool m_fonts = false;
  QPointer<CUploadDlg> m_dlg;
  UploadProgress m_progress;
  CUsb m_usb;
  // Set while the link has a device, so that Abort from another thread asks no
  // question of the link itself.
  std::atomic<bool> m_deviceOpen{false};
  CVelObjPtr<IProjReporter> m_reporter;
  CVelObjPtr<IObjBase> m_owner;
  CVelObjPtr<IProjBinFileLoader> m_image;
  CVelObjPtr<IProjUploadShell> m_host;
  CVelObjPtr<IProjUploadProgress> m_sink;
};
