/*
 * Hosts the page view and the image view, keeps at most one view active, and paints the
 * background, with a version text while no image is loaded. SetView does the switching;
 * resizeEvent then keeps the active view as large as the client.
 */
#include "simapp/myclient.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/strformat.h"
#include "simapp/imageview.h"
#include "simapp/pageview.h"
#include "simcore/appdata.h"

CMyClient::CMyClient(CAppData& app, QWidget* parent)
    : CMyViewHost(parent), m_imageLoaded([&runtime = app.Runtime()] { return runtime.IsLoaded() != FALSE; }) {
  // With this attribute Qt does not erase the background, so paintEvent has to fill the exposed
  // rectangle before it returns.
  setAttribute(Qt::WA_OpaquePaintEvent);
  m_pageView = new CPageView(app, this);
  m_pageView->setObjectName(QStringLiteral("PageView"));
  m_imageView = new CImageView(app, this);
  m_imageView->setObjectName(QStringLiteral("ImageView"));
  m_version = FormatV(QStringLiteral("Panelwright ver %u.%u\nBuild %s\n"), 3u, 1u, QStringLiteral(PROJ_BUILD_DATE));
}

void CMyClient::SetView(CMyView* view) {
  if (view == m_active) return;
  // A view that was inactive missed earlier resizes, so it gets the client's current size before
  // it is shown.
  if (view) view->setGeometry(rect());
  if (m_active) m_active->HideView();
  m_active = view;
  if (m_active) m_active->ShowView();
  update();
}

void CMyClient::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().color(QPalette::Dark));
  if (m_imageLoaded && m_imageLoaded()) return;
  const QFontMetrics metrics = fontMetrics();
  const QSize x(metrics.horizontalAdvance(QLatin1Char('X')), metrics.height());
  painter.setPen(palette().color(QPalette::WindowText));
  const QRect area(0, 0, width() - x.width(), height() - x.height());
  painter.drawText(area, Qt::AlignRight | Qt::AlignBottom, m_version);
}

void CMyClient::resizeEvent(QResizeEvent* event) {
  CMyViewHost::resizeEvent(event);
  if (m_active && m_active->geometry() != rect()) m_active->setGeometry(rect());
}
