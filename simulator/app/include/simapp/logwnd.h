// The simulator's log window: each line carries a coloured tag for its kind
// (green, yellow and red boxes for notes; "Tx" and "Rx" for frames), and a
// context menu ("LogPanePopup") whose one command clears the log.
#pragma once

#include <QColor>
#include <memory>

#include "simcore/logmgr.h"
#include "uilib/mylogwnd.h"

class QMenu;

class CLogWnd : public CMyLogWnd {
 public:
  struct Tag {
    QString text;  // "Tx", "Rx" or none
    QColor background;
    QColor color;
  };
  // The tag of a kind; false for a kind without one (0 and unknown kinds).
  static bool GetTag(int kind, Tag* tag);

  explicit CLogWnd(QWidget* parent = nullptr);

  // What the log manager writes to; it lives as long as the window.
  ILogWindow* GetSink() { return &m_sink; }
  // The context menu as it would open now: 32808 "清空(&C)", enabled while the
  // log holds a line.
  std::unique_ptr<QMenu> CreatePopupMenu();

 protected:
  void DrawUserArea(QPainter& painter, const QRect& area, int line) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class Sink : public ILogWindow {
   public:
    explicit Sink(CLogWnd& wnd) : m_wnd(wnd) {}
    void AppendBytes(int kind, const BYTE* bytes, int count) override { m_wnd.PostBytes(kind, bytes, count); }
    void AppendText(int kind, const QString& text) override { m_wnd.PostText(kind, text); }

   private:
    CLogWnd& m_wnd;
  };
  void UpdateTagWidth();

  Sink m_sink{*this};
};
