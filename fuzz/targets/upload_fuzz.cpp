// The replies the upload extension (uploader.so) reads from a display module over
// USB. The input is what the module answers: one IN transfer after another, each
// a length byte and that many bytes (a length byte of 0xFF: the read times out
// instead). Behind the transport seam stands a module that answers only from the
// input; the extension uploads a small compiled image with all three parts and
// must end in success or a reported failure, the host's references given back.
#include <QWidget>
#include <cstdlib>
#include <deque>
#include <optional>

#include "fuzzsupport.h"
#include "modelcore/device/usb.h"
#include "modelcore/format/binfile.h"
#include "modelcore/format/prjbin.h"
#include "recordingreporter.h"
#include "uploader/uploadext.h"
#include "widgetapp.h"

namespace {

// Answers every IN transfer with the next reply of the input; takes every OUT transfer.
class ScriptedModule final : public IProjUsbTransport {
 public:
  explicit ScriptedModule(std::deque<std::optional<QByteArray>>* replies) : m_replies(replies) {}
  int Init() override { return 0; }
  void Exit() override {}
  bool HasContext() const override { return true; }
  int Open(uint16_t, uint16_t, bool* found) override {
    *found = true;
    m_device = true;
    return 0;
  }
  void Close() override { m_device = false; }
  bool HasDevice() const override { return m_device; }
  int Claim(int) override { return 0; }
  int Release(int) override { return 0; }
  int Bulk(uint8_t endpoint, uint8_t* data, int length, int* transferred, unsigned) override {
    *transferred = 0;
    if (endpoint == CProjUsb2::kEndpointOut) {
      *transferred = length;
      return 0;
    }
    if (m_replies->empty()) return -7;  // time-out
    const std::optional<QByteArray> reply = m_replies->front();
    m_replies->pop_front();
    if (!reply) return -7;
    if (reply->size() > length) return -8;  // overflow, as libusb reports it
    std::copy(reply->begin(), reply->end(), data);
    *transferred = static_cast<int>(reply->size());
    return 0;
  }

 private:
  std::deque<std::optional<QByteArray>>* m_replies;
  bool m_device = false;
};

class Host final : public IProjUploadShell, public IProjUploadProgress {
 public:
  LONG AddRef() override { return ++refs; }
  LONG Release() override { return --refs; }
  QWidget* GetParentWindow() override { return &window; }
  HRESULT GetOwnerObject(IObjBase** out) override {
    *out = static_cast<IProjUploadShell*>(this);
    AddRef();
    return S_OK;
  }
  HRESULT GetReporter(IProjReporter** out) override {
    *out = reporter.get();
    reporter->AddRef();
    return S_OK;
  }
  HRESULT GetProgress(IProjUploadProgress** out) override {
    *out = this;
    AddRef();
    return S_OK;
  }
  void SetChildWindow(QWidget*) override {}
  void SetStatusText(int, const QString&) override {}
  void SetPercent(int percent) override {
    if (percent < 0 || percent > 100) std::abort();
  }

  LONG refs = 0;
  QWidget window;
  CVelObjPtr<CRecordingReporter> reporter = CRecordingReporter::Make();
};

template <class T>
QByteArray Record(const T& record) {
  return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// Fonts, images and configuration, each with its digest; the main data takes
// three packets.
QString WriteImage(const QString& path) {
  CVelObjPtr<IProjBinFileCreator> creator;
  if (FAILED(CreateBinFileCreatorObject(&creator)) || FAILED(creator->SetTarget(QStringLiteral("VRK070T"))))
    return {};
  PRJ_INFO info{};
  info.version = kPrjFormatVersion;
  info.mainSize = 5000;
  const QByteArray resources[] = {Record(info),       QByteArray(5000, 'm'), QByteArray(16, 'd'),
                                  QByteArray(400, 'f'), QByteArray(900, 'g'), QByteArray(16, 'e'),
                                  QByteArray(300, 'i'), QByteArray(700, 'p'), QByteArray(16, 'h')};
  for (UINT id = 0; id < 9; ++id)
    if (FAILED(creator->AddResource(resources[id].constData(), static_cast<UINT>(resources[id].size()), id))) return {};
  return SUCCEEDED(creator->Save(path)) ? path : QString();
}

struct Upload {
  Upload() {
    SetUsbTransportFactory([this] { return std::make_unique<ScriptedModule>(&replies); });
    create = fuzz::PluginExport<PFN_CreateUploadExtObject>("uploader.so", kCreateUploadExtObjectName);
    CreateBinFileLoaderObject(&image);
    if (!image || FAILED(image->Open(WriteImage(fuzz::Scratch().FilePath(QStringLiteral("p.vrkbin")))))) std::abort();
  }
  std::deque<std::optional<QByteArray>> replies;
  PFN_CreateUploadExtObject create;
  CVelObjPtr<IProjBinFileLoader> image;
  Host host;
};

Upload* g_upload;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnsureWidgetApp();
  g_upload = new Upload;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::deque<std::optional<QByteArray>>& replies = g_upload->replies;
  replies.clear();
  for (size_t i = 0; i < size;) {
    const uint8_t length = data[i++];
    if (length == 0xFF) {
      replies.emplace_back(std::nullopt);
      continue;
    }
    const size_t n = std::min<size_t>(length, size - i);
    replies.emplace_back(QByteArray(reinterpret_cast<const char*>(data + i), static_cast<qsizetype>(n)));
    i += n;
  }
  Host& host = g_upload->host;
  host.reporter->messages.clear();
  {
    CVelObjPtr<IProjUploadExt> ext;
    if (FAILED(g_upload->create(&ext))) std::abort();
    const bool ready = ext->Attach(&host) && ext->SetImage(g_upload->image.get()) && ext->OpenDevice();
    if (!ready) std::abort();
    if (!ext->Upload() && host.reporter->messages.empty()) {
      std::fprintf(stderr, "a failed upload reported nothing\n");
      std::abort();
    }
    ext->Close();
  }
  if (host.refs != 0) {
    std::fprintf(stderr, "the extension keeps %ld references of its host\n", static_cast<long>(host.refs));
    std::abort();
  }
  return 0;
}
