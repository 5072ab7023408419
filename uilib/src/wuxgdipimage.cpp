/*
 * Builds picture filters from the formats that both Qt's image readers and IsPictureFormatRead
 * accept.
 */
#include "uilib/wuxgdipimage.h"

#include <QImageReader>

#include "platform/wholefile.h"

QStringList CWuxGdipImage::GetDecoderPatterns() {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    if (IsPictureFormatRead(format)) patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
  }
  // Names that differ only in case have become equal by now and would otherwise appear twice.
  patterns.removeDuplicates();
  patterns.sort();
  return patterns;
}

QString CWuxGdipImage::GetOpenFilter(const QString& allTypesText) {
  const QStringList patterns = GetDecoderPatterns();
  QStringList entries{allTypesText + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')};
  for (const QString& pattern : patterns) {
    // Dropping the two characters "*." leaves the bare format name for the entry's text.
    entries << pattern.mid(2).toUpper() + QStringLiteral(" (") + pattern + QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}
