/*
 * Watches USB through libusb and calls one callback on changes. With hot-plug support the callback
 * runs on a thread of its own; otherwise a timer compares device lists on the thread of the event
 * loop.
 */
#include "devwatch.h"

#include <libusb.h>

#include <QTimer>
#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "modelcore/device/usb.h"

namespace {

class CLibUsbWatch final : public IUsbDeviceWatch {
 public:
  // The flag is set before the interruption so that the woken loop sees it. The thread must be
  // joined before the context it uses is closed.
  ~CLibUsbWatch() override {
    if (m_events.joinable()) {
      m_stop = true;
      libusb_interrupt_event_handler(m_ctx);
      m_events.join();
      libusb_hotplug_deregister_callback(m_ctx, m_hotplug);
    }
    if (m_ctx) libusb_exit(m_ctx);
  }

  void Start(std::function<void()> changed) override {
    // A second Start does nothing, nor does one where libusb fails to start.
    if (m_ctx || libusb_init(&m_ctx) != 0) return;
    // Set before registration, because events may call it from then on.
    m_changed = std::move(changed);
    if (libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG) &&
        libusb_hotplug_register_callback(m_ctx, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT,
                                         LIBUSB_HOTPLUG_NO_FLAGS, CProjUsb2::kVendorId, CProjUsb2::kProductId,
                                         LIBUSB_HOTPLUG_MATCH_ANY, &CLibUsbWatch::OnHotplug, this,
                                         &m_hotplug) == LIBUSB_SUCCESS) {
      // The thread sleeps inside libusb until an event or the interruption at the end.
      m_events = std::thread([this] {
        while (!m_stop) libusb_handle_events_completed(m_ctx, nullptr);
      });
      return;
    }
    // The starting list, so that the first tick reports only real changes. Unlike hot-plug events,
    // this notices any USB device, not just the module.
    m_devices = ListDevices();
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      std::vector<uint32_t> now = ListDevices();
      if (now == m_devices) return;
      m_devices = std::move(now);
      m_changed();
    });
    m_poll.start(1000);
  }

 private:
  static int LIBUSB_CALL OnHotplug(libusb_context*, libusb_device*, libusb_hotplug_event, void* user) {
    static_cast<CLibUsbWatch*>(user)->m_changed();
    return 0;  // stay registered
  }

  // Bus and address of every device, sorted.
  std::vector<uint32_t> ListDevices() {
    libusb_device** list = nullptr;
    const ssize_t n = libusb_get_device_list(m_ctx, &list);
    std::vector<uint32_t> devices;
    // Bus 1, address 5 becomes 0x105; sorting makes the comparison independent of libusb's order.
    for (ssize_t i = 0; i < n; ++i)
      devices.push_back(libusb_get_bus_number(list[i]) << 8 | libusb_get_device_address(list[i]));
    if (n >= 0) libusb_free_device_list(list, 1);
    std::sort(devices.begin(), devices.end());
    return devices;
  }

  libusb_context* m_ctx = nullptr;
  libusb_hotplug_callback_handle m_hotplug = 0;
  std::function<void()> m_changed;
  std::thread m_events;
  // Atomic because the destructor sets it while the event thread reads it.
  std::atomic<bool> m_stop{false};
  QTimer m_poll;
  std::vector<uint32_t> m_devices;
};

}  // namespace

std::unique_ptr<IUsbDeviceWatch> CreateUsbDeviceWatch() { return std::make_unique<CLibUsbWatch>(); }
