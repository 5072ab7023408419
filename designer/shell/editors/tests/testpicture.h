// A picture of a given natural size for the crop tests: a crop origin and a
// drawing of four quarters in colours that RGB565 keeps exactly, so grabs show where the picture lies.
#pragma once

#include <QPainter>

#include "modelcore/interfaces/projgraphics.h"
#include "stubimage.h"

class CTestPicture : public CStubImage {
 public:
  CTestPicture(int width, int height, POINT origin = {}) : m_size{width, height}, m_origin(origin) {}

  int GetId() override { return 0; }
  HRESULT Save(CVelXmlNode&) override { return E_NOTIMPL; }
  SIZE GetImageSize() override { return m_size; }
  POINT GetCropOrigin() override { return m_origin; }
  BOOL DrawStretched(CProjGraphics& g, const RECT* d) override {
    if (!g.painter || !d) return FALSE;
    const int w = d->right - d->left, h = d->bottom - d->top;
    g.painter->fillRect(d->left, d->top, w / 2, h / 2, QColor(255, 0, 0));
    g.painter->fillRect(d->left + w / 2, d->top, w - w / 2, h / 2, QColor(0, 255, 0));
    g.painter->fillRect(d->left, d->top + h / 2, w / 2, h - h / 2, QColor(0, 0, 255));
    g.painter->fillRect(d->left + w / 2, d->top + h / 2, w - w / 2, h - h / 2, QColor(255, 255, 0));
    return TRUE;
  }

 private:
  SIZE m_size;
  POINT m_origin;
};
