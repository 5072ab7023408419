// CHostWnd: uploadhost's window. The extension's information window sits on top,
// then the status line and the progress bar, then the buttons to choose an
// image, upload it and abort the upload.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class CHostWnd final : public QWidget {
 public:
  CHostWnd();

  // Places the extension's window above the status line; null removes it.
  void SetChildWindow(QWidget* child);
  void SetStatusText(const QString& text);
  void SetPercent(int percent);
  // While an upload runs only Abort is enabled; otherwise Upload needs an image.
  void SetBusy(bool busy, bool canUpload);

  QPushButton* ChooseButton() const { return m_choose; }
  QPushButton* UploadButton() const { return m_upload; }
  QPushButton* AbortButton() const { return m_abort; }

 private:
  QVBoxLayout* m_childArea;
  QWidget* m_child = nullptr;
  QLabel* m_status;
  QProgressBar* m_progress;
  QPushButton* m_choose;
  QPushButton* m_upload;
  QPushButton* m_abort;
};
