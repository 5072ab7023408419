#include "dlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

#include "query.h"

CDlg::CDlg(QWidget* parent, std::unique_ptr<IUsbDeviceWatch> watch) : QDialog(parent), m_watch(std::move(watch)) {
  setObjectName(QStringLiteral("CDlg"));
  setWindowTitle(QStringLiteral("Panelwright 彩屏固件版本检测"));
  m_text = new QLabel(QStringLiteral("ver"));
  m_text->setObjectName(QString::number(kText));
  m_text->setAlignment(Qt::AlignCenter);
  m_text->setMargin(12);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_text);
  // 72 x 29 dialog units: a quarter of the average character width and an
  // eighth of the line height each.
  const QFontMetrics metrics(font());
  resize(72 * metrics.averageCharWidth() / 4, 29 * metrics.height() / 8);
  // Watching starts first, so that no change is missed between the two.
  if (m_watch) m_watch->Start([this] { OnDeviceChange(); });
  Query();
}

// The watch stops before the window it reports to goes.
CDlg::~CDlg() { m_watch.reset(); }

void CDlg::OnDeviceChange() {
  if (m_pending.exchange(true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_pending = false;
        Query();
      },
      Qt::QueuedConnection);
}

void CDlg::Query() {
  QString text = QueryModule();
  m_text->setText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // Grow to show a longer text whole.
  resize(size().expandedTo(sizeHint()));
}
