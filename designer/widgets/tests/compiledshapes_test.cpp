// The designer draws lines, shapes, images, button looks, register images, bit
// buttons and sliders pixel for pixel as the module does: the start page of the
// example project is emptied to a black background, the widgets are placed on
// it, the project is compiled and run in simhost, and the whole screen is
// compared with the designer's drawing of the same widgets (each clipped to its
// rectangle, as the module paints).
#include "compiledscreen.h"
#include "document/imageref.h"
#include "regwidgetfixture.h"
#include "widgets/drawbitbutton.h"
#include "widgets/drawimagedyn.h"
#include "widgets/drawimagestc.h"
#include "widgets/drawimageswipe.h"
#include "widgets/drawline.h"
#include "widgets/drawlinkbutton.h"
#include "widgets/drawshape.h"
#include "widgets/drawslider.h"

namespace {

constexpr int kWidth = 800, kHeight = 480;

class CompiledShapes : public RegWidgetTest {
 protected:
  // The start page emptied to a black background without a default control.
  CPageObj* EmptyStartPage() {
    const int startup = Project().GetStartupPage();
    CPageList* pages = Project().GetPageMgr().GetList(PAGE_KIND_PAGE);
    CPageObj* page = startup >= 0 ? pages->FindById(startup) : pages->GetAt(0);
    if (!page) return nullptr;
    while (page->GetObjCount() > 0) page->RemoveObjAt(0, TRUE);
    page->SetDefaultCtrl(-1);
    page->SetBackgroundImage(QString());
    page->SetBackgroundColor(0xFF000000);
    return page;
  }
  // Compiles and shows the project; every widget's rectangle and the whole
  // screen have the designer's pixels.
  void ExpectModulesPixels(const std::vector<CDrawObj*>& objs, const char* name) {
    QString log;
    const QImage module = compiledscreen::ModuleScreen(Project(), m_dir, kWidth, kHeight, &log);
    ASSERT_FALSE(module.isNull()) << log.toStdString();
    const QImage designer = compiledscreen::DesignerScreen(Project(), objs, kWidth, kHeight);
    module.save(QStringLiteral(PROJ_GRAB_DIR "/widgets_compiled_%1_module.png").arg(QLatin1String(name)));
    designer.save(QStringLiteral(PROJ_GRAB_DIR "/widgets_compiled_%1_designer.png").arg(QLatin1String(name)));
    for (CDrawObj* obj : objs) {
      const RECT& r = obj->GetRect();
      const QRect area(r.left, r.top, r.right - r.left, r.bottom - r.top);
      int lit = 0;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) lit += designer.pixel(x, y) != 0xFF000000;
      }
      EXPECT_GT(lit, 20) << "type " << obj->GetType() << " at " << r.left << "," << r.top;  // it was drawn
      EXPECT_EQ(compiledscreen::CountDiffering(designer, module, area), 0)
          << "type " << obj->GetType() << " at " << r.left << "," << r.top;
    }
    EXPECT_EQ(compiledscreen::CountDiffering(designer, module, QRect(0, 0, kWidth, kHeight)), 0);
  }
  // A filled rectangle in a colour, under a widget (a target whose channels all blend).
  CDrawObj* Under(CPageObj* page, RECT rect) {
    CDrawObj* obj = CreateDrawObj(DRAWOBJ_RECT, TRUE, 0, 0);
    static_cast<CDrawFillShape*>(obj)->SetColor(0xFF3A86C5);
    if (!page->AddObj(obj)) return nullptr;
    obj->SetRect(rect);
    return obj;
  }
  // A look of a background picture and, when given, a text.
  void SetLook(CProjBtnEffect& look, const char* picture, const QString& text) {
    CImageRef image;
    ASSERT_TRUE(image.SetFile(ImagePath(picture)));
    look.SetBkImage(image.get());
    if (text.isEmpty()) return;
    IProjTextEffectLib* effects = Project().GetPlugins().TextEffects().GetInterface();
    ASSERT_TRUE(effects);
    CVelObjPtr<IProjTextEffect> effect;
    ASSERT_TRUE(SUCCEEDED(effects->CreateEffect(QStringLiteral(".solid"), &effect)) && effect);
    look.SetTextEffect(effect.get());
    look.SetText(text);
  }
};

TEST_F(CompiledShapes, LinesAndShapesHaveTheModulesPixels) {
  CPageObj* page = EmptyStartPage();
  ASSERT_TRUE(page);

  std::vector<CDrawObj*> objs;
  const auto add = [&](CDrawObj* obj, RECT rect) {
    if (!page->AddObj(obj)) return;
    obj->SetRect(rect);
    objs.push_back(obj);
  };
  const auto line = [&](int x1, int y1, int x2, int y2, DWORD color) {
    auto* obj = new CDrawLine(x1, y1);
    obj->SetPoint2(x2, y2);
    obj->SetColor(color);
    if (page->AddObj(obj)) objs.push_back(obj);
  };
  line(20, 20, 180, 90, 0xFFFFFFFF);    // left to right, falling
  line(380, 30, 210, 110, 0xFF00FF00);  // right to left, falling
  line(400, 120, 560, 20, 0xFFFF0000);  // rising
  line(600, 40, 780, 40, 0xFF00FFFF);   // horizontal
  const struct {
    int kind;
    BOOL filled;
    RECT rect;
    DWORD color;
    int radius;
  } shapes[] = {
      {DRAWOBJ_RECT, FALSE, {20, 150, 140, 230}, 0xFFFFFF00, 0},
      {DRAWOBJ_RECT, TRUE, {160, 150, 280, 230}, 0xFF0080FF, 0},
      {DRAWOBJ_ROUND_RECT, FALSE, {300, 150, 420, 230}, 0xFFFF00FF, 8},
      {DRAWOBJ_ROUND_RECT, TRUE, {440, 150, 520, 190}, 0xFF80FF80, 30},  // radius over half the height
      {DRAWOBJ_ROUND_RECT, FALSE, {540, 150, 620, 190}, 0xFFFFFFFF, 50},
      {DRAWOBJ_ELLIPSE, FALSE, {20, 260, 220, 380}, 0xFFFF8000, 0},
      {DRAWOBJ_ELLIPSE, TRUE, {260, 260, 400, 460}, 0xFF8080FF, 0},
  };
  for (const auto& s : shapes) {
    CDrawObj* obj = CreateDrawObj(s.kind, s.filled, 0, 0);
    ASSERT_TRUE(obj);
    auto* shape = static_cast<CDrawFillShape*>(obj);
    shape->SetColor(s.color);
    if (auto* round = dynamic_cast<CDrawRoundRect*>(shape)) round->SetRadius(s.radius);
    add(obj, s.rect);
  }
  ASSERT_EQ(objs.size(), 11u);

  ExpectModulesPixels(objs, "shapes");
}

TEST_F(CompiledShapes, StaticImagesWholeAndCroppedHaveTheModulesPixels) {
  CPageObj* page = EmptyStartPage();
  ASSERT_TRUE(page);
  auto* whole = new CDrawImageStc(30, 40);
  auto* cropped = new CDrawImageStc(400, 60);
  ASSERT_TRUE(page->AddObj(whole) && page->AddObj(cropped));
  ASSERT_TRUE(whole->SetImage(ImagePath("button.png")));
  const SIZE size = whole->GetImage()->GetImageSize();
  ASSERT_GT(size.cx, 12);
  whole->SetSize(size.cx, size.cy);
  ASSERT_TRUE(cropped->SetImage(ImagePath("button.png")));
  ASSERT_TRUE(cropped->SetCrop(TRUE));
  cropped->SetCropPos(6, 4);
  cropped->SetSize(size.cx / 2, size.cy / 2);
  ExpectModulesPixels({whole, cropped}, "images");
}

TEST_F(CompiledShapes, ButtonLookOfImageAndTextHasTheModulesPixels) {
  CPageObj* page = EmptyStartPage();
  ASSERT_TRUE(page);
  auto* button = new CDrawLinkButton(120, 80);
  ASSERT_TRUE(page->AddObj(button));
  button->SetSize(200, 90);
  CProjBtnEffect& normal = button->GetLook().GetNormal();
  CImageRef picture;
  ASSERT_TRUE(picture.SetFile(ImagePath("button.png")));
  normal.SetBkImage(picture.get());
  IProjTextEffectLib* effects = Project().GetPlugins().TextEffects().GetInterface();
  ASSERT_TRUE(effects);
  CVelObjPtr<IProjTextEffect> effect;
  ASSERT_TRUE(SUCCEEDED(effects->CreateEffect(QStringLiteral(".solid"), &effect)) && effect);
  normal.SetTextEffect(effect.get());
  normal.SetText(QStringLiteral("OK 确定"));
  normal.SetTextPadding(6, 4, 6, 4);
  ExpectModulesPixels({button}, "button");
}

// The module blends a register image's half-transparent edges into what lies
// below when it shows the image.
TEST_F(CompiledShapes, RegisterImagesHaveTheModulesPixels) {
  CPageObj* page = EmptyStartPage();
  ASSERT_TRUE(page);
  AddU16(0x0300, 2);
  const struct {
    const char* file;
    int id, width, height;
  } images[] = {{"lamp.png", 102, 48, 48}, {"button.png", 103, 160, 60}};
  for (const auto& [file, id, width, height] : images) {
    IProjImage* image = nullptr;
    ASSERT_TRUE(Project().GetUserImages().Add(ImagePath(file), width, height, &image));
    ASSERT_TRUE(CImageRef(image).ChangeId(id));
  }
  CDrawObj* under = Under(page, {10, 10, 420, 220});
  ASSERT_TRUE(under);
  auto* lamp = new CDrawImageDyn(30, 30);       // the whole lamp, over the rectangle
  auto* cut = new CDrawImageDyn(380, 150);      // the lamp, cut off by the widget and half over black
  auto* button = new CDrawImageDyn(120, 100);   // base 101 selects the button picture
  auto* swipe = new CDrawImageSwipe(480, 260);  // the lamp on black
  ASSERT_TRUE(page->AddObj(lamp) && page->AddObj(cut) && page->AddObj(button) && page->AddObj(swipe));
  for (CDrawImageSel* obj : std::initializer_list<CDrawImageSel*>{lamp, cut, button, swipe}) {
    ASSERT_TRUE(obj->SetReg(0x0300));
    obj->SetSize(60, 60);
  }
  lamp->SetIDBase(100);
  cut->SetIDBase(100);
  cut->SetSize(30, 36);
  button->SetIDBase(101);
  button->SetSize(160, 60);
  swipe->SetIDBase(100);
  ExpectModulesPixels({under, lamp, cut, button, swipe}, "regimages");
}

// A bit button over a register image is stored as its look alone, which the
// module blends in; elsewhere its look is stored with what lies below.
TEST_F(CompiledShapes, BitButtonsHaveTheModulesPixels) {
  CPageObj* page = EmptyStartPage();
  ASSERT_TRUE(page);
  AddU16(0x0300, 3);
  AddU16(0x0301, 0);
  IProjImage* image = nullptr;
  ASSERT_TRUE(Project().GetUserImages().Add(ImagePath("lamp.png"), 48, 48, &image));
  ASSERT_TRUE(CImageRef(image).ChangeId(103));
  CDrawObj* under = Under(page, {20, 20, 400, 200});
  ASSERT_TRUE(under);
  auto* lamp = new CDrawImageDyn(40, 40);
  auto* over = new CDrawBitButton(60, 60);    // over the rectangle and the register image
  auto* alone = new CDrawBitButton(450, 60);  // on black
  ASSERT_TRUE(page->AddObj(lamp) && page->AddObj(over) && page->AddObj(alone));
  ASSERT_TRUE(lamp->SetReg(0x0300));
  lamp->SetIDBase(100);
  lamp->SetSize(48, 48);
  for (CDrawBitButton* button : {over, alone}) {
    button->SetReg(0x0301);
    button->SetMask(1);
    button->SetSize(160, 60);
    SetLook(button->GetLook().GetNormal(), "button.png", QStringLiteral("ON 开"));
    SetLook(button->GetLook().GetPressed(), "button_down.png", QString());
  }
  ExpectModulesPixels({under, lamp, over, alone}, "bitbuttons");
}

// Ticks every 9.2 pixels, with numbers on both sides, along a horizontal and a
// vertical track; the half-transparent thumb on step 5 of 20.
TEST_F(CompiledShapes, SlidersHaveTheModulesPixels) {
  CPageObj* page = EmptyStartPage();
  ASSERT_TRUE(page);
  AddReg(0x0302, [](IProjReg* r) { return r->SetTypeU8(25, 0, 100); });
  const QString thumb = ImagePath("lamp.png");
  auto* horizontal = new CDrawSlider(20, 40);
  auto* vertical = new CDrawSlider(400, 20);
  ASSERT_TRUE(page->AddObj(horizontal) && page->AddObj(vertical));
  for (CDrawSlider* s : {horizontal, vertical}) {
    s->SetHorz(s == horizontal);
    s->SetRegPos(0x0302);
    ASSERT_TRUE(s->SetSteps(20));
    s->SetBkMode(1);
    s->SetBkColor(0xFF202020);
    s->SetTicksType(CDrawSlider::kTicksBoth);
    s->SetTicksColor(0xFFFFFF00);
    s->SetTicksShowNum(TRUE);
    s->SetTicksFont(1);
    s->SetThumbY(40);
    ASSERT_TRUE(s->SetThumbImage(thumb));
  }
  horizontal->SetSize(208, 130);  // a track of 184 pixels: 9.2 a step
  vertical->SetSize(130, 208);
  ExpectModulesPixels({horizontal, vertical}, "sliders");
}

}  // namespace
