/*
 * Drives the upload of a compiled image to a USB module on behalf of a host window. Attach takes
 * the host's reporter, window and progress sink, SetImage notes which parts the image has,
 * OpenDevice opens the link, and Upload checks the model and hands the present parts to m_usb.
 * These calls and Close run through Guarded, which makes the message table current and turns
 * exceptions into a report; Abort does not, and just reads an atomic flag before it touches the
 * link. Calling OpenDevice or Upload too early gives a "not ready" message, or a plain 0 while
 * there is no reporter yet.
 */
#include "uploadext.h"

#include <QApplication>
#include <QDateTime>
#include <QTimeZone>
#include <new>

#include "modelcore/core/reporter.h"
#include "modelcore/text/locales.h"
#include "uploadstrings.h"

namespace {

// The user's default date and time formats are those of the system's default
// locale, whatever the machine's own settings are.
QLocale UserLocale() { return ProjLocaleToQLocale(kProjDefaultLcid); }

QString UserDate(const QDateTime& when) { return UserLocale().toString(when.date(), QLocale::ShortFormat); }

QString UserTime(const QDateTime& when) {
  // The long time format without the time zone.
  QString format = UserLocale().timeFormat(QLocale::LongFormat);
  // "t" is Qt's placeholder for the time zone; trimmed() below drops the space its removal can
  // leave at either end.
  format.remove(QLatin1Char('t'));
  return UserLocale().toString(when.time(), format.trimmed());
}

QDateTime FromUtc(const SYSTEMTIME& t) {
  return QDateTime(QDate(t.wYear, t.wMonth, t.wDay), QTime(t.wHour, t.wMinute, t.wSecond, t.wMilliseconds),
                   QTimeZone::utc());
}

}  // namespace

// The host forgets the window before it goes.
CUploadExt::~CUploadExt() {
  if (m_host) m_host->SetChildWindow(nullptr);
  // m_dlg is a QPointer, so it is null if the parent window has already deleted the dialog, and
  // deleting null does nothing.
  delete m_dlg.data();
}

// Every operation runs with the extension's messages current; a failure thrown
// inside one is reported and the operation answers 0.
template <class Fn>
auto CUploadExt::Guarded(Fn fn) -> decltype(fn()) {
  // Declared outside the try block, so the table is still current while the handlers below report.
  const CStringTableScope strings(&UploadStrings());
  try {
    return fn();
  } catch (const CException& e) {
    if (m_reporter) m_reporter->ReportE(kStyle, &e);
  } catch (const std::bad_alloc&) {
    const CMemoryException e;
    if (m_reporter) m_reporter->ReportE(kStyle, &e);
  }
  // A value-initialised result: FALSE for the BOOL operations, nothing for Close.
  return decltype(fn())();
}

BOOL CUploadExt::Attach(IProjUploadShell* host) {
  return Guarded([&] { return DoAttach(host); });
}
BOOL CUploadExt::SetImage(IProjBinFileLoader* image) {
  return Guarded([&] { return DoSetImage(image); });
}
BOOL CUploadExt::OpenDevice() {
  return Guarded([&] { return DoOpenDevice(); });
}
BOOL CUploadExt::Upload() {
  return Guarded([&] { return DoUpload(); });
}

// Answers TRUE with no device open as well; there is nothing to stop then.
BOOL CUploadExt::Abort() {
  if (m_deviceOpen) m_usb.Abort(TRUE);
  return TRUE;
}

void CUploadExt::Close() {
  Guarded([&] {
    if (!m_usb.IsDeviceOk()) return;
    m_usb.CloseLib();
    m_deviceOpen = false;
    // The link holds a pointer to m_progress and a reference to the image from the last upload;
    // both are let go here.
    m_usb.SetProgress(nullptr);
    m_usb.HoldImage(nullptr);
  });
}

// Needs m_reporter, which the callers check first. Answers FALSE so that a caller can return it
// directly.
BOOL CUploadExt::Fail(const QString& text) {
  m_reporter->ReportS(kStyle, text);
  return FALSE;
}

BOOL CUploadExt::DoAttach(IProjUploadShell* host) {
  if (!host) return FALSE;
  if (host == m_host.get()) return TRUE;
  // A second host is refused before anything is taken from it, so the attached
  // host keeps receiving the messages.
  if (m_host || m_dlg) {
    if (m_reporter) m_reporter->ReportI(kStyle, IDS_UPLOAD_BAD_ACCESS);
    return FALSE;
  }
  if (FAILED(host->GetReporter(&m_reporter)) || !m_reporter) return FALSE;
  QWidget* parent = host->GetParentWindow();
  if (!parent || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
    m_reporter->ReportI(kStyle, IDS_UPLOAD_NO_WINDOW);
    return FALSE;
  }
  m_dlg = new CUploadDlg(parent);
  if (FAILED(host->GetOwnerObject(&m_owner)) || !m_owner) return FALSE;
  // Set only after the owner was handed over, so the destructor takes the window back only from a
  // host that was given it.
  m_host.Reset(host);
  host->SetChildWindow(m_dlg);
  // The sink is optional: without one the upload runs and shows no progress.
  if (FAILED(host->GetProgress(&m_sink))) m_sink.Reset();
  return TRUE;
}

bool CUploadExt::IsPresent(const UploadPart& part) const {
  // The digest resource is not looked at here; a bad one shows up when the part is sent.
  return m_image->HasResource(part.data[0]) && m_image->HasResource(part.data[1]);
}

BOOL CUploadExt::DoSetImage(IProjBinFileLoader* image) {
  if (!m_reporter) return FALSE;
  if (!image) {
    m_reporter->ReportI(kStyle, IDS_UPLOAD_BAD_ARG);
    return FALSE;
  }
  if (image == m_image.get()) return TRUE;
  m_image.Reset(image);
  m_config = IsPresent(kUploadConfig);
  m_fonts = IsPresent(kUploadFonts);
  m_images = IsPresent(kUploadImages);
  if (m_sink && m_dlg) ShowImageInfo();
  return TRUE;
}

void CUploadExt::ShowImageInfo() {
  SYSTEMTIME built{};
  if (FAILED(m_image->GetBuildTime(&built))) return;
  // The image stores its build time in UTC. In a zone eight hours east, 01:07:03 is shown as
  // 09:07:03.
  const QDateTime local = FromUtc(built).toLocalTime();
  if (!local.isValid()) return;
  CVelStrFormat text;
  m_dlg->SetInfo(text.FormatIV(IDS_UPLOAD_IMAGE_INFO, m_image->GetTarget(), m_image->GetDescription(),
                               UserDate(local).left(80), UserTime(local).left(80)));
}

BOOL CUploadExt::DoOpenDevice() {
  if (!m_reporter) return FALSE;
  if (!m_host || !m_image) {
    m_reporter->ReportI(kStyle, IDS_UPLOAD_NOT_READY);
    return FALSE;
  }
  m_usb.Failure().SetS(QString());
  HRESULT hr = m_usb.OpenLib();
  if (FAILED(hr)) return Fail(m_usb.Failure().FormatIV(IDS_UPLOAD_NO_LIBRARY, UploadResultText(hr)));
  hr = m_usb.OpenDevice();
  if (FAILED(hr)) return Fail(m_usb.Failure().FormatIV(IDS_UPLOAD_NO_DEVICE, UploadResultText(hr)));
  // Set last, so Abort on another thread leaves the link alone until a device is open.
  m_deviceOpen = true;
  return TRUE;
}

BOOL CUploadExt::DoUpload() {
  if (!m_reporter) return FALSE;
  if (!m_host || !m_image) {
    m_reporter->ReportI(kStyle, IDS_UPLOAD_NOT_READY);
    return FALSE;
  }
  struct Step {
    bool present;
    const UploadPart& part;
  };
  // The order of this table is the order of sending.
  const Step steps[] = {{m_fonts, kUploadFonts}, {m_images, kUploadImages}, {m_config, kUploadConfig}};
  m_progress = {0, 0, m_sink.get()};
  // The total must be complete before the first part goes out, or the percentage would fall back
  // as later parts were added.
  for (const Step& s : steps) {
    if (!s.present) continue;
    m_progress.total += m_image->GetResourceSize(s.part.data[0]);
    m_progress.total += m_image->GetResourceSize(s.part.data[1]);
  }
  if (m_sink) m_sink->SetStatusText(0, QString());

  CVelStrFormat& failure = m_usb.Failure();
  failure.SetS(QString());
  char16_t model[CUsb::kModelChars] = {};
  HRESULT hr = m_usb.VRKReadStringW(CUsb::kModelCode, model, CUsb::kModelChars);
  if (FAILED(hr)) return Fail(failure.FormatIV(IDS_UPLOAD_NO_MODEL, UploadResultText(hr)));
  const QString target = m_image->GetTarget();
  // An exact comparison: "vrk070t" does not match "VRK070T".
  if (QString::fromUtf16(model) != target)
    return Fail(failure.FormatIV(IDS_UPLOAD_WRONG_MODEL, target, QString::fromUtf16(model)));
  // SendPart reads its resources from the held image, so this has to come before the loop.
  m_usb.HoldImage(m_image.get());

  for (const Step& s : steps) {
    if (!s.present) continue;
    hr = m_usb.SendPart(s.part, &m_progress);
    if (FAILED(hr)) return Fail(failure.FormatIV(s.part.failureMessage, UploadResultText(hr)));
  }
  if (m_sink) {
    const QDateTime now = QDateTime::currentDateTime();
    CVelStrFormat done;
    m_sink->SetStatusText(0, done.FormatIV(IDS_UPLOAD_DONE, target, UserDate(now), UserTime(now)));
  }
  return TRUE;
}

extern "C" __attribute__((visibility("default"))) HRESULT CreateUploadExtObject(IProjUploadExt** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CUploadExt>(out);
}
