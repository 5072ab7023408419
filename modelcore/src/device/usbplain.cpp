/*
 * Offers a USB transport to callers that choose the device, interface and endpoint themselves,
 * with results as HRESULTs. The order is OpenLib, OpenDevice, ClaimInterface, then bulk transfers.
 * Copies share one transport, so a device closed through one copy is closed for the others too.
 */
#include "modelcore/device/usb.h"

// Takes libusb's return codes, for CProjUsb2 as well: a timeout, -7, becomes 0x800705B4, which
// wraps Win32 error 1460. A positive value also ends in E_FAIL.
HRESULT CProjUsb::USBE2HRES(int r) {
  switch (r) {
    case 0: return S_OK;
    case -1: return MakeHResult(0x8007045D);
    case -2: return E_INVALIDARG;
    case -3: return E_ACCESSDENIED;
    case -4: return MakeHResult(0x8007048F);
    case -5: return MakeHResult(0x80070490);
    case -6: return MakeHResult(0x800700AA);
    case -7: return MakeHResult(0x800705B4);
    case -9: return MakeHResult(0x800700E6);
    case -11: return E_OUTOFMEMORY;
    case -12: return E_NOTIMPL;
    default: return E_FAIL;  // -8 overflow, -10 interrupted and anything else
  }
}

CProjUsb::CProjUsb() : m_usb(CreateUsbTransport()) {}

CProjUsb::CProjUsb(std::shared_ptr<IProjUsbTransport> transport) : m_usb(std::move(transport)) {}

CProjUsb::~CProjUsb() {
  // Copies share the connection: the last one closes it.
  if (m_usb.use_count() == 1) CloseLib();
}

HRESULT CProjUsb::OpenLib() { return m_usb->HasContext() ? S_OK : USBE2HRES(m_usb->Init()); }

void CProjUsb::CloseLib() { m_usb->Exit(); }

BOOL CProjUsb::IsLibOk() const { return m_usb->HasContext(); }

HRESULT CProjUsb::OpenDevice(int vendor, int product) {
  if (!m_usb->HasContext()) return E_FAIL;
  // A device opened earlier is given up first, so a failed call leaves none open.
  m_usb->Close();
  bool found = false;
  const int rc = m_usb->Open(static_cast<uint16_t>(vendor), static_cast<uint16_t>(product), &found);
  // A return of 0 does not prove that a device matched; only found does.
  if (!found) return rc != 0 ? USBE2HRES(rc) : MakeHResult(0x8007006E);
  return USBE2HRES(rc);
}

void CProjUsb::CloseDevice() { m_usb->Close(); }

BOOL CProjUsb::IsDeviceOk() const { return m_usb->HasDevice(); }

HRESULT CProjUsb::ClaimInterface(int number) { return m_usb->HasDevice() ? USBE2HRES(m_usb->Claim(number)) : E_FAIL; }

HRESULT CProjUsb::ReleaseInterface(int number) {
  return m_usb->HasDevice() ? USBE2HRES(m_usb->Release(number)) : E_FAIL;
}

HRESULT CProjUsb::BulkRead(int endpoint, void* buffer, UINT count, UINT* done) {
  if (!m_usb->HasDevice()) return E_FAIL;
  int got = 0;
  // Bit 7 of an endpoint address is the direction: endpoint 1 is read as 0x81 and written as 0x01.
  const int rc = m_usb->Bulk(static_cast<uint8_t>(endpoint | 0x80), static_cast<uint8_t*>(buffer),
                             static_cast<int>(count), &got, static_cast<unsigned>(m_readTimeout));
  // Set even on failure, as a timed-out transfer may have delivered some bytes. Without a device
  // it is not touched.
  if (done) *done = static_cast<UINT>(got);
  return USBE2HRES(rc);
}

HRESULT CProjUsb::BulkWrite(int endpoint, const void* bytes, UINT count, UINT* done) {
  if (!m_usb->HasDevice()) return E_FAIL;
  int sent = 0;
  // libusb has one non-const buffer parameter for both directions; an OUT transfer only reads from
  // it.
  const int rc = m_usb->Bulk(static_cast<uint8_t>(endpoint & 0x7F), static_cast<uint8_t*>(const_cast<void*>(bytes)),
                             static_cast<int>(count), &sent, static_cast<unsigned>(m_writeTimeout));
  if (done) *done = static_cast<UINT>(sent);
  return USBE2HRES(rc);
}

HRESULT CProjUsb::SetReadTimeout(int ms) {
  // Unlike in CProjUsb2, a negative value is reported to the caller. 0 waits without limit.
  if (ms < 0) return E_INVALIDARG;
  m_readTimeout = ms;
  return S_OK;
}

HRESULT CProjUsb::SetWriteTimeout(int ms) {
  if (ms < 0) return E_INVALIDARG;
  m_writeTimeout = ms;
  return S_OK;
}
