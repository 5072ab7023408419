// portwatch's traffic log: every byte string sent or received as a line of hex
// bytes behind a coloured "Tx" or "Rx" tag that tells what became of it.
#pragma once

#include "uilib/mylogwnd.h"

class CLogWnd : public CMyLogWnd {
 public:
  explicit CLogWnd(QWidget* parent = nullptr);

  struct Tag {
    const char* text;
    QRgb background;
    QRgb foreground;
  };
  // The tag of a kind; null for kinds that draw none.
  static const Tag* TagOf(int kind);

 protected:
  void DrawUserArea(QPainter& painter, const QRect& area, int line) override;
};
