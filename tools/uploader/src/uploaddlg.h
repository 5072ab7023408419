// CUploadDlg: the extension's information window, a child without caption inside
// the host's window. Its read-only edit 3000 fills it and shows the image's
// model, name and build time.
#pragma once

#include <QWidget>

class QPlainTextEdit;

class CUploadDlg final : public QWidget {
 public:
  static constexpr int kInfoEdit = 3000;

  explicit CUploadDlg(QWidget* parent);
  // "\r\n" in the text is one line break.
  void SetInfo(const QString& text);

 private:
  QPlainTextEdit* m_info;
};
