// The base of the views that a client window shows one at a time. The client
// window (a CMyViewHost) decides which view is shown; a view asks it to show
// itself or nothing.
#pragma once

#include <QWidget>

#include "uilib/wuxviewbase.h"

class CMyView;

// A window that shows at most one of its child views.
class CMyViewHost : public QWidget {
 public:
  explicit CMyViewHost(QWidget* parent = nullptr) : QWidget(parent) {}
  virtual CMyView* GetShownView() const = 0;
  // Shows that view (null: none), hiding the one shown before.
  virtual void SetView(CMyView* view) = 0;
};

class CMyView : public CWuxViewBase {
 public:
  explicit CMyView(QWidget* parent = nullptr);

  virtual void ShowView() { show(); }
  virtual void HideView() { hide(); }

  // Becomes the host's shown view unless it is already.
  void Activate();
  // Leaves the host without a view when this one is shown.
  void Deactivate();

 private:
  CMyViewHost* Host() const;
  CWuxBorder m_border;
};
