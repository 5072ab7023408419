// What the slider, pointer and progress tests share: numeric registers added
// to the example project, drawing a widget onto a fresh surface, the
// placeholder picture to compare with, and pixel checks.
#pragma once

#include <QImage>

#include "document/drawctx.h"
#include "modelcore/graphics/dib.h"
#include "modelcore/interfaces/fontlib.h"
#include "widgetfixture.h"

class GaugeTest : public WidgetTest {
 protected:
  static constexpr QRgb kBack = 0xFF204060;
  static constexpr int kWidth = 320, kHeight = 240;

  // A new register of the type `set` gives it, at a free address; its address.
  template <class F>
  int AddReg(F set) {
    IProjRegLib* lib = Project().GetRegLib();
    const int addr = lib->FindFreeAddr(0x0200, 0x0FFF, -1);
    CVelObjPtr<IProjReg> reg;
    EXPECT_TRUE(addr >= 0 && SUCCEEDED(lib->CreateReg(&reg)) && SUCCEEDED(reg->SetAddr(static_cast<UINT>(addr))));
    EXPECT_TRUE(SUCCEEDED(set(reg.get())));
    EXPECT_TRUE(SUCCEEDED(lib->AddReg(reg.get())));
    return addr;
  }
  IProjReg* Reg(int addr) {
    CVelObjPtr<IProjReg> reg;
    Project().GetRegLib()->GetRegByAddr(static_cast<UINT>(addr), &reg);
    return reg.get();  // the library keeps it
  }

  std::unique_ptr<Surface> NewSurface() { return WidgetTest::NewSurface(kWidth, kHeight, kBack); }
  QImage Draw(CDrawObj& obj) { return DrawOn(obj, kWidth, kHeight, kBack); }
  QImage Placeholder(CDrawObj& obj, UINT id) {
    auto s = NewSurface();
    {
      CDrawCtx ctx(&s->dib.GetImage(), s->graph.get());
      obj.DrawPlaceholder(ctx, obj.GetRect(), id);
    }
    return s->dib.GetImage().copy();
  }
  // What the graph plug-in draws for `draw` on a fresh surface.
  template <class F>
  QImage Direct(F draw) {
    auto s = NewSurface();
    draw(s->graph.get());
    return s->dib.GetImage().copy();
  }
  CVelObjPtr<IProjFont> Font(int id) {
    CVelObjPtr<IProjFont> font;
    Project().GetFontLib()->GetFont(id, &font, TRUE);
    return font;
  }
  int TextWidth(int fontId, const QString& text) {
    auto s = NewSurface();
    return s->graph->GetTextWidthW(Font(fontId).get(), text, static_cast<int>(text.size()));
  }
  // Every pixel of the rectangle has the colour.
  static ::testing::AssertionResult Filled(const QImage& image, const RECT& r, QRgb color) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (image.pixel(x, y) != color)
          return ::testing::AssertionFailure()
                 << "pixel (" << x << ", " << y << ") is " << std::hex << image.pixel(x, y) << " not " << color;
    return ::testing::AssertionSuccess();
  }
};
