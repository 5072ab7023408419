#include "pagecontainer.h"

#include <QPainter>

CPageContainer::CPageContainer(QWidget* parent) : QWidget(parent) { setCursor(Qt::ArrowCursor); }

// The workspace colour shows where no page covers the container; pages keep the
// dialog's own palette.
void CPageContainer::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), palette().color(QPalette::Dark)); }

void CPageContainer::SetPage(QWidget* page) {
  m_page = page;
  if (m_page) m_page->setGeometry(rect());
}

void CPageContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_page) m_page->setGeometry(rect());
}
