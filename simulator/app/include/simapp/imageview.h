// The client area's second view: one image of the loaded image, chosen in the
// resource pane's image list, drawn as the module would show it: cut at the
// screen's size, centred in the window, the rest in the window colour.
#pragma once

#include "modelcore/graphics/dib.h"
#include "platform/wintypes.h"
#include "uilib/myview.h"

class CAppData;
class CImageObj;

class CImageView : public CMyView {
 public:
  explicit CImageView(CAppData& app, QWidget* parent = nullptr);
  ~CImageView() override;

  const CImageObj* GetImage() const { return m_image; }
  // Hides the window and drops its drawing surface.
  void HideView() override;
  bool HasSurface() const { return m_dib.GetBits() != nullptr; }

 protected:
  void OnDraw(QPainter& painter, const QRect& clip) override;

 private:
  static long OnEvent(void* user, UINT event, ULONG_PTR wParam, ULONG_PTR lParam);
  void ShowImage(const CImageObj* image);

  CAppData& m_app;
  const CImageObj* m_image = nullptr;
  SIZE m_size{};
  int m_pixelFormat = 0;
  SIZE m_screen{};
  CProjDIB m_dib;
};
