// The USB transport of the product, over libusb-1.0.
#include <libusb.h>

#include <mutex>

#include "modelcore/device/usb.h"

namespace {

// Holds one context and one device handle at a time. Claim, Release and Bulk use the handle
// unchecked, and Open stores over it, so callers test HasDevice or call Close first.
class CLibUsbTransport final : public IProjUsbTransport {
 public:
  ~CLibUsbTransport() override { Exit(); }

  int Init() override {
    if (m_ctx) return 0;
    return libusb_init(&m_ctx);
  }
  void Exit() override {
    // The handle belongs to the context and must be closed before it.
    Close();
    if (m_ctx) {
      libusb_exit(m_ctx);
      m_ctx = nullptr;
    }
  }
  bool HasContext() const override { return m_ctx != nullptr; }

  int Open(uint16_t vendor, uint16_t product, bool* found) override {
    *found = false;
    libusb_device** list = nullptr;
    const ssize_t n = libusb_get_device_list(m_ctx, &list);
    if (n < 0) return static_cast<int>(n);
    int rc = 0;
    for (ssize_t i = 0; i < n; ++i) {
      // A device whose descriptor cannot be read is passed over. The first match ends the search
      // even if opening it fails.
      libusb_device_descriptor d{};
      if (libusb_get_device_descriptor(list[i], &d) != 0 || d.idVendor != vendor || d.idProduct != product) continue;
      *found = true;
      // Opening distinguishes "no permission" (a missing udev rule) from "no device".
      rc = libusb_open(list[i], &m_handle);
      // Lets libusb detach a kernel driver on claim and attach it again on release. The result is
      // ignored, since some platforms do not support this.
      if (rc == 0) libusb_set_auto_detach_kernel_driver(m_handle, 1);
      break;
    }
    // The 1 drops the list's device references; an opened handle keeps its own.
    libusb_free_device_list(list, 1);
    return rc;
  }
  void Close() override {
    if (m_handle) {
      libusb_close(m_handle);
      m_handle = nullptr;
    }
  }
  bool HasDevice() const override { return m_handle != nullptr; }
  int Claim(int number) override { return libusb_claim_interface(m_handle, number); }
  int Release(int number) override { return libusb_release_interface(m_handle, number); }
  int Bulk(uint8_t endpoint, uint8_t* data, int length, int* transferred, unsigned timeoutMs) override {
    return libusb_bulk_transfer(m_handle, endpoint, data, length, transferred, timeoutMs);
  }

 private:
  libusb_context* m_ctx = nullptr;
  libusb_device_handle* m_handle = nullptr;
};

}  // namespace

std::unique_ptr<IProjUsbTransport> CreateLibUsbTransport() { return std::make_unique<CLibUsbTransport>(); }

namespace {

std::mutex g_factoryLock;
UsbTransportFactory g_factory;

}  // namespace

std::unique_ptr<IProjUsbTransport> CreateUsbTransport() {
  UsbTransportFactory factory;
  {
    // The factory is copied under the lock but called after it is released, so it may itself call
    // SetUsbTransportFactory without a deadlock.
    const std::lock_guard lock(g_factoryLock);
    factory = g_factory;
  }
  return factory ? factory() : CreateLibUsbTransport();
}

// Only transports created later are affected; an empty factory brings libusb back.
void SetUsbTransportFactory(UsbTransportFactory factory) {
  const std::lock_guard lock(g_factoryLock);
  g_factory = std::move(factory);
}
