// A display module behind the USB transport seam. It speaks the module's side of
// the download protocol: read requests {4, code} are answered with the part
// digests, the model and the version it was given; a write request {8, code,
// size} and every 2052-byte packet get a reply byte from a script (0xCC unless
// told otherwise). It records every transfer, the requests and the payloads, can
// be plugged in and out, and its USB library can fail to start. Like real USB, a
// read that asks for fewer bytes than the next IN packet holds overflows.
//
// Install it for links made without a transport with
//   SetUsbTransportFactory(module.Factory());   ... SetUsbTransportFactory({});
#pragma once

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "modelcore/device/usb.h"

struct FakeUsbModule {
  static constexpr int kModelCode = 0xF014;
  static constexpr int kVersionCode = 0xF015;

  // ---- What the module is and how it answers
  bool present = true;  // plugged in
  int initResult = 0;   // the USB library's start result; non-zero: it fails
  int openResult = 0;
  int claimResult = 0;
  std::map<int, QByteArray> digests;  // read code -> the bytes it answers
  std::optional<QByteArray> model;    // sent with a terminating NUL
  std::optional<QByteArray> version;
  std::function<int(int code, uint32_t size)> writeReply = [](int, uint32_t) { return 0xCC; };
  std::function<int(size_t packetIndex)> packetReply = [](size_t) { return 0xCC; };
  std::function<void(int code)> onRequest = [](int) {};  // sees each read request before its answer
  int failOutAt = -1;  // index of the OUT transfer that fails with failResult
  int failResult = -7;
  int shortOutAt = -1;  // index of the OUT transfer sent one byte short

  // ---- What it received
  struct Write {
    int code;
    uint32_t size;
    QByteArray data;  // the payloads of the packets that followed
  };
  std::vector<std::vector<uint8_t>> out;  // every OUT transfer
  std::vector<int> requests;              // codes of the read requests
  std::vector<unsigned> inTimeouts;       // the time-out of every IN transfer
  std::vector<Write> writes;
  size_t packets = 0;
  int opens = 0;
  int claims = 0;
  std::deque<std::vector<uint8_t>> in;  // queued IN packets

  void Plug(bool plugged) { present = plugged; }
  // Codes of the write requests, in order.
  std::vector<int> WriteCodes() const {
    std::vector<int> codes;
    for (const Write& w : writes) codes.push_back(w.code);
    return codes;
  }
  UsbTransportFactory Factory();

  // One OUT transfer as the module takes it.
  void Receive(const uint8_t* data, int length) {
    out.emplace_back(data, data + length);
    if (length == 4 && data[0] == 4 && data[1] == 0) {
      Answer(data[2] | data[3] << 8);
    } else if (length == 8 && data[0] == 8 && data[1] == 0) {
      const int code = data[2] | data[3] << 8;
      const uint32_t size = data[4] | data[5] << 8 | data[6] << 16 | static_cast<uint32_t>(data[7]) << 24;
      writes.push_back({code, size, {}});
      in.push_back({static_cast<uint8_t>(writeReply(code, size))});
    } else if (length == 2052) {
      const int payload = std::min(data[0] | data[1] << 8, 2048);
      if (!writes.empty()) writes.back().data.append(reinterpret_cast<const char*>(data) + 4, payload);
      in.push_back({static_cast<uint8_t>(packetReply(packets++))});
    }
  }

 private:
  void Answer(int code) {
    requests.push_back(code);
    onRequest(code);
    const QByteArray* text = code == kModelCode     ? (model ? &*model : nullptr)
                             : code == kVersionCode ? (version ? &*version : nullptr)
                                                    : nullptr;
    if (text) {
      std::vector<uint8_t> packet(text->begin(), text->end());
      packet.push_back(0);
      in.push_back(std::move(packet));
      return;
    }
    const auto digest = digests.find(code);
    if (digest != digests.end()) in.emplace_back(digest->second.begin(), digest->second.end());
  }
};

class FakeUsbTransport final : public IProjUsbTransport {
 public:
  explicit FakeUsbTransport(FakeUsbModule* m) : m_(m) {}
  int Init() override {
    if (m_->initResult != 0) return m_->initResult;
    m_context = true;
    return 0;
  }
  void Exit() override {
    Close();
    m_context = false;
  }
  bool HasContext() const override { return m_context; }
  int Open(uint16_t vendor, uint16_t product, bool* found) override {
    *found = m_->present && vendor == CProjUsb2::kVendorId && product == CProjUsb2::kProductId;
    if (!*found) return 0;
    if (m_->openResult == 0) {
      m_device = true;
      ++m_->opens;
    }
    return m_->openResult;
  }
  void Close() override { m_device = false; }
  bool HasDevice() const override { return m_device; }
  int Claim(int number) override {
    ++m_->claims;
    return number == 0 ? m_->claimResult : -5;
  }
  int Release(int) override { return 0; }
  int Bulk(uint8_t endpoint, uint8_t* data, int length, int* transferred, unsigned timeoutMs) override {
    *transferred = 0;
    if (!m_->present) return -4;  // unplugged
    if (endpoint == CProjUsb2::kEndpointOut) {
      const int index = static_cast<int>(m_->out.size());
      if (index == m_->failOutAt) return m_->failResult;
      m_->Receive(data, length);
      *transferred = index == m_->shortOutAt ? length - 1 : length;
      return 0;
    }
    if (endpoint != CProjUsb2::kEndpointIn) return -2;
    m_->inTimeouts.push_back(timeoutMs);
    if (m_->in.empty()) return -7;  // nothing to send: time-out
    std::vector<uint8_t>& packet = m_->in.front();
    if (packet.size() > static_cast<size_t>(length)) return -8;
    std::copy(packet.begin(), packet.end(), data);
    *transferred = static_cast<int>(packet.size());
    m_->in.pop_front();
    return 0;
  }

 private:
  FakeUsbModule* m_;
  bool m_context = false;
  bool m_device = false;
};

inline UsbTransportFactory FakeUsbModule::Factory() {
  return [this] { return std::make_unique<FakeUsbTransport>(this); };
}

// Links made without a transport talk to `module` while this lives.
class FakeUsbScope {
 public:
  explicit FakeUsbScope(FakeUsbModule& module) { SetUsbTransportFactory(module.Factory()); }
  ~FakeUsbScope() { SetUsbTransportFactory({}); }
  FakeUsbScope(const FakeUsbScope&) = delete;
  FakeUsbScope& operator=(const FakeUsbScope&) = delete;
};
