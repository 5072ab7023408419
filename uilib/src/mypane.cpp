/*
 * A dock pane whose body stacks a tool bar above one content widget; each place is filled once,
 * and later or null calls change nothing.
 */
#include "uilib/mypane.h"

#include <QToolBar>
#include <QVBoxLayout>

CMyPane::CMyPane(const QString& title, const QString& objectName, QWidget* parent) : QDockWidget(title, parent) {
  setObjectName(objectName);
  auto* body = new QWidget(this);
  m_layout = new QVBoxLayout(body);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
  setWidget(body);
}

void CMyPane::SetToolBar(QToolBar* toolBar) {
  if (m_toolBar || !toolBar) return;
  m_toolBar = toolBar;
  // Index 0 puts the bar on top even when the content was added first.
  m_layout->insertWidget(0, toolBar);
}

void CMyPane::SetContent(QWidget* content) {
  if (m_content || !content) return;
  m_content = content;
  m_layout->addWidget(content, 1);
  widget()->setFocusProxy(content);
  setFocusProxy(content);
}
