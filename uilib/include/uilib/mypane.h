// The base of docking panes: an optional toolbar over one content window that
// fills the rest. The pane's focus goes to its content.
#pragma once

#include <QDockWidget>

class QToolBar;
class QVBoxLayout;

class CMyPane : public QDockWidget {
 public:
  // `objectName` keeps the pane's place in the stored layout.
  CMyPane(const QString& title, const QString& objectName, QWidget* parent = nullptr);

  // Takes ownership; either may be set once. The toolbar stands at the top at
  // its own height, the content below it.
  void SetToolBar(QToolBar* toolBar);
  void SetContent(QWidget* content);
  QToolBar* GetToolBar() const { return m_toolBar; }
  QWidget* GetContent() const { return m_content; }

 private:
  QToolBar* m_toolBar = nullptr;
  QWidget* m_content = nullptr;
  QVBoxLayout* m_layout;
};
