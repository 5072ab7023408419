/*
 * Builds the upload window and offers setters for what changes in it. It holds no upload logic:
 * the host connects to the buttons and calls the setters, which touch widgets directly and so
 * belong on the user-interface thread. SetBusy alone decides which buttons can be pressed.
 */
#include "hostwnd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* NewButton(const QString& name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CHostWnd::CHostWnd() {
  setObjectName(QStringLiteral("CHostWnd"));
  setWindowTitle(QStringLiteral("Panelwright 工程上传"));
  m_childArea = new QVBoxLayout;
  m_childArea->setContentsMargins(0, 0, 0, 0);
  m_status = new QLabel;
  m_status->setObjectName(QStringLiteral("status"));
  // Status texts are shown literally, so characters that look like markup are not interpreted.
  m_status->setTextFormat(Qt::PlainText);
  m_progress = new QProgressBar;
  m_progress->setObjectName(QStringLiteral("progress"));
  m_progress->setRange(0, 100);
  m_progress->setValue(0);
  m_choose = NewButton(QStringLiteral("choose"), QStringLiteral("打开(&O)..."));
  m_upload = NewButton(QStringLiteral("upload"), QStringLiteral("上传(&U)"));
  m_abort = NewButton(QStringLiteral("abort"), QStringLiteral("中止(&A)"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_choose);
  buttons->addStretch();
  buttons->addWidget(m_upload);
  buttons->addWidget(m_abort);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(m_childArea, 1);
  layout->addWidget(m_status);
  layout->addWidget(m_progress);
  layout->addLayout(buttons);
  // No image is open yet, so only the choose button starts enabled.
  SetBusy(false, false);
  resize(460, 240);
}

void CHostWnd::SetChildWindow(QWidget* child) {
  // This only takes the old window out of the layout; it is neither hidden nor deleted, which
  // remains its owner's task.
  if (m_child) m_childArea->removeWidget(m_child);
  m_child = child;
  if (child) {
    m_childArea->addWidget(child);
    child->show();
  }
}

void CHostWnd::SetStatusText(const QString& text) { m_status->setText(text); }

void CHostWnd::SetPercent(int percent) { m_progress->setValue(percent); }

void CHostWnd::SetBusy(bool busy, bool canUpload) {
  m_choose->setEnabled(!busy);
  m_upload->setEnabled(!busy && canUpload);
  m_abort->setEnabled(busy);
}
