// The contact window of the help menu: a background picture over the whole
// window with a card picture at its left, without caption; a left click
// anywhere closes it with OK.
#pragma once

#include <QDialog>

class CDlgAbout : public QDialog {
 public:
  explicit CDlgAbout(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPixmap m_background;  // picture 168
  QPixmap m_card;        // picture 221
};
