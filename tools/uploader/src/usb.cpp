/*
 * Sends one part of the held image over the USB link. SendPart compares the image's digest with
 * the module's through ModuleHasDigest and, if they differ, passes both data resources to
 * SendResource, which announces a resource and then streams it in packets. The first failing step
 * ends the part with its result. Bytes sent or skipped are counted into the caller's progress
 * record.
 */
#include "usb.h"

#include <algorithm>
#include <cstring>

#include "uploader/uploadext.h"
#include "uploadstrings.h"

namespace {

constexpr UINT kDigestSize = 16;

// The read time-out of the link, given back however a part ends.
class CReadTimeoutScope {
 public:
  explicit CReadTimeoutScope(CProjUsb2& link) : m_link(link), m_saved(link.GetReadTimeout()) {}
  ~CReadTimeoutScope() { m_link.SetReadTimeout(m_saved); }
  CReadTimeoutScope(const CReadTimeoutScope&) = delete;
  CReadTimeoutScope& operator=(const CReadTimeoutScope&) = delete;

 private:
  CProjUsb2& m_link;
  int m_saved;
};

}  // namespace

int CUsb::UpdateProgress(UINT bytes) {
  if (!m_progress) return 1;
  UploadProgress& p = *m_progress;
  // Capped at the total: 90 of 100 plus 2048 gives 100, not 2138.
  p.done = std::min(p.done + bytes, p.total);
  // Nothing to send counts as finished.
  if (p.sink) p.sink->SetPercent(p.total == 0 ? 100 : static_cast<int>(p.done * 100 / p.total));
  return 1;
}

HRESULT CUsb::ModuleHasDigest(const UploadPart& part, bool* same) {
  CVelObjPtr<IProjBinFileRes> res;
  HRESULT hr = m_image->OpenResource(part.digest, &res);
  if (FAILED(hr)) return hr;
  // The image's own digest is checked before the module is asked, so a bad one causes no request.
  if (res->GetSize() != kDigestSize) return UploadResult(IDS_UPLOAD_BAD_DIGEST);
  uint8_t ours[kDigestSize] = {};
  UINT got = 0;
  hr = res->Read(ours, kDigestSize, &got);
  if (FAILED(hr)) return hr;
  if (got != kDigestSize) return UploadResult(IDS_UPLOAD_SHORT_DIGEST);

  SetReadTimeout(kDigestTimeout);
  // Length, then code, low byte first: 0xF012 gives 04 00 12 F0.
  const uint8_t request[4] = {4, 0, static_cast<uint8_t>(part.digestCode & 0xFF),
                              static_cast<uint8_t>(part.digestCode >> 8)};
  hr = VRKWriteCmdNoReply(request, sizeof request);
  if (FAILED(hr)) return hr;
  uint8_t theirs[kDigestSize] = {};
  hr = ReadData(theirs, kDigestSize);
  if (FAILED(hr)) return hr;
  *same = std::memcmp(ours, theirs, kDigestSize) == 0;
  return S_OK;
}

HRESULT CUsb::SendResource(UINT id, int code) {
  CVelObjPtr<IProjBinFileRes> res;
  HRESULT hr = m_image->OpenResource(id, &res);
  if (FAILED(hr)) return hr;
  const UINT size = res->GetSize();
  // 1000 bytes under code 0xF001 give 08 00 01 F0 E8 03 00 00.
  const uint8_t request[8] = {8,
                              0,
                              static_cast<uint8_t>(code & 0xFF),
                              static_cast<uint8_t>(code >> 8),
                              static_cast<uint8_t>(size & 0xFF),
                              static_cast<uint8_t>(size >> 8 & 0xFF),
                              static_cast<uint8_t>(size >> 16 & 0xFF),
                              static_cast<uint8_t>(size >> 24)};
  int reply = 0;
  hr = VRKWriteCmd(request, sizeof request, &reply);
  if (FAILED(hr)) return hr;
  // The module answers twice, to the announcement and to the packets, and both replies must be
  // accepted.
  hr = UploadReplyResult(reply);
  if (FAILED(hr)) return hr;
  hr = VRKWritePackets(res.get(), &reply);
  if (FAILED(hr)) return hr;
  return UploadReplyResult(reply);
}

HRESULT CUsb::SendPart(const UploadPart& part, UploadProgress* progress) {
  // The pointer stays set after the return, so the record has to outlive it or be cleared with
  // SetProgress.
  m_progress = progress;
  const CReadTimeoutScope timeout(*this);
  bool same = false;
  HRESULT hr = ModuleHasDigest(part, &same);
  if (FAILED(hr)) return hr;
  if (same) {
    // A skipped part counts in full, so the percentage still reaches 100.
    UpdateProgress(m_image->GetResourceSize(part.data[0]));
    UpdateProgress(m_image->GetResourceSize(part.data[1]));
    return S_OK;
  }
  SetReadTimeout(kDataTimeout);
  for (int i = 0; i < 2; ++i) {
    hr = SendResource(part.data[i], part.dataCodes[i]);
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}
