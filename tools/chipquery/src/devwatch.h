// Notice of changes to the machine's USB devices: libusb's hot-plug events for
// the module's vendor and product id where the system has them, else a look at
// the device list every second.
#pragma once

#include <functional>
#include <memory>

class IUsbDeviceWatch {
 public:
  virtual ~IUsbDeviceWatch() = default;
  // From now on `changed` is called after each change, on any thread. Without a
  // USB library nothing is watched.
  virtual void Start(std::function<void()> changed) = 0;
};

std::unique_ptr<IUsbDeviceWatch> CreateUsbDeviceWatch();
