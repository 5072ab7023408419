// Decoded pictures shared by every image of the same file.
#pragma once

#include <QImage>
#include <QString>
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

  // The picture, decoded on first use and shared with the entry, which may drop
  // its own copy when the cache needs the room; null when the file cannot be
  // decoded (it is then not tried again until Unload).
  QImage Decode();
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
  // Drops the kept picture alone; what was read of the file stays known.
  void DropPicture();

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
  QImage m_picture;
  qsizetype m_keptBytes = 0;  // what the cache counts for the picture
  quint64 m_lastUse = 0;      // the cache's use counter when last decoded or asked
};

// Entries by full path in upper case, within one library. The decoded pictures
// it keeps are bounded in bytes: the least recently used are dropped first.
class ImageFileCache {
 public:
  // The library's bound: 256 MiB, a picture at Qt's allocation limit or a few
  // dozen photos at screen size.
  static constexpr qsizetype kKeptBytes = qsizetype{256} << 20;

  // `keptBytes`: the bytes of decoded pictures kept at most; the picture just
  // decoded stays even when it alone passes them.
  explicit ImageFileCache(qsizetype keptBytes = kKeptBytes) : m_bound(keptBytes) {}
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
  // Counts the picture `entry` has just kept and drops the least recently used
  // pictures of the other entries while the kept ones pass the bound.
  void Kept(CImageFile* entry);
  // Stops counting the picture of `entry`, which it drops.
  void Dropped(CImageFile* entry);
  quint64 NextUse() { return ++m_uses; }

  std::unordered_map<QString, CImageFile*> m_entries;
  qsizetype m_bound;
  qsizetype m_keptBytes = 0;
  quint64 m_uses = 0;
};
