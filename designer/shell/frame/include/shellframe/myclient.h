// The frame's client area: the workspace that shows at most one of its four
// views, the page, keyboard and menu editors (children 100, 101, 102) and the
// user-image view (103). The views show themselves when their item is opened
// and leave when it is removed; every switch is announced with event 35 (new
// view, old view). Closing the project leaves no view. The view shown is the
// frame's active view, the first target of its commands. Without a project the
// workspace shows the product's name, version and build date at the
// bottom-right.
#pragma once

#include "platform/wintypes.h"
#include "uilib/myview.h"

class CDrawObjView;
class CEditorView;
class CImageView;

class CMyClient : public CMyViewHost {
 public:
  explicit CMyClient(QWidget* parent = nullptr);
  ~CMyClient() override;

  CMyView* GetShownView() const override { return m_shown; }
  void SetView(CMyView* view) override;
  // The shown editor view, null when none (or the image view) is shown.
  CEditorView* GetActiveView() const;
  // Shows no view.
  void ClearView() { SetView(nullptr); }
  // Repaints the shown view whole at once (after fonts changed).
  void RedrawView();

  CEditorView* GetEditorView(int kind) const;
  CImageView* GetImageView() const { return m_imageView; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  static long OnProjectEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR p2);
  void FitView(CMyView* view) const;

  bool m_bRegistered = false;
  CMyView* m_shown = nullptr;
  CEditorView* m_editors[3];
  CImageView* m_imageView;
};
