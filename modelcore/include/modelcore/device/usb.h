// The USB download link to a display module: commands, 2052-byte data packets
// answered by one reply byte, binary and text answers, progress and abort.
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "platform/wintypes.h"

struct IProjBinFileRes;

// The few USB operations the link needs. libusb stands behind it in the product;
// tests put a fake module behind it. Results are libusb's error codes (0 = success).
class IProjUsbTransport {
 public:
  virtual ~IProjUsbTransport() = default;
  virtual int Init() = 0;
  virtual void Exit() = 0;
  virtual bool HasContext() const = 0;
  // Opens the first device with these ids; *found is false when none matches
  // (the result is then 0).
  virtual int Open(uint16_t vendor, uint16_t product, bool* found) = 0;
  virtual void Close() = 0;
  virtual bool HasDevice() const = 0;
  virtual int Claim(int interfaceNumber) = 0;
  virtual int Release(int interfaceNumber) = 0;
  virtual int Bulk(uint8_t endpoint, uint8_t* data, int length, int* transferred, unsigned timeoutMs) = 0;
};

// The product's transport over libusb-1.0.
std::unique_ptr<IProjUsbTransport> CreateLibUsbTransport();

// Where links made without a transport get theirs: libusb unless a test put a
// fake module in its place. The factory is process-wide, so links made inside
// plug-ins use it too.
using UsbTransportFactory = std::function<std::unique_ptr<IProjUsbTransport>()>;
std::unique_ptr<IProjUsbTransport> CreateUsbTransport();
// Replaces the factory; an empty function restores libusb.
void SetUsbTransportFactory(UsbTransportFactory factory);

class CProjUsb2 {
 public:
  static constexpr uint16_t kVendorId = 0x0ADC;
  static constexpr uint16_t kProductId = 0x0021;
  static constexpr int kInterface = 0;
  static constexpr uint8_t kEndpointIn = 0x82;
  static constexpr uint8_t kEndpointOut = 0x01;
  static constexpr int kDefaultTimeout = 5000;
  static constexpr UINT kPacketPayload = 2048;
  static constexpr UINT kPacketSize = 2052;
  static constexpr int kReplyAccepted = 0xCC;

  CProjUsb2();
  explicit CProjUsb2(std::unique_ptr<IProjUsbTransport> transport);
  virtual ~CProjUsb2();
  CProjUsb2(const CProjUsb2&) = delete;
  CProjUsb2& operator=(const CProjUsb2&) = delete;

  // Called after each data packet the module accepted; 0 stops the transfer.
  virtual int UpdateProgress(UINT payloadBytes);

  HRESULT OpenLib();
  void CloseLib();
  BOOL IsLibOk() const;
  BOOL IsDeviceOk() const;
  HRESULT OpenDevice();
  void CloseDevice();
  void Abort(BOOL abort);
  BOOL IsAborted() const;
  int GetReadTimeout() const { return m_readTimeout; }
  int GetWriteTimeout() const { return m_writeTimeout; }
  void SetReadTimeout(int ms);
  void SetWriteTimeout(int ms);

  HRESULT ReadData(void* buffer, UINT count, UINT* done);
  HRESULT ReadData(void* buffer, UINT count);
  HRESULT ReadString(char* buffer, UINT size);
  HRESULT WriteData(const void* bytes, UINT count, UINT* done);
  HRESULT WriteData(const void* bytes, UINT count);

  HRESULT VRKWriteCmdNoReply(const void* command, UINT length);
  HRESULT VRKWriteCmd(const void* command, UINT length, int* reply);
  HRESULT VRKReadReply(int* reply);
  HRESULT VRKWritePackets(const void* bytes, UINT count, int* reply);
  HRESULT VRKWritePackets(IProjBinFileRes* resource, int* reply);
  HRESULT VRKReadBinary(int command, void* buffer, UINT count);
  HRESULT VRKReadStringA(int command, char* buffer, UINT size);
  // `size` counts UTF-16 units of `buffer`.
  HRESULT VRKReadStringW(int command, char16_t* buffer, UINT size);

 private:
  template <class Take>
  HRESULT WritePackets(UINT count, int* reply, Take take);
  HRESULT Transfer(uint8_t endpoint, void* data, UINT count, UINT* done, int timeout);
  HRESULT SendRequest(int command);

  std::unique_ptr<IProjUsbTransport> m_usb;
  int m_readTimeout = kDefaultTimeout;
  int m_writeTimeout = kDefaultTimeout;
  std::atomic<BOOL> m_abort{FALSE};
};

// The older plain wrapper over the same library. Copies share one connection.
class CProjUsb {
 public:
  CProjUsb();
  explicit CProjUsb(std::shared_ptr<IProjUsbTransport> transport);
  ~CProjUsb();
  CProjUsb(const CProjUsb&) = default;
  CProjUsb& operator=(const CProjUsb&) = default;

  HRESULT OpenLib();
  void CloseLib();
  BOOL IsLibOk() const;
  HRESULT OpenDevice(int vendor, int product);
  void CloseDevice();
  BOOL IsDeviceOk() const;
  HRESULT ClaimInterface(int number);
  HRESULT ReleaseInterface(int number);
  // The IN direction bit 0x80 is added to the endpoint number.
  HRESULT BulkRead(int endpoint, void* buffer, UINT count, UINT* done);
  HRESULT BulkWrite(int endpoint, const void* bytes, UINT count, UINT* done);
  HRESULT SetReadTimeout(int ms);
  HRESULT SetWriteTimeout(int ms);
  int GetReadTimeout() const { return m_readTimeout; }
  int GetWriteTimeout() const { return m_writeTimeout; }

  static HRESULT USBE2HRES(int libusbResult);

 private:
  std::shared_ptr<IProjUsbTransport> m_usb;
  int m_readTimeout = CProjUsb2::kDefaultTimeout;
  int m_writeTimeout = CProjUsb2::kDefaultTimeout;
};
