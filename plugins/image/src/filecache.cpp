#include "filecache.h"

#include <QFile>
#include <QImageReader>
#include <new>

#include "modelcore/interfaces/imagelib.h"
#include "pathresolve.h"
#include "pixelformattable.h"
#include "platform/picturefile.h"

namespace {

// What a file tells about itself. The format is the header's whenever the
// reader knows it, so that the answers before and after decoding agree.
struct FileFacts {
  QSize size;
  QImage::Format format = QImage::Format_Invalid;
};

// Reads the facts of `path` and decodes it, keeping the picture in `picture`
// when one is given. A header alone proves nothing: a file counts as readable
// only when its whole picture is there and decodes, so that a cut-off file is
// unreadable to every caller and not drawn as an area of the size its header
// claims, filled with whatever the decoder makes up.
bool ReadFile(const QString& path, FileFacts& facts, QImage* picture) {
  QFile file;
  QImageReader reader;
  if (!OpenWholePicture(path, file, reader)) return false;
  facts.format = reader.imageFormat();
  QImage img = reader.read();
  if (img.isNull()) return false;
  facts.size = img.size();
  if (facts.format == QImage::Format_Invalid) facts.format = img.format();
  if (picture) *picture = std::move(img);
  return true;
}

}  // namespace

CImageFile::CImageFile(ImageFileCache* cache, QString key, QString folder, QString path, bool refused)
    : m_cache(cache),
      m_key(std::move(key)),
      m_folder(std::move(folder)),
      m_path(std::move(path)),
      m_name(imgpath::FileName(m_path).toUpper()),
      m_refused(refused) {}

void CImageFile::Release() {
  if (--m_refs > 0) return;
  if (m_cache) m_cache->Remove(this);
  delete this;
}

QString CImageFile::FilePath() {
  if (m_refused) return {};
  if (m_real.isEmpty() || !QFile::exists(m_real)) m_real = imgpath::Resolve(m_folder, m_path);
  if (!m_real.isEmpty()) return m_real;
  const QString name = imgpath::FileName(m_path);
  return m_path.left(m_path.size() - name.size()) + m_name;
}

QImage CImageFile::Decode() {
  if (m_picture.isNull() && !m_failed) {
    FileFacts facts;
    if (!ReadFile(FilePath(), facts, &m_picture)) {
      SetFailed();
      return {};
    }
    Remember(facts.size, facts.format);
    if (m_cache) m_cache->Kept(this);
  }
  if (m_cache) m_lastUse = m_cache->NextUse();
  return m_picture;
}

void CImageFile::Probe() {
  if (m_failed || m_type != kProjImageTypeUnknown) return;
  FileFacts facts;
  if (!ReadFile(FilePath(), facts, nullptr)) {
    SetFailed();  // not decoded again until unloaded
    return;
  }
  Remember(facts.size, facts.format);
}

void CImageFile::Remember(QSize size, QImage::Format format) {
  m_type = kProjImageTypeBitmap;
  m_width = size.width();
  m_height = size.height();
  m_pixelFormat = GdipPixelFormatOf(format);
}

SIZE CImageFile::GetSize() {
  Probe();
  return SIZE{m_width, m_height};
}

int CImageFile::GetType() {
  Probe();
  return m_type;
}

int CImageFile::GetPixelFormat() {
  Probe();
  return m_pixelFormat;
}

void CImageFile::SetFailed() {
  Forget();
  m_failed = true;
}

void CImageFile::DropPicture() {
  if (m_cache) m_cache->Dropped(this);
  m_keptBytes = 0;
  m_picture = QImage();
}

void CImageFile::Forget() {
  DropPicture();
  m_type = kProjImageTypeUnknown;
  m_pixelFormat = 0;
  m_width = -1;
  m_height = -1;
}

void CImageFile::Unload() {
  Forget();
  m_failed = false;
}

ImageFileCache::~ImageFileCache() {
  for (auto& [key, entry] : m_entries) {
    entry->m_cache = nullptr;
    entry->Unload();
  }
}

CImageFile* ImageFileCache::Acquire(const QString& folder, const QString& path) {
  const QString key = path.toUpper();
  auto it = m_entries.find(key);
  CImageFile* entry = nullptr;
  if (it != m_entries.end()) {
    entry = it->second;
  } else {
    entry = new (std::nothrow) CImageFile(this, key, folder, path);
    if (!entry) return nullptr;
    try {
      m_entries.emplace(key, entry);
    } catch (...) {
      delete entry;
      return nullptr;
    }
  }
  entry->AddRef();
  return entry;
}

CImageFile* ImageFileCache::Refused(const QString& folder, const QString& path) {
  CImageFile* entry = new (std::nothrow) CImageFile(nullptr, path.toUpper(), folder, path, true);
  if (entry) entry->AddRef();
  return entry;
}

void ImageFileCache::Remove(CImageFile* entry) {
  Dropped(entry);
  auto it = m_entries.find(entry->m_key);
  if (it != m_entries.end() && it->second == entry) m_entries.erase(it);
}

void ImageFileCache::Kept(CImageFile* entry) {
  entry->m_keptBytes = entry->m_picture.sizeInBytes();
  m_keptBytes += entry->m_keptBytes;
  while (m_keptBytes > m_bound) {
    CImageFile* oldest = nullptr;
    for (const auto& [key, other] : m_entries)
      if (other != entry && other->m_keptBytes > 0 && (!oldest || other->m_lastUse < oldest->m_lastUse)) oldest = other;
    if (!oldest) break;
    oldest->DropPicture();
  }
}

void ImageFileCache::Dropped(CImageFile* entry) {
  m_keptBytes -= entry->m_keptBytes;
  entry->m_keptBytes = 0;
}
