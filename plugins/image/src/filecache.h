// Decoded pictures shared by every image of the same file.
#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <unordered_map>

#include "platform/wintypes.h"

class ImageFileCache;

// One file of the image folder as the images see it. Counted by the images that
// use it; at 0 it leaves its cache and dies with its picture. An entry outlives
// its cache when images outlive their library: it then works on alone.
class CImageFile {
 public:
  // A refused file is never opened: it acts as a missing one.
  CImageFile(ImageFileCache* cache, QString key, QString folder, QString path, bool refused = false);
  CImageFile(const CImageFile&) = delete;
  CImageFile& operator=(const CImageFile&) = delete;

  void AddRef() { ++m_refs; }
  void Release();

  const QString& Key() const { return m_key; }
  // Real path on disk; the stored path with an upper-case name when missing;
  // empty when refused.
  QString FilePath();
  // The upper-case file-name part.
  const QString& FileName() const { return m_name; }

  // The picture, decoded on first use; null when the file cannot be decoded (it
  // is then not tried again until Unload).
  const QImage* Decode();
  SIZE GetSize();
  int GetType();
  int GetPixelFormat();
  void Unload();

 private:
  friend class ImageFileCache;
  ~CImageFile() = default;
  // Reads size, type and pixel format by decoding the picture, without keeping
  // it; a picture that does not decode is marked as failed.
  void Probe();
  void Remember(QSize size, QImage::Format format);
  void SetFailed();
  void Forget();

  ImageFileCache* m_cache;
  int m_refs = 0;
  QString m_key;     // full path in upper case
  QString m_folder;  // the image folder the path was joined to
  QString m_path;    // as joined: folder's case, the name as stored
  QString m_name;    // upper-case file-name part
  QString m_real;    // last resolved real path
  int m_width = -1;
  int m_height = -1;
  int m_pixelFormat = 0;
  int m_type = 0;
  bool m_failed = false;
  bool m_refused = false;
  std::unique_ptr<QImage> m_picture;
};

// Entries by full path in upper case, within one library.
class ImageFileCache {
 public:
  ImageFileCache() = default;
  ImageFileCache(const ImageFileCache&) = delete;
  ImageFileCache& operator=(const ImageFileCache&) = delete;
  // Frees every picture; entries still used by images live on without the cache.
  ~ImageFileCache();

  // The entry of `path` (joined to `folder`), created on first use, with a
  // reference taken for the caller; null when it cannot be made.
  CImageFile* Acquire(const QString& folder, const QString& path);
  // An entry of its own, outside every cache, for a path that must never be
  // opened; null when it cannot be made.
  static CImageFile* Refused(const QString& folder, const QString& path);

 private:
  friend class CImageFile;
  void Remove(CImageFile* entry);

  std::unordered_map<QString, CImageFile*> m_entries;
};

// True for ".EMF" and ".WMF" names, without case.
bool IsMetafileName(const QString& path);
