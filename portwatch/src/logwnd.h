// portwatch's traffic log: every byte string sent or received as a line of hex
// bytes behind a coloured "Tx" or "Rx" tag that tells what became of it. Its
// context menu sends a logged line again, copies it, adds it to the favourites
// or clears the log.
#pragma once

#include <memory>

#include "uilib/mylogwnd.h"

class CCommLink;
class CFavoriteList;
class QMenu;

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

  // What the menu's commands act on; both outlive the window.
  void SetTargets(CCommLink* link, CFavoriteList* favourites);
  // Menu 131 as it would open now: every command needs a current line with text.
  std::unique_ptr<QMenu> CreatePopupMenu();

 protected:
  void DrawUserArea(QPainter& painter, const QRect& area, int line) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QString CurrentText() const;
  void OnSendLine();
  void OnAddToFavourites();

  CCommLink* m_link = nullptr;
  CFavoriteList* m_favourites = nullptr;
};
