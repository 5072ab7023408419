// The frame's client area: the workspace behind the editor view. It shows the
// page, keyboard or menu that is opened (events 3, 8, 13) in one editor view,
// and no view once that page is being removed or the project closes. The view
// that the client shows is the frame's active view, the first target of its
// commands.
#pragma once

#include "platform/wintypes.h"
#include "uilib/myview.h"

class CDrawObjView;

class CMyClient : public CMyViewHost {
 public:
  explicit CMyClient(QWidget* parent = nullptr);
  ~CMyClient() override;

  CMyView* GetShownView() const override { return m_shown; }
  void SetView(CMyView* view) override;
  // The shown editor view, null when none is shown.
  CDrawObjView* GetActiveView() const;
  // Shows no view, the editor view leaving its page.
  void ClearView();
  // Repaints the shown view whole (after fonts changed).
  void RedrawView();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  static long OnEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR p2);

  CDrawObjView* m_pageView;
  CMyView* m_shown = nullptr;
};
