// Helpers shared by the compiled-image writer and loader.
#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <cerrno>

#include "modelcore/format/binfile.h"

// Header bytes 0..7 and 24..4095: everything but the digest itself.
inline void AddHeaderToDigest(QCryptographicHash& md5, const PRJBIN_HEADER& header) {
  const auto* bytes = reinterpret_cast<const char*>(&header);
  constexpr qsizetype kAfterDigest = offsetof(PRJBIN_HEADER, format);
  md5.addData(QByteArrayView(bytes, offsetof(PRJBIN_HEADER, digest)));
  md5.addData(QByteArrayView(bytes + kAfterDigest, kPrjBinHeaderSize - kAfterDigest));
}

// The Win32 error of a failed file open as an HRESULT; a missing folder is
// "path not found", as Windows reports it.
inline HRESULT FileOpenError(const QString& path, int err) {
  if (!QFileInfo(path).absoluteDir().exists()) return HResultFromWin32(ERROR_PATH_NOT_FOUND);
  return HResultFromErrno(err);
}
