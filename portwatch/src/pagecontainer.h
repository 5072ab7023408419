// The window that hosts the visible command page and keeps it at its whole size.
#pragma once

#include <QWidget>

class CPageContainer : public QWidget {
 public:
  explicit CPageContainer(QWidget* parent = nullptr);
  // The page that follows the container's size; null for none.
  void SetPage(QWidget* page);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* m_page = nullptr;
};
