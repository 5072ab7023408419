/*
 * Loads a picture into memory and draws it scaled to a rectangle.
 */
#include "shellbase/myimage.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include "platform/picturefile.h"

BOOL CMyImage::Load(const QString& path, BOOL rememberPath) {
  if (path.isEmpty()) return FALSE;
  // A remembered path is answered from memory, so later changes to that file are not seen.
  if (m_kind != kNone && !m_path.isEmpty() && m_path == path) return TRUE;
  // Dropped before reading, so a failed load leaves no old picture.
  m_image = QImage();
  QFile file;
  QImageReader reader;
  if (OpenWholePicture(path, file, reader)) {
    // Applies the orientation stored in the file, so width and height below are those of the
    // turned picture.
    reader.setAutoTransform(true);
    m_image = reader.read();
  }
  m_kind = m_image.isNull() ? kNone : kBitmap;
  m_width = m_kind == kNone ? 0 : static_cast<UINT>(m_image.width());
  m_height = m_kind == kNone ? 0 : static_cast<UINT>(m_image.height());
  m_path = m_kind != kNone && rememberPath ? path : QString();
  return m_kind != kNone;
}

BOOL CMyImage::Draw(QPainter& painter, const QRect& destination) const {
  if (m_kind == kNone) return FALSE;
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(destination, m_image);
  painter.restore();
  return TRUE;
}
