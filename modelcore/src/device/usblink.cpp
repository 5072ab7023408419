/*
 * Drives a module over one USB interface, from plain bulk transfers up to commands with a one-byte
 * reply, uploads in packets, and binary or text queries. OpenLib must come before OpenDevice, and
 * OpenDevice before a transfer. Data in both directions goes through Transfer, which tests the
 * abort flag and the device and turns the transport's code into an HRESULT.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "modelcore/format/binfile.h"
#include "modelcore/device/usb.h"
#include "platform/codepage.h"
#include "platform/winerror.h"

namespace {

// Bulk IN reads of texts ask for a whole high-speed packet: the module sends its
// answer in packets, and asking for fewer bytes than it sends overflows.
constexpr int kInPacket = 512;

HRESULT Map(int rc) { return CProjUsb::USBE2HRES(rc); }

}  // namespace

CProjUsb2::CProjUsb2() : CProjUsb2(CreateUsbTransport()) {}

CProjUsb2::CProjUsb2(std::unique_ptr<IProjUsbTransport> transport) : m_usb(std::move(transport)) {}

CProjUsb2::~CProjUsb2() { CloseLib(); }

// WritePackets calls this with the payload size after an accepted packet; 0 would end the upload
// with E_ABORT.
int CProjUsb2::UpdateProgress(UINT) { return 1; }

HRESULT CProjUsb2::OpenLib() {
  if (m_usb->HasContext()) return S_OK;
  const HRESULT hr = Map(m_usb->Init());
  // Only a newly created context resets the timeouts, so set other values after this call.
  if (SUCCEEDED(hr)) m_readTimeout = m_writeTimeout = kDefaultTimeout;
  return hr;
}

void CProjUsb2::CloseLib() {
  if (!m_usb->HasContext()) return;
  m_abort = FALSE;
  if (m_usb->HasDevice()) {
    // The order matters: the interface is released while the handle is still open, and the context
    // goes last.
    m_usb->Release(kInterface);
    m_usb->Close();
  }
  m_usb->Exit();
}

BOOL CProjUsb2::IsLibOk() const { return m_usb->HasContext(); }

BOOL CProjUsb2::IsDeviceOk() const { return m_usb->HasDevice(); }

HRESULT CProjUsb2::OpenDevice() {
  // Clears an earlier abort even if the device is already open, which makes transfers possible
  // again.
  m_abort = FALSE;
  if (m_usb->HasDevice()) return S_OK;
  if (!m_usb->HasContext()) return E_FAIL;
  bool found = false;
  const int rc = m_usb->Open(kVendorId, kProductId, &found);
  // Open can return 0 without a match, so found decides: an error while listing is mapped, and a
  // device that is simply absent gets a code of its own.
  if (!found) return rc != 0 ? Map(rc) : MakeHResult(0x8007006E);
  if (rc != 0) return Map(rc);  // E_ACCESSDENIED when the device node is not ours
  return Map(m_usb->Claim(kInterface));
}

void CProjUsb2::CloseDevice() {
  m_abort = FALSE;
  if (!m_usb->HasDevice()) return;
  m_usb->Release(kInterface);
  m_usb->Close();
}

// The flag is tested before a transfer starts. One already running goes on until it completes,
// fails or times out.
void CProjUsb2::Abort(BOOL abort) { m_abort = abort; }

BOOL CProjUsb2::IsAborted() const { return m_abort; }

void CProjUsb2::SetReadTimeout(int ms) {
  // A negative value keeps the old timeout; 0 makes libusb wait without limit.
  if (ms >= 0) m_readTimeout = ms;
}

void CProjUsb2::SetWriteTimeout(int ms) {
  if (ms >= 0) m_writeTimeout = ms;
}

HRESULT CProjUsb2::Transfer(uint8_t endpoint, void* data, UINT count, UINT* done, int timeout) {
  if (done) *done = 0;
  if (m_abort) return E_ABORT;
  if (!m_usb->HasDevice()) return E_FAIL;
  int moved = 0;
  const int rc = m_usb->Bulk(endpoint, static_cast<uint8_t*>(data), static_cast<int>(count), &moved,
                             static_cast<unsigned>(timeout));
  // The count is passed on even when the transfer failed, since a timeout can strike after part of
  // the data has moved.
  if (done) *done = static_cast<UINT>(std::max(moved, 0));
  return Map(rc);
}

HRESULT CProjUsb2::ReadData(void* buffer, UINT count, UINT* done) {
  return Transfer(kEndpointIn, buffer, count, done, m_readTimeout);
}

HRESULT CProjUsb2::ReadData(void* buffer, UINT count) {
  UINT done = 0;
  const HRESULT hr = ReadData(buffer, count, &done);
  if (FAILED(hr)) return hr;
  // Without a done argument the caller could not notice a short transfer, so it counts as a
  // failure.
  return done == count ? S_OK : E_FAIL;
}

HRESULT CProjUsb2::WriteData(const void* bytes, UINT count, UINT* done) {
  return Transfer(kEndpointOut, const_cast<void*>(bytes), count, done, m_writeTimeout);
}

HRESULT CProjUsb2::WriteData(const void* bytes, UINT count) {
  UINT done = 0;
  const HRESULT hr = WriteData(bytes, count, &done);
  if (FAILED(hr)) return hr;
  return done == count ? S_OK : E_FAIL;
}

HRESULT CProjUsb2::ReadString(char* buffer, UINT size) {
  if (!buffer || size == 0) return E_INVALIDARG;
  buffer[0] = '\0';
  // Only the terminator would fit, so nothing is read.
  if (size == 1) return E_FAIL;
  UINT length = 0;
  uint8_t packet[kInPacket];
  for (;;) {
    UINT got = 0;
    const HRESULT hr = ReadData(packet, kInPacket, &got);
    if (FAILED(hr)) {
      buffer[length] = '\0';
      return hr;
    }
    // An empty transfer before the terminator ends the text as a failure, with what arrived so far
    // left in the buffer.
    if (got == 0) {
      buffer[length] = '\0';
      return E_FAIL;
    }
    // Whatever follows the terminator in the packet is padding.
    for (UINT i = 0; i < got; ++i) {
      // A text that is too long is cut and still succeeds: with a size of 4, "ABCDE" becomes "ABC"
      // and a zero.
      if (packet[i] == 0 || length == size - 1) {
        buffer[length] = '\0';
        return S_OK;
      }
      buffer[length++] = static_cast<char>(packet[i]);
    }
    // The buffer can fill exactly at the end of a packet; another read would then wait for bytes
    // that have no room.
    if (length == size - 1) {
      buffer[length] = '\0';
      return S_OK;
    }
  }
}

HRESULT CProjUsb2::VRKWriteCmdNoReply(const void* command, UINT length) { return WriteData(command, length); }

HRESULT CProjUsb2::VRKWriteCmd(const void* command, UINT length, int* reply) {
  *reply = 0;
  const HRESULT hr = WriteData(command, length);
  if (FAILED(hr)) return hr;
  return VRKReadReply(reply);
}

HRESULT CProjUsb2::VRKReadReply(int* reply) {
  *reply = 0;
  if (m_abort) return E_ABORT;
  uint8_t byte = 0;
  UINT got = 0;
  const HRESULT hr = ReadData(&byte, 1, &got);
  if (FAILED(hr)) return hr;
  if (got != 1) return E_FAIL;
  *reply = byte;
  return S_OK;
}

// Sends the data in packets of fixed size, each with a 4-byte header that starts with the payload
// length, low byte first; take fills in the payload. One reply byte is read after each packet.
// S_OK only means that the exchange worked, so callers must look at the reply as well.
template <class Take>
HRESULT CProjUsb2::WritePackets(UINT count, int* reply, Take take) {
  *reply = 0;
  std::vector<uint8_t> packet(kPacketSize);
  auto send = [&](UINT payload) -> HRESULT {
    // The buffer is reused; without this a short last packet would carry bytes of the one before.
    std::fill(packet.begin(), packet.end(), 0);
    packet[0] = static_cast<uint8_t>(payload & 0xFF);
    packet[1] = static_cast<uint8_t>(payload >> 8);
    if (payload > 0) {
      const HRESULT hr = take(packet.data() + 4, payload);
      if (FAILED(hr)) return hr;
    }
    if (m_abort) return E_ABORT;
    return WriteData(packet.data(), kPacketSize);
  };
  for (UINT i = 0; i < count / kPacketPayload; ++i) {
    HRESULT hr = send(kPacketPayload);
    if (FAILED(hr)) return hr;
    hr = VRKReadReply(reply);
    if (FAILED(hr)) return hr;
    // A refused packet ends the transfer here with the module's reply.
    if (*reply != kReplyAccepted) return S_OK;
    if (!UpdateProgress(kPacketPayload)) return E_ABORT;
  }
  // The remainder is sent even when it is 0: twice kPacketPayload plus 10 bytes go as two full
  // packets and one of 10, exactly twice as two full packets and an empty one. No data at all is a
  // single empty packet.
  const UINT last = count % kPacketPayload;
  HRESULT hr = send(last);
  if (FAILED(hr)) return hr;
  hr = VRKReadReply(reply);
  if (FAILED(hr)) return hr;
  if (*reply == kReplyAccepted && !UpdateProgress(last)) return E_ABORT;
  return S_OK;
}

HRESULT CProjUsb2::VRKWritePackets(const void* bytes, UINT count, int* reply) {
  const auto* src = static_cast<const uint8_t*>(bytes);
  UINT offset = 0;
  return WritePackets(count, reply, [&](uint8_t* dst, UINT n) {
    std::memcpy(dst, src + offset, n);
    offset += n;
    return S_OK;
  });
}

HRESULT CProjUsb2::VRKWritePackets(IProjBinFileRes* resource, int* reply) {
  *reply = 0;
  if (!resource) return E_INVALIDARG;
  const UINT count = resource->GetSize();
  // An earlier reader may have moved the position, hence the rewind. An empty resource skips it,
  // because CProjBinFileRes refuses even position 0 there.
  if (count > 0) {
    const HRESULT hr = resource->Seek(0);
    if (FAILED(hr)) return hr;
  }
  return WritePackets(count, reply, [&](uint8_t* dst, UINT n) {
    UINT done = 0;
    const HRESULT hr = resource->Read(dst, n, &done);
    if (FAILED(hr)) return hr;
    // The packet header already promises n bytes, so a short read cannot be sent.
    return done == n ? S_OK : E_FAIL;
  });
}

HRESULT CProjUsb2::SendRequest(int command) {
  if (m_abort) return E_ABORT;
  // Only the low 16 bits of the command are sent, low byte first: 0x0102 goes out as 04 00 02 01.
  const uint8_t request[4] = {4, 0, static_cast<uint8_t>(command & 0xFF), static_cast<uint8_t>((command >> 8) & 0xFF)};
  return WriteData(request, sizeof request);
}

HRESULT CProjUsb2::VRKReadBinary(int command, void* buffer, UINT count) {
  const HRESULT hr = SendRequest(command);
  if (FAILED(hr)) return hr;
  return ReadData(buffer, count);
}

HRESULT CProjUsb2::VRKReadStringA(int command, char* buffer, UINT size) {
  if (!buffer || size == 0) return E_INVALIDARG;
  // Cleared first, so that a failed request leaves an empty string.
  std::memset(buffer, 0, size);
  const HRESULT hr = SendRequest(command);
  if (FAILED(hr)) return hr;
  return ReadString(buffer, size);
}

HRESULT CProjUsb2::VRKReadStringW(int command, char16_t* buffer, UINT size) {
  if (!buffer || size == 0) return E_INVALIDARG;
  std::fill_n(buffer, size, u'\0');
  std::vector<char> ansi(size, '\0');
  HRESULT hr = SendRequest(command);
  if (FAILED(hr)) return hr;
  hr = ReadString(ansi.data(), size);
  if (FAILED(hr)) return hr;
  QString text;
  if (!CodePage::ToUnicode(CodePage::kSystemAnsi, QByteArray(ansi.data()), text))
    return HResultFromWin32(ERROR_NO_UNICODE_TRANSLATION);
  // The copy below adds no terminator. The text must leave at least one unit of the zero fill in
  // place.
  if (static_cast<UINT>(text.size()) >= size) return HResultFromWin32(ERROR_INSUFFICIENT_BUFFER);
  std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), buffer);
  return S_OK;
}
