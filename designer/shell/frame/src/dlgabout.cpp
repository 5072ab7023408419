#include "shellframe/dlgabout.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// 300 x 200 dialog units of the designer's 9-point dialog font.
constexpr QSize kSize(450, 325);

}  // namespace

CDlgAbout::CDlgAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_background(QStringLiteral(":/designer/contact168.jpg")),
      m_card(QStringLiteral(":/designer/contact221.jpg")) {
  setObjectName(QStringLiteral("300"));
  setFixedSize(kSize);
  // The pictures cover the whole window: nothing is erased first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CDlgAbout::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::Antialiasing);
  p.drawPixmap(rect(), m_background);
  p.drawPixmap(30, (height() - m_card.height()) / 2, m_card);
}

void CDlgAbout::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    accept();
  else
    QDialog::mousePressEvent(event);
}
