// CUsb: the extension's USB link. It sends one part of a compiled image (its
// digest compared first, its two data resources only when the module's digest
// differs) and turns accepted bytes into the host's percentage.
#pragma once

#include <cstdint>

#include "modelcore/device/usb.h"
#include "modelcore/format/binfile.h"
#include "platform/strformat.h"

struct IProjUploadProgress;

// Bytes of the running upload and where its percentage goes (no sink: nowhere).
struct UploadProgress {
  uint64_t done = 0;
  uint64_t total = 0;
  IProjUploadProgress* sink = nullptr;
};

// One part of the download: its digest resource and module digest code, and its
// two data resources with the codes that announce them.
struct UploadPart {
  UINT digest;
  int digestCode;
  UINT data[2];
  int dataCodes[2];
  UINT failureMessage;
};

inline constexpr UploadPart kUploadFonts{5, 0xF012, {3, 4}, {0xF001, 0xF002}, 5014};
inline constexpr UploadPart kUploadImages{8, 0xF013, {6, 7}, {0xF003, 0xF004}, 5015};
inline constexpr UploadPart kUploadConfig{2, 0xF011, {0, 1}, {0xF005, 0xF006}, 5013};

class CUsb final : public CProjUsb2 {
 public:
  static constexpr int kModelCode = 0xF014;
  static constexpr UINT kModelChars = 36;
  static constexpr int kDigestTimeout = 1000;
  static constexpr int kDataTimeout = 5000;

  // Adds the bytes to the record (never past its total) and shows the percentage.
  int UpdateProgress(UINT bytes) override;

  // Sends `part` of the held image, counting into `progress`. The read time-out
  // is restored afterwards. S_OK, a reply result, or the failing call's result.
  HRESULT SendPart(const UploadPart& part, UploadProgress* progress);
  void SetProgress(UploadProgress* progress) { m_progress = progress; }

  void HoldImage(IProjBinFileLoader* image) { m_image.Reset(image); }
  IProjBinFileLoader* GetImage() const { return m_image.get(); }
  // The failure text of the last operation.
  CVelStrFormat& Failure() { return m_failure; }

 private:
  HRESULT ModuleHasDigest(const UploadPart& part, bool* same);
  HRESULT SendResource(UINT id, int code);

  UploadProgress* m_progress = nullptr;
  CVelStrFormat m_failure;
  CVelObjPtr<IProjBinFileLoader> m_image;
};
