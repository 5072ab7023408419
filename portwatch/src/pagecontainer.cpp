#include "pagecontainer.h"

#include <QPalette>

CPageContainer::CPageContainer(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, p.color(QPalette::Dark));  // the application workspace colour
  setPalette(p);
  setCursor(Qt::ArrowCursor);
}

void CPageContainer::SetPage(QWidget* page) {
  m_page = page;
  if (m_page) m_page->setGeometry(rect());
}

void CPageContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_page) m_page->setGeometry(rect());
}
