// Drawing of the text kinds checked by pixels: text equals a direct draw of
// the graph plug-in into the inner rectangle, and each placeholder shows in
// its case, with and without the dashed border.
#include "document/drawctx.h"
#include "modelcore/graphics/dib.h"
#include "modelcore/interfaces/fontlib.h"
#include "widgetfixture.h"
#include "widgets/drawkeyboardinput.h"
#include "widgets/drawkeyboardlimits.h"
#include "widgets/drawtextstc.h"

namespace {

// Draws the text widgets on a 240 by 120 surface and compares whole images with ones built by
// hand. Real text is compared with a direct call to the graph using the same spacing, clip and
// inner rectangle. Cases without drawable text are compared with the expected placeholder, laid
// over the same background and border. The last tests cover margins loaded from a file and the two
// ways to fill the box.
constexpr QRgb kBack = 0xFF204060;
constexpr int kTextWidth = 240, kTextHeight = 120;

class TextDrawing : public WidgetTest {
 protected:
  // The qualified call is needed because this function hides the base's of the same name.
  std::unique_ptr<Surface> NewSurface() { return WidgetTest::NewSurface(kTextWidth, kTextHeight, kBack); }
  QImage Draw(CDrawObj& obj) { return DrawOn(obj, kTextWidth, kTextHeight, kBack); }
  // What the placeholder `id` over the widget looks like, with the dashed
  // border over it when `border`.
  QImage Placeholder(CDrawObj& obj, UINT id, bool border, bool background = false) {
    auto s = NewSurface();
    {
      // The context lives in its own block so that it is gone before the image is copied.
      CDrawCtx ctx(&s->dib.GetImage(), s->graph.get());
      const RECT& r = obj.GetRect();
      // The cast holds for text widgets alone, so background may be set just for those. The fill
      // comes first, then the border, then the placeholder, as each paints over the one before.
      if (background) ctx.Graph()->FillRect(static_cast<CDrawTextBase&>(obj).GetBkColor(), &r);
      if (border) ctx.Graph()->DrawFocusRect(r.left, r.top, r.right, r.bottom);
      obj.DrawPlaceholder(ctx, r, id);
    }
    // A deep copy, since the surface and its pixels end with this function.
    return s->dib.GetImage().copy();
  }
  CVelObjPtr<IProjFont> Font(int id) {
    CVelObjPtr<IProjFont> font;
    Project().GetFontLib()->GetFont(id, &font, TRUE);
    return font;
  }
};

TEST_F(TextDrawing, TextPixelsEqualADirectDrawIntoTheInnerRectangle) {
  const QString text = QStringLiteral("Temp 25 C\nwrapping words here 温度");
  for (const int align : {9, 10, 12}) {
    CDrawTextStc obj(8, 6);
    obj.SetSize(200, 100);
    obj.SetFont(1);
    obj.SetAlign(align);
    obj.SetMarginH(7);
    obj.SetMarginV(5);
    obj.SetLineGap(3);
    obj.SetCharGap(2);
    obj.SetColor(0xFFFFFF00);
    obj.SetText(text);
    const QImage drawn = Draw(obj);

    auto s = NewSurface();
    // The widget's rectangle less its margins: left 8 + 7 = 15, top 6 + 5 = 11, right 208 - 7 =
    // 201, bottom 106 - 5 = 101.
    const RECT inner{15, 11, 201, 101};
    // Spacing and clip are state of the graph and must be set before the text is drawn.
    s->graph->SetLineSpacing(3);
    s->graph->SetCharSpacing(2);
    s->graph->SetClipRect(&inner);
    s->graph->DrawTextW(Font(1).get(), static_cast<UINT>(align), 0xFFFFFF00, &inner, text, text.size(), TRUE);
    EXPECT_EQ(drawn, s->dib.GetImage()) << "align " << align;
    EXPECT_NE(drawn.pixel(0, 0), 0u);
    int lit = 0;
    for (int y = 0; y < kTextHeight; ++y) {
      for (int x = 0; x < kTextWidth; ++x) lit += drawn.pixel(x, y) == 0xFFFFFF00;
    }
    // Two blank surfaces would also be equal, so this makes sure that text in the full colour was
    // really drawn.
    EXPECT_GT(lit, 100) << align;
  }
}

TEST_F(TextDrawing, EachPlaceholderShowsInItsCase) {
  struct Case {
    const char* what;
    // Selects the class made in the loop below: 10 static text, 2 input box, 3 limits box.
    int type;
    int font;
    const char* text;
    // Taken off both sides of a width of 200, so 100 leaves nothing, and the largest int doubled
    // would not fit in 32 bits.
    int marginH;
    int height;
    UINT expected;
    bool border;      // the dashed border shows under the placeholder
    bool background;  // the box's colour shows under it
  } cases[] = {
      {"empty static text, no font", 10, -1, "", 0, 40, kStrTextStcHint, false, false},
      {"static text without font", 10, -1, "x", 0, 40, kStrNeedFont, false, false},
      {"margins fill the width", 10, 0, "x", 100, 40, kStrMarginTooLarge, false, false},
      {"huge margin", 10, 0, "x", 0x7FFFFFFF, 40, kStrMarginTooLarge, false, false},
      {"lower than the font", 10, 2, "x", 0, 20, kStrNeedHeight, false, false},
      {"empty input box", 2, 0, "", 0, 40, kStrKbInputHint, true, true},
      {"input box without font", 2, -1, "", 0, 40, kStrNeedFont, false, true},
      {"empty limits box", 3, 0, "", 0, 40, kStrKbLimitsHint, true, true},
      {"limits box too low", 3, 2, "", 0, 20, kStrNeedHeight, false, true},
  };
  for (const bool borderOn : {false, true}) {
    // A global switch read when drawing. Each case runs with it off and on, so a placeholder whose
    // border field is false must look the same both times.
    g_bShowTextBorder = borderOn;
    for (const Case& c : cases) {
      std::unique_ptr<CDrawTextBase> obj;
      if (c.type == 10) obj = std::make_unique<CDrawTextStc>(10, 10);
      if (c.type == 2) obj = std::make_unique<CDrawKeyboardInput>(10, 10);
      if (c.type == 3) obj = std::make_unique<CDrawKeyboardLimits>(10, 10);
      obj->SetSize(200, c.height);
      obj->SetFont(c.font);
      obj->SetMarginH(c.marginH);
      obj->SetText(QString::fromUtf8(c.text));
      EXPECT_EQ(Draw(*obj), Placeholder(*obj, c.expected, borderOn && c.border, c.background))
          << c.what << (borderOn ? " with border" : "");
    }
  }
  // The flag outlives the test, so it is set on here for the picture and left that way.
  g_bShowTextBorder = TRUE;
  CDrawKeyboardInput box(10, 10);
  box.SetSize(200, 40);
  box.SetFont(0);
  const QImage shot = Draw(box);
  shot.save(QStringLiteral(PROJ_GRAB_DIR "/widgets_inputbox_placeholder.png"));
}

// A margin loads held to the byte the compiled record keeps it in.
TEST_F(TextDrawing, AHugeMarginFromAFileLeavesNoRoomInsteadOfWrapping) {
  // Doubled in 32 bits these wrap to -2 and -96, and 200 less a negative number looks like plenty
  // of room.
  for (const char* margin : {"2147483647", "2147483600"}) {
    CVelXmlDoc doc;
    ASSERT_EQ(doc.LoadFromString(QByteArray("<Item Type=\"Text\"><X>10</X><Y>10</Y><Width>200</Width>"
                                            "<Height>40</Height><Font>0</Font><MarginH>") +
                                 margin + "</MarginH><Text>x</Text></Item>"),
              S_OK);
    CDrawTextStc obj(0, 0);
    obj.Load(doc.Root());
    // Held to 255, two margins take 510 of the 200 pixels, so the outcome is the margin
    // placeholder.
    ASSERT_EQ(obj.GetMarginH(), 255);
    EXPECT_EQ(Draw(obj), Placeholder(obj, kStrMarginTooLarge, false)) << margin;
  }
}

TEST_F(TextDrawing, BackgroundsFillOrDrawTheImage) {
  CDrawTextStc obj(10, 10);
  obj.SetSize(100, 50);
  obj.SetFont(0);
  obj.SetText(QStringLiteral("A"));
  obj.SetBkMode(1);
  obj.SetBkColor(0xFF00FF00);
  QImage drawn = Draw(obj);
  EXPECT_EQ(drawn.pixel(10, 10), 0xFF00FF00u);
  // The box spans 10 to 109 and 10 to 59, so this is its last pixel and (110, 60) lies just
  // outside.
  EXPECT_EQ(drawn.pixel(109, 59), 0xFF00FF00u);
  EXPECT_EQ(drawn.pixel(110, 60), kBack);
  obj.SetBkMode(2);
  ASSERT_TRUE(obj.SetBkImage(ImagePath("logo.png")));
  drawn = Draw(obj);
  int changed = 0;
  for (int y = 10; y < 60; ++y) {
    for (int x = 10; x < 110; ++x) changed += drawn.pixel(x, y) != kBack;
  }
  // More than a fifth of the box's 100 x 50 = 5000 pixels must differ from the surface, while the
  // pixel past its corner stays untouched.
  EXPECT_GT(changed, 1000);
  EXPECT_EQ(drawn.pixel(110, 60), kBack);
}

}  // namespace
