// The main window's client area. It shows one of its two views at a time (the
// simulated screen and the image view of the resource lists) over the
// workspace colour, and while no image is loaded the program's version in its
// bottom-right corner.
#pragma once

#include <QString>
#include <functional>

#include "uilib/myview.h"

class CAppData;
class CImageView;
class CPageView;

class CMyClient : public CMyViewHost {
 public:
  explicit CMyClient(CAppData& app, QWidget* parent = nullptr);

  CPageView* GetPageView() const { return m_pageView; }
  CImageView* GetImageView() const { return m_imageView; }
  CMyView* GetShownView() const override { return m_active; }
  // Shows that view over the whole client area (null: none), hiding the one
  // shown before.
  void SetView(CMyView* view) override;
  // "Panelwright ver 3.1\nBuild <the program's build date>\n".
  const QString& GetVersionText() const { return m_version; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  CPageView* m_pageView;
  CImageView* m_imageView;
  QString m_version;
  CMyView* m_active = nullptr;
  std::function<bool()> m_imageLoaded;
};
