// An image loaded from a file and drawn scaled with high quality; it can keep
// the path it was loaded from so that loading the same path again decodes
// nothing. A file is read as every program reads pictures (picturefile.h): one
// that does not hold its whole picture, or a metafile, fails to load.
#pragma once

#include <QImage>
#include <QString>

#include "platform/wintypes.h"

class QPainter;
class QRect;

class CMyImage {
 public:
  // What is held: nothing or a bitmap (a metafile would be 2; none loads here).
  enum Kind { kNone = 0, kBitmap = 1 };

  // A null or empty path: FALSE and nothing changes. The held image is kept
  // when it was loaded with remembering from the same path; otherwise the file
  // is decoded anew. TRUE exactly when an image is held afterwards.
  BOOL Load(const QString& path, BOOL rememberPath);
  // Draws the image scaled into `destination`; FALSE without an image.
  BOOL Draw(QPainter& painter, const QRect& destination) const;

  int GetKind() const { return m_kind; }
  UINT GetWidth() const { return m_width; }
  UINT GetHeight() const { return m_height; }
  const QImage& GetImage() const { return m_image; }
  // The path the held image was loaded from when remembering was asked; else empty.
  const QString& GetPath() const { return m_path; }

 private:
  int m_kind = kNone;
  UINT m_width = 0;
  UINT m_height = 0;
  QImage m_image;
  QString m_path;
};
