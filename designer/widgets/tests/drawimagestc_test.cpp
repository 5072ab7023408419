// The static image: its placeholder, choosing a file (recorded, undone and
// redone), an unreadable file, the crop editor on its page and the file.
#include "document/drawctx.h"
#include "document/propctrllink.h"
#include "document/sudoscope.h"
#include "grab.h"
#include "modelcore/graphics/dib.h"
#include "shellbase/designerstrings.h"
#include "widgetfixture.h"
#include "widgets/drawimagestc.h"
#include "widgets/drawimagestcprop.h"

namespace {

using ImageStc = WidgetTest;

// The widget drawn alone on a white ARGB surface.
QImage Drawn(CProject& project, const std::function<void(CDrawCtx&)>& draw) {
  // The DIB owns the pixels that both the graph and the drawing context work on, so it is declared
  // first and outlives them.
  CProjDIB dib;
  if (!dib.CreateObject(kPixelFormat32bppARGB, 200, 100)) return QImage();
  dib.GetImage().fill(0xFFFFFFFF);
  CVelObjPtr<IProjGraph> graph;
  // A failed setup gives a null image instead of a drawing, which the comparisons in the caller
  // then have to show up.
  if (project.GetGraphLib()->CreateGraph(&graph) != S_OK ||
      graph->Attach(kPixelFormat32bppARGB, 200, 100, dib.GetStride(), dib.GetBits()) != S_OK)
    return QImage();
  {
    // The inner block ends the context's life before the pixels are read back.
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    draw(ctx);
  }
  // The deep copy is needed because the DIB and its memory go away on return.
  return dib.GetImage().copy();
}

TEST_F(ImageStc, ANewImageShowsItsPlaceholderAndAChosenOneThePicture) {
  CDrawImageStc* obj = Place(new CDrawImageStc(10, 10));
  ASSERT_TRUE(obj);
  obj->SetSize(150, 60);
  const QImage placeholder = Drawn(Project(), [&](CDrawCtx& ctx) { obj->Draw(ctx); });
  // The expected picture comes from calling DrawPlaceholder directly over the object's whole
  // rectangle, so Draw without an image must add nothing of its own.
  const QImage expected =
      Drawn(Project(), [&](CDrawCtx& ctx) { obj->DrawPlaceholder(ctx, obj->GetRect(), kStrImageStcHint); });
  EXPECT_EQ(placeholder, expected);
  ASSERT_TRUE(obj->SetImage(ImagePath("logo.png")));
  // Two null images would compare equal above; this inequality then fails, so it also proves that
  // Drawn really produced pictures.
  EXPECT_NE(Drawn(Project(), [&](CDrawCtx& ctx) { obj->Draw(ctx); }), placeholder);
  EXPECT_FALSE(obj->GetImage()->GetFileName().isEmpty()) << obj->GetImage()->GetFileName().toStdString();
}

TEST_F(ImageStc, ChoosingIsRecordedAndAnUnreadableFileChangesNothing) {
  CDrawImageStc* obj = Place(new CDrawImageStc(10, 10));
  ASSERT_TRUE(obj);
  const QString bad = m_dir.filePath(QStringLiteral("images/missing.png"));
  {
    // The scope is open while the load fails, so the empty history below shows that a refused file
    // leaves no entry.
    sudo::SudoScope scope;
    EXPECT_FALSE(obj->SetImage(bad));
  }
  EXPECT_FALSE(obj->GetImage());
  EXPECT_FALSE(History().can_undo());
  {
    sudo::SudoScope scope;
    ASSERT_TRUE(obj->SetImage(ImagePath("logo.png")));
  }
  // Kept as the object reports it, since the undo and redo checks compare against this value.
  const QString first = obj->GetImagePath();
  {
    sudo::SudoScope scope;
    // The refused file shares a scope with the good one, yet the next undo must lead straight back
    // to the first picture.
    EXPECT_FALSE(obj->SetImage(bad));
    ASSERT_TRUE(obj->SetImage(ImagePath("button.png")));
  }
  EXPECT_TRUE(obj->GetImagePath().endsWith(QStringLiteral("button.png")));
  History().undo();
  EXPECT_EQ(obj->GetImagePath(), first);
  History().undo();  // the first choice: no image again
  EXPECT_FALSE(obj->GetImage());
  EXPECT_FALSE(History().can_undo());
  // Only one of the two undone choices is redone, which brings back logo.png and not button.png.
  History().redo();
  EXPECT_EQ(obj->GetImagePath(), first);
}

TEST_F(ImageStc, TheCropEditorCropsAndResizesAndReloadKeepsIt) {
  CDrawImageStc* obj = Place(new CDrawImageStc(10, 10));
  ASSERT_TRUE(obj);
  obj->SetSize(100, 80);
  CDrawImageStcProp page;
  page.resize(320, 300);
  page.show();
  page.Attach(obj, DRAWOBJ_CHANGED_ALL);
  EXPECT_EQ(page.windowTitle(), QStringLiteral("属性-静态图像"));
  auto* image = page.findChild<CPropCtrlLink*>(QStringLiteral("2051"));
  auto* crop = page.findChild<CPropCtrlLink*>(QStringLiteral("2052"));
  ASSERT_TRUE(image && crop);
  // The shell's answer is set before the link is activated, because the link's handler takes the
  // file from it. The crop rectangle below works the same way.
  m_shell.file = ImagePath("logo.png");
  emit image->linkActivated(QStringLiteral("Link"));
  ASSERT_TRUE(obj->GetImage());
  EXPECT_TRUE(image->GetMarkup().contains(obj->GetImage()->GetFileName())) << image->GetMarkup().toStdString();
  m_shell.crop = RECT{2, 3, 12, 10};
  emit crop->linkActivated(QStringLiteral("Link"));
  EXPECT_TRUE(obj->IsCropped());
  EXPECT_EQ(obj->GetImage()->GetCropOrigin(), (POINT{2, 3}));
  // The crop is 10 wide (12 - 2) and 7 high (10 - 3). The object keeps its corner at 10,10 and
  // shrinks from 100 x 80 to that size, giving 20,17 as the far corner.
  EXPECT_EQ(obj->GetRect(), (RECT{10, 10, 20, 17}));
  EXPECT_TRUE(crop->GetMarkup().contains(QStringLiteral("X = 2, Y = 3")));
  EXPECT_TRUE(WriteGrab(page, QStringLiteral("widgets_imagestc_page")));
  // The id is read now because obj must not be used once the project is closed; it is the key for
  // finding the reloaded object.
  const int id = obj->GetId();
  Project().SaveProject();
  const QString path = Project().GetPath();
  // The page lets go of the object before Close takes the project's objects away.
  page.Detach(obj);
  ASSERT_TRUE(Project().Close());
  ASSERT_TRUE(Project().OpenPath(path));
  CDrawImageStc* back = nullptr;
  for (CDrawObj* o : FirstOf(PAGE_KIND_PAGE)->GetObjs()) {
    // An object with this id but of another class leaves back null, which the assertion below
    // reports.
    if (o->GetId() == id) back = dynamic_cast<CDrawImageStc*>(o);
  }
  ASSERT_TRUE(back && back->GetImage());
  EXPECT_TRUE(back->IsCropped());
  EXPECT_EQ(back->GetImage()->GetCropOrigin(), (POINT{2, 3}));
  // Undo takes the size back; cropping off through Clear.
  back->SetCrop(FALSE);
  EXPECT_FALSE(back->IsCropped());
}

}  // namespace
