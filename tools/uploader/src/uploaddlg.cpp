#include "uploaddlg.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QVBoxLayout>

CUploadDlg::CUploadDlg(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CUploadDlg"));
  m_info = new QPlainTextEdit;
  m_info->setObjectName(QString::number(kInfoEdit));
  m_info->setReadOnly(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_info);
  // 245 x 63 dialog units: a quarter of the average character width and an
  // eighth of the line height each.
  const QFontMetrics metrics(font());
  resize(245 * metrics.averageCharWidth() / 4, 63 * metrics.height() / 8);
}

void CUploadDlg::SetInfo(const QString& text) {
  QString plain = text;
  m_info->setPlainText(plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
