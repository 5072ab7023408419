// The image folder's content index: every file of the folder by the MD5 digest
// of its content, kept in the folder as "files.xml", so that a picture imported
// twice is stored once.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/wintypes.h"

class CImageFileMgr {
 public:
  struct CFileSig {
    std::array<uint8_t, 16> bytes{};
    friend bool operator==(const CFileSig&, const CFileSig&) = default;
  };
  // The sum of the digest's four 32-bit words.
  struct CFileSigHash {
    size_t operator()(const CFileSig& sig) const;
  };

  // The MD5 of a regular file's content; none when it cannot be read.
  static std::optional<CFileSig> Digest(const QString& path);

  // Keeps `folder` (blanks and trailing separators removed) and indexes it from
  // its "files.xml", or by hashing its picture files when that cannot be read.
  // The index is not cleared first. FALSE for an empty folder.
  BOOL OpenFolder(const QString& folder);
  // Writes "files.xml" when the index changed; a failed write keeps the change
  // for the next call. S_OK or the failure.
  HRESULT SaveIndex();
  // The path of the file in the folder that holds the content of `source`:
  // an indexed file with the same content, `source` itself when it lies in the
  // folder, or a fresh copy. Empty on failure.
  QString Import(const QString& source);

  const QString& Folder() const { return m_folder; }

 private:
  bool ReadIndexFile(const QString& path);
  void ScanFolder();
  // Copies `source` to `name` in the folder unless a file of that name exists
  // there, in any case; the new path or empty.
  QString CopyInto(const QString& source, const QString& name) const;

  QString m_folder;
  std::unordered_map<CFileSig, QString, CFileSigHash> m_index;
  bool m_changed = false;
};
