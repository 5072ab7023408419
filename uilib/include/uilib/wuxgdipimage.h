// Image-file filters for file dialogs, built from the formats this system reads:
// those QImageReader decodes that the whole-file check knows.
#pragma once

#include <QString>
#include <QStringList>

class CWuxGdipImage {
 public:
  // "*.bmp *.gif *.jpg ..." in name order, one pattern per readable format.
  static QStringList GetDecoderPatterns();
  // An open-file filter in Qt's form: first "<allTypesText> (<every pattern>)",
  // then one entry per format ("PNG (*.png)").
  static QString GetOpenFilter(const QString& allTypesText);
};
