// Pictures of a build: the renderer's surfaces and read-out, the image pack,
// user images, page background images and the image widgets, rendered with the
// model's real image and graph plug-ins into a real image pack.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

#include "build/imagemgr.h"
#include "build/imagepack.h"
#include "build/projmgr.h"
#include "modelcore/format/binfile.h"
#include "modelcore/format/prjbinreader.h"
#include "modelcore/project/persistbase.h"
#include "noise.h"
#include "pagetest_util.h"
#include "pixconv/pixconv.h"
#include "render/imagerenderer.h"
#include "widgets/images.h"

namespace {

using ProjBuild::CDrawObj;
using ProjBuild::CImageMgr;
using ProjBuild::CRenderGraphics;

// RGB565 keeps 5 bits of red, 6 of green and 5 of blue, so a full 8-bit channel becomes a run of
// ones: 0xFFFF0000 turns into 0xF800.
constexpr uint16_t kRed = 0xF800, kGreen = 0x07E0, kBlue = 0x001F, kWhite = 0xFFFF;

// Writes an image record (as the image plug-in reads it) into `node`.
void WriteRecord(CVelXmlNode node, int id, const QString& src, int w = 0, int h = 0, bool checked = true) {
  node.WriteInt(QStringLiteral("ID"), id);
  node.WriteBool(QStringLiteral("Checked"), checked ? TRUE : FALSE);
  node.WriteStr(QStringLiteral("Src"), src);
  // The size is written when both values are given and left out otherwise, which gives tests an
  // image without a display size.
  if (w > 0 && h > 0) {
    node.WriteInt(QStringLiteral("Width"), w);
    node.WriteInt(QStringLiteral("Height"), h);
  }
}

// A picture whose left half is opaque blue and whose right half is transparent.
QImage HalfBlue(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  // For a width of 10, columns 0 to 4 are opaque blue and columns 5 to 9 clear. Tests look at one
  // pixel from each half to tell whether alpha was kept or blended.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, x < w / 2 ? 0xFF0000FF : 0x00000000);
  return img;
}

// An opaque picture of distinct colours.
QImage Pattern(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  // Red depends on x alone and green on y alone, with different factors, so swapped axes or a
  // shifted row show up: (1, 0) is 37, 0, 11 and (0, 1) is 0, 53, 11.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb((x * 37) & 0xFF, (y * 53) & 0xFF, ((x + y) * 11) & 0xFF));
  return img;
}

PRJ_IMAGE EntryAt(const CImagePack& pack, UINT i) {
  PRJ_IMAGE e{};
  const BYTE* p = pack.GetEntry(i);
  EXPECT_NE(p, nullptr) << i;
  // The bytes are copied into a struct, so the alignment of the table doesn't matter. Without an
  // entry the zeroed struct is returned and the test has already failed.
  if (p) std::memcpy(&e, p, sizeof e);
  return e;
}

// The entry of `id`; its id stays 0xFFFF when there is none.
PRJ_IMAGE Entry(const CImagePack& pack, UINT id) {
  // A plain search from the start, because the entries stand in the order they were added until
  // Sort is called.
  for (UINT i = 0; i < pack.GetCount(); ++i)
    if (EntryAt(pack, i).id == id) return EntryAt(pack, i);
  PRJ_IMAGE none{};
  none.id = 0xFFFF;
  return none;
}

// Reads one pixel of an uncompressed picture's first frame, with rows that follow each other
// without padding. Pixel has to match the stored format: in a 10-pixel-wide RGB565 picture (9, 9)
// lies (9 * 10 + 9) * 2 = 198 bytes after e.data, in ARGB 396.
template <class Pixel>
Pixel PixelOf(const CImagePack& pack, const PRJ_IMAGE& e, int x, int y) {
  Pixel v{};
  const QByteArray bytes =
      pack.Data().Read(e.data + (static_cast<UINT>(y) * e.width + static_cast<UINT>(x)) * sizeof v, sizeof v);
  std::memcpy(&v, bytes.constData(), sizeof v);
  return v;
}

// A widget with a fixed rectangle. With a fill colour it fills its rectangle;
// without, its frame i (i > 0) is a red bar of i pixels at (1, 2) inside it and
// frame 0 draws nothing.
class CFramesProbe final : public CDrawObj {
 public:
  CFramesProbe(RECT rect, int frames, bool dynamic = false, DWORD fill = 0)
      : CDrawObj(0), m_frames(frames), m_dynamic(dynamic), m_fill(fill) {
    m_rect = rect;
  }
  void Load(const CVelXmlNode&) override {}
  BOOL Check() override { return TRUE; }
  void Emit(CMainPack&) override {}
  void Link(CMainPack&) override {}
  int GetFrameCount() override { return m_frames; }
  void DrawLook(CRenderGraphics& g, int frame, BOOL) override {
    IProjGraph* graph = g.Graph();
    if (!graph) return;
    // A fill of 0 counts as no fill. Otherwise the bar of frame i runs from left + 1 to left + 1 +
    // i in a single row, so frame 2 covers (1, 2) and (2, 2).
    if (m_fill)
      graph->FillRect(m_fill, &m_rect);
    else if (frame > 0)
      graph->FillRectLtrb(0xFFFF0000, m_rect.left + 1, m_rect.top + 2, m_rect.left + 1 + frame, m_rect.top + 3);
  }
  void FreeLook() override {}
  // Tells the renderer whether the widget's look is fixed at build time. What lies over a dynamic
  // widget can't be blended with it in advance and has to keep its alpha.
  BOOL IsDynamic() override { return m_dynamic; }

 private:
  int m_frames;
  bool m_dynamic;
  DWORD m_fill;
};

// The build's image and graph plug-ins on a project folder of its own, the
// register plug-in with a numeric register at 5, and a renderer storing into a
// pack of its own.
class Pictures : public PageBuild {
 protected:
  void SetUp() override {
    PageBuild::SetUp();
    // The order matters from here on: the plug-ins are loaded before their objects are used, and
    // the renderer is prepared last because it takes the graph plug-in's interface and the image
    // pack.
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(mgr.Regs().LoadPlugin(QStringLiteral(PROJ_BIN_DIR "/varbank.so")), S_OK);
    ASSERT_EQ(
        mgr.Images().Load<PFN_CreateImageLibObject>(QStringLiteral(PROJ_BIN_DIR "/image.so"), "CreateImageLibObject"),
        S_OK);
    ASSERT_EQ(mgr.Images()->OpenFolder(dir.path()), S_OK);
    ASSERT_EQ(
        mgr.Graph().Load<PFN_CreateGraphLibObject>(QStringLiteral(PROJ_BIN_DIR "/graph.so"), "CreateGraphLibObject"),
        S_OK);
    CVelObjPtr<IProjReg> reg;
    ASSERT_EQ(mgr.Regs()->CreateReg(&reg), S_OK);
    reg->SetAddr(5);
    reg->SetTypeU8(0, 0, 3);
    ASSERT_EQ(mgr.Regs()->AddReg(reg.get()), S_OK);
    // The library pointer and the members of g_build are shared by the whole program and point
    // into this fixture, so each test sets them again.
    CPersistBase::SetImageLib(mgr.Images().GetInterface());
    ProjBuild::g_build.projMgr = &mgr;
    ProjBuild::g_build.imagePack = &images;
    ProjBuild::g_build.renderer = &renderer;
    images.SetSpoolFolder(dir.path());
    Prepare(0);

    ASSERT_TRUE(HalfBlue(10, 10).save(dir.filePath(QStringLiteral("HALF.PNG"))));
    // PNG data, alpha included, under a .JPG name: this tells whether transparency is judged by
    // the name or by the contents.
    ASSERT_TRUE(HalfBlue(10, 10).save(dir.filePath(QStringLiteral("HALFPNG.JPG")), "PNG"));
    ASSERT_TRUE(Pattern(8, 6).save(dir.filePath(QStringLiteral("PATTERN.BMP"))));
    ASSERT_TRUE(Pattern(16, 16).save(dir.filePath(QStringLiteral("PHOTO.JPG")), "JPEG", 95));
  }
  void TearDown() override {
    // The pages go first, while the library behind their widgets' images is still set. The pointer
    // is then cleared, as it would otherwise outlive the manager it points into.
    pages.Clear();
    CPersistBase::SetImageLib(nullptr);
    PageBuild::TearDown();
  }
  void Prepare(int rotation, int width = kWidth, int height = kHeight) {
    // The rotation goes to both the pack and the renderer, and the two must agree: the renderer
    // turns the pixels and the pack has to know which way they lie.
    images.SetOptions(614401, 90, rotation);
    renderer.Prepare(mgr.Graph().GetInterface(), &images, width, height, CImageRenderer::kPixelFormat, rotation);
  }
  // An image of the library, made from a record.
  CVelObjPtr<IProjImage> Image(int id, const QString& src, int w = 0, int h = 0, bool checked = true) {
    CVelXmlNode record = CVelXmlNode::NewElement(QStringLiteral("Image"));
    WriteRecord(record, id, src, w, h, checked);
    CVelObjPtr<IProjImage> image;
    // The record loads even when its file doesn't exist, as the tests with MISSING.PNG rely on;
    // the file is needed when the picture is drawn.
    EXPECT_EQ(mgr.Images()->LoadImage(record, &image), S_OK);
    return image;
  }
  // A static image widget on `page`; the image is given back to the library.
  void AddStatic(const CVelXmlNode& page, int id, RECT rect, int imageId, const QString& src) {
    CDrawImageStcPersist p;
    p.m_nID = id;
    p.m_rect = rect;
    p.m_image = Image(imageId, src);
    AddItem(page, p);
  }
  // Register 5 is the one that SetUp adds; any other address names a register that doesn't exist.
  void AddDyn(const CVelXmlNode& page, int id, RECT rect, LONG reg = 5, LONG base = 0) {
    CDrawImageDynPersist p;
    p.m_nID = id;
    p.m_rect = rect;
    p.m_nReg = reg;
    p.m_nIDBase = base;
    AddItem(page, p);
  }
  // Emission, merge and link with the registers, as the build runs them.
  void EmitAll() {
    // The order is fixed. Pages and registers are emitted first, Merge joins the parts, and
    // RelinkRegisters settles the register indexes. Link comes last because it writes those
    // indexes into the widgets' records.
    pages.Emit(pack);
    mgr.Regs().Emit(pack);
    pack.SetScreen(kWidth, kHeight);
    pack.Merge();
    pack.RelinkRegisters();
    pages.Link(pack);
  }
  QString Fatal(const std::function<void()>& step) {
    // Comparing the count before and after makes sure that the text returned comes from this step.
    // If the step throws without reporting, the result is empty and the caller's comparison fails.
    const qsizetype before = Errors().size();
    EXPECT_THROW(step(), CUserException);
    return Errors().size() > before ? Errors().last() : QString();
  }

  // Declared first and so destroyed last: the pack keeps its spool files in this folder and the
  // manager reads its pictures from it.
  QTemporaryDir dir;
  ProjBuild::CProjMgr mgr;
  CImagePack images;
  CImageRenderer renderer;  // after the manager: it holds the graph plug-in's objects
};

// ---- Read-out --------------------------------------------------------------

TEST_F(Pictures, TheReadOutTurnsPicturesToThePanel) {
  constexpr uint16_t A = 0x1234, B = 0xABCD;
  // A single row of two pixels. A quarter turn makes it a column, so 90 keeps the order of the
  // pixels in memory and 270 reverses it, as 180 does.
  const struct {
    int rotation;
    std::vector<uint16_t> out;
  } cases[] = {{0, {A, B}}, {90, {A, B}}, {270, {B, A}}, {180, {B, A}}};
  for (const auto& c : cases) {
    CRenderSurface s;
    s.Create(mgr.Graph().GetInterface(), kPixelFormat16bppRGB565, 4, 4, c.rotation != 0);
    s.Prepare(nullptr, 0xFF000000);
    const uint16_t ab[] = {A, B};
    ASSERT_TRUE(s.WriteBack(reinterpret_cast<const BYTE*>(ab), 2, 1));
    CRenderOutput out;
    ASSERT_TRUE(s.ReadOut(2, 1, c.rotation, out));
    // The size reported is that of the picture before the turn, at each rotation. The stride is 2
    // pixels * 2 bytes = 4.
    EXPECT_EQ(out.width, 2);
    EXPECT_EQ(out.height, 1);
    EXPECT_EQ(out.stride, 4);
    EXPECT_EQ(out.size, 4u);
    std::vector<uint16_t> got(2);
    std::memcpy(got.data(), out.pixels, 4);
    EXPECT_EQ(got, c.out) << c.rotation;
  }
  // A 2 x 3 picture turned by 90: three columns of two become two rows of three.
  CRenderSurface s;
  s.Create(mgr.Graph().GetInterface(), kPixelFormat16bppRGB565, 4, 4, true);
  const uint16_t src[] = {1, 2, 3, 4, 5, 6};  // rows {1 2} {3 4} {5 6}
  ASSERT_TRUE(s.WriteBack(reinterpret_cast<const BYTE*>(src), 2, 3));
  CRenderOutput out;
  ASSERT_TRUE(s.ReadOut(2, 3, 90, out));
  std::vector<uint16_t> got(6);
  std::memcpy(got.data(), out.pixels, 12);
  // A clockwise turn: the left column, read from bottom to top, becomes the first row, 5 3 1, and
  // the right column the second, 6 4 2.
  EXPECT_EQ(got, (std::vector<uint16_t>{5, 3, 1, 6, 4, 2}));
  // The surface is 4 x 4. A picture that is too wide or empty is refused with false and doesn't
  // throw.
  EXPECT_FALSE(s.ReadOut(5, 1, 0, out)) << "wider than the surface";
  EXPECT_FALSE(s.ReadOut(0, 1, 0, out));
}

TEST_F(Pictures, OnlyRgb565PagesCanBeRendered) {
  // A wrong pixel format ends the build with a message already in Prepare, before any picture is
  // drawn.
  EXPECT_EQ(Fatal([&] { renderer.Prepare(mgr.Graph().GetInterface(), &images, 8, 8, 0x26200A, 0); }),
            QStringLiteral("不支持的屏幕像素格式。"));
}

// ---- Transparency and composition --------------------------------------------

TEST_F(Pictures, ATransparentPictureOverStaticWidgetsIsComposedOpaque) {
  CVelXmlNode page = AddPage(0, 0);
  // The widget added first lies on top, so the rectangle added after it is beneath the picture.
  // The name in small letters finds HALF.PNG, so letter case doesn't matter.
  AddStatic(page, 1, {100, 100, 110, 110}, 8192, QStringLiteral("half.png"));
  CDrawRectPersist below = Rect(2, {0, 0, 800, 480}, 0xFF00FF00);
  AddItem(page, below);
  LoadAndCheck();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  EmitAll();
  const PRJ_IMAGE e = Entry(images, 8192);
  // The low four bits hold the format and the bits above them the number of frames, here 1.
  EXPECT_EQ(e.format, PRJ_IMAGE_RGB565 | 1 << 4);
  EXPECT_EQ(e.width, 10);
  EXPECT_EQ(e.height, 10);
  // 10 * 10 pixels at 2 bytes each. The widget beneath can't change, so blending in advance loses
  // nothing and halves the size of the 400 bytes ARGB needs.
  EXPECT_EQ(e.frameSize, 200u);
  EXPECT_EQ(PixelOf<uint16_t>(images, e, 0, 0), kBlue);
  EXPECT_EQ(PixelOf<uint16_t>(images, e, 9, 9), kGreen) << "the rectangle beneath shows through";

  const PRJ_CTRL c = CtrlAt(PageAt(0), 0);
  EXPECT_EQ(c.type, PRJ_CTRL_IMAGE);
  const PRJ_IMAGE_REF ref = Detail<PRJ_IMAGE_REF>(c);
  EXPECT_EQ(ref.mode, 1);
  EXPECT_EQ(ref.image, 8192);
}

TEST_F(Pictures, ATransparentPictureOverADynamicWidgetKeepsItsAlpha) {
  CVelXmlNode page = AddPage(0, 0, 0xFFFF0000);
  AddStatic(page, 1, {100, 100, 110, 110}, 8192, QStringLiteral("HALF.PNG"));
  // The register image overlaps the picture in its lower right corner alone. That is enough for
  // the whole picture to be stored with its alpha.
  AddDyn(page, 2, {105, 105, 200, 200});
  LoadAndCheck();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  EmitAll();
  const PRJ_IMAGE e = Entry(images, 8192);
  EXPECT_EQ(e.format, PRJ_IMAGE_ARGB | 1 << 4);
  EXPECT_EQ(e.frameSize, 400u);
  EXPECT_EQ(PixelOf<uint32_t>(images, e, 0, 0), 0xFF0000FFu);
  // Just the alpha byte is compared, because the colour of a fully transparent pixel has no
  // effect.
  EXPECT_EQ(PixelOf<uint32_t>(images, e, 9, 9) >> 24, 0u);
}

TEST_F(Pictures, AJpegFileIsNeverTransparent) {
  const CVelObjPtr<IProjImage> png = Image(1, QStringLiteral("HALF.PNG"), 10, 10);
  const CVelObjPtr<IProjImage> jpg = Image(2, QStringLiteral("halfpng.jpg"), 10, 10);
  EXPECT_TRUE(CImageRenderer::NeedsTransparency(png.get()));
  EXPECT_NE(jpg->GetPixelFormat() & PixelFormatAlpha, 0) << "the file does carry alpha";
  // The renderer goes by the file's name here and not by the alpha that the line above has found
  // in it.
  EXPECT_FALSE(CImageRenderer::NeedsTransparency(jpg.get()));
  ASSERT_TRUE(renderer.RenderImage(jpg.get()));
  const PRJ_IMAGE e = Entry(images, 2);
  EXPECT_EQ(e.format, PRJ_IMAGE_RGB565 | 1 << 4);
  // With the alpha ignored, the clear half shows the white that the surface was cleared with.
  EXPECT_EQ(PixelOf<uint16_t>(images, e, 9, 0), kWhite) << "transparent pixels over the clear colour";
}

TEST_F(Pictures, AnImageAtAGivenSize) {
  const CVelObjPtr<IProjImage> bmp = Image(9, QStringLiteral("PATTERN.BMP"));
  // A size of 0 is refused with an error text. RenderImage below fails for the same reason, as the
  // record has no size of its own, and neither attempt may leave an entry behind.
  EXPECT_FALSE(renderer.RenderImageSized(bmp.get(), 0, 3));
  EXPECT_EQ(renderer.ErrorText(), QStringLiteral("错误的图像尺寸。"));
  EXPECT_FALSE(renderer.RenderImage(bmp.get())) << "no display size";
  EXPECT_EQ(images.GetCount(), 0u);
  ASSERT_TRUE(renderer.RenderImageSized(bmp.get(), 4, 3));
  const PRJ_IMAGE e = Entry(images, 9);
  EXPECT_EQ(e.width, 4);
  EXPECT_EQ(e.height, 3);
  // The size asked for replaces the file's 8 x 6: 4 * 3 pixels * 2 bytes = 24.
  EXPECT_EQ(e.frameSize, 24u);
}

TEST_F(Pictures, AWidgetPartlyOutsideThePageIsRenderedWhole) {
  CVelXmlNode page = AddPage(0, 0);
  AddStatic(page, 1, {-5, 10, 5, 20}, 8192, QStringLiteral("HALF.PNG"));
  CDrawRectPersist below = Rect(2, {0, 0, 800, 480}, 0xFFFF0000);
  AddItem(page, below);
  LoadAndCheck();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  EmitAll();
  const PRJ_IMAGE e = Entry(images, 8192);
  ASSERT_EQ(e.width, 10);
  // Column 0 lies at page x = -5, outside the page, and is still drawn: the picture isn't cut at
  // the page's edge.
  EXPECT_EQ(PixelOf<uint16_t>(images, e, 0, 0), kBlue);
  EXPECT_EQ(PixelOf<uint16_t>(images, e, 7, 0), kRed) << "page (2, 10) lies on the rectangle";
}

TEST_F(Pictures, AButtonLookOverStaticOrDynamicWidgets) {
  CVelXmlNode page = AddPage(0, 0, 0xFF00FF00);
  AddStatic(page, 1, {300, 300, 310, 310}, 8192, QStringLiteral("HALF.PNG"));
  AddDyn(page, 2, {300, 300, 310, 310});
  AddStatic(page, 3, {0, 0, 10, 10}, 8193, QStringLiteral("HALF.PNG"));
  LoadAndCheck();
  ASSERT_TRUE(Errors().isEmpty());
  // The objects stand in the order they were added: 0 is the picture that covers the register
  // image, 2 the one with nothing but the page colour beneath.
  const auto& objects = pages.GetAt(0).GetObjects();
  // Above the register image: the look alone, with its transparency.
  ASSERT_TRUE(renderer.RenderButtonLook(28192, *objects[0]));
  PRJ_IMAGE e = Entry(images, 28192);
  EXPECT_EQ(e.format, PRJ_IMAGE_ARGB | 1 << 4);
  EXPECT_EQ(PixelOf<uint32_t>(images, e, 0, 0), 0xFF0000FFu);
  EXPECT_EQ(PixelOf<uint32_t>(images, e, 9, 0), 0u);
  // Above the page background only: one opaque picture.
  ASSERT_TRUE(renderer.RenderButtonLook(28193, *objects[2]));
  e = Entry(images, 28193);
  EXPECT_EQ(e.format, PRJ_IMAGE_RGB565 | 1 << 4);
  EXPECT_EQ(PixelOf<uint16_t>(images, e, 0, 0), kBlue);
  // The green page colour has been blended into the clear half, so the look can be stored without
  // alpha.
  EXPECT_EQ(PixelOf<uint16_t>(images, e, 9, 0), kGreen);
}

// ---- Frames ------------------------------------------------------------------

TEST_F(Pictures, FramesBecomePointListsAndAnEmptyFrameCountsNoPoint) {
  AddPage(0, 0);
  AddPage(0, 1);
  LoadAndCheck();
  ProjBuild::CPageObj& p = pages.GetAt(0);
  // Added first, so it lies above the full-page blue widget that follows. The points hold what the
  // probe draws and not the blue beneath it.
  CDrawObj* overStatic = p.AddObject(std::make_unique<CFramesProbe>(RECT{10, 10, 20, 20}, 3));
  p.AddObject(std::make_unique<CFramesProbe>(RECT{0, 0, 800, 480}, 1, false, 0xFF0000FF));
  ASSERT_TRUE(renderer.RenderFrames(28192, *overStatic));
  const PRJ_IMAGE e = Entry(images, 28192);
  EXPECT_EQ(PrjImageFormat(e), PRJ_IMAGE_POINTS_RGB565);
  ASSERT_EQ(PrjImageFrames(e), 3u);
  EXPECT_EQ(e.width, 10);
  // The largest frame is that of 2 points: a 12-byte head and 2 * 6 bytes of points make 24,
  // already a multiple of 8. All frames take this size, so frame i is found by multiplying.
  EXPECT_EQ(e.frameSize, (12u + 2 * 6 + 7) & ~7u) << "the largest frame, rounded up to 8";
  const QByteArray stored = images.Data().Read(0, images.Data().GetSize());
  // This is a view and not a copy, as are the spans taken from it below, so stored has to live as
  // long as they are read.
  const CPrjBytes data(stored.constData(), static_cast<size_t>(stored.size()));
  for (uint32_t i = 0; i < 3; ++i) {
    std::span<const uint8_t> frame, points;
    ASSERT_TRUE(PrjReadImageFrame(data, e, i, frame));
    PRJ_POINT_FRAME head;
    ASSERT_TRUE(PrjReadPointFrame(frame, PRJ_IMAGE_POINTS_RGB565, head, points));
    // Frame i draws i pixels, so the counts are 0, 1 and 2. A frame that draws nothing is still
    // kept, or the later frames would move to wrong numbers.
    EXPECT_EQ(head.count, i) << i;
    if (i == 0) {
      EXPECT_EQ(head.x | head.y | head.cx | head.cy, 0);
      continue;
    }
    // The head holds the box around the points: it starts at (1, 2), is i wide and 1 high.
    EXPECT_EQ(head.x, 1);
    EXPECT_EQ(head.y, 2);
    EXPECT_EQ(head.cx, i);
    EXPECT_EQ(head.cy, 1);
    PRJ_POINT_RGB565 last;
    // The last point has index i - 1 and lies at x = i, because the bar starts at x = 1. It is
    // copied out since the bytes needn't be aligned for the struct.
    std::memcpy(&last, points.data() + (i - 1) * sizeof last, sizeof last);
    EXPECT_EQ(last.x, i);
    EXPECT_EQ(last.y, 2);
    EXPECT_EQ(last.color, kRed);
  }

  // Above a dynamic widget: the ARGB values themselves.
  ProjBuild::CPageObj& q = pages.GetAt(1);
  // The same probe on a second page, this time over a dynamic widget, so the points can't be
  // blended and need the format with alpha.
  CDrawObj* overDynamic = q.AddObject(std::make_unique<CFramesProbe>(RECT{300, 300, 310, 310}, 2));
  q.AddObject(std::make_unique<CFramesProbe>(RECT{0, 0, 800, 480}, 1, true, 0xFF0000FF));
  ASSERT_TRUE(renderer.RenderFrames(28193, *overDynamic));
  const PRJ_IMAGE d = Entry(images, 28193);
  EXPECT_EQ(PrjImageFormat(d), PRJ_IMAGE_POINTS_ARGB);
  EXPECT_EQ(PrjImageFrames(d), 2u);
  std::span<const uint8_t> frame, points;
  // The data is read again because the second picture was added after the first copy was made.
  const QByteArray stored2 = images.Data().Read(0, images.Data().GetSize());
  ASSERT_TRUE(PrjReadImageFrame(CPrjBytes(stored2.constData(), static_cast<size_t>(stored2.size())), d, 1, frame));
  PRJ_POINT_FRAME head;
  ASSERT_TRUE(PrjReadPointFrame(frame, PRJ_IMAGE_POINTS_ARGB, head, points));
  ASSERT_EQ(head.count, 1u);
  PRJ_POINT_ARGB point;
  std::memcpy(&point, points.data(), sizeof point);
  EXPECT_EQ(point.x, 1);
  EXPECT_EQ(point.color, 0xFFFF0000u);

  // A widget without frames and one with no width are both refused, each with its own text, before
  // anything is stored under the id.
  EXPECT_FALSE(renderer.RenderFrames(28194, *q.AddObject(std::make_unique<CFramesProbe>(RECT{1, 1, 2, 2}, 0))));
  EXPECT_EQ(renderer.ErrorText(), QStringLiteral("图像帧数错误。"));
  EXPECT_FALSE(renderer.RenderFrames(28194, *q.AddObject(std::make_unique<CFramesProbe>(RECT{1, 1, 1, 2}, 1))));
  EXPECT_EQ(renderer.ErrorText(), QStringLiteral("错误的图像尺寸。"));
}

// ---- Page backgrounds ----------------------------------------------------------

TEST_F(Pictures, APageBackgroundImageIsEmittedWithItsPicture) {
  CVelXmlNode page = AddPage(1, 4096, 0xFF00FF00);
  CVelXmlNode bk = page.FindChild(CPagePersist::TagProp()).FindChild(CPagePersist::TagBk());
  // AddPage has written a background colour. It is taken out so that the image is the page's only
  // background.
  ASSERT_EQ(bk.RemoveChild(bk.FindChild(CPagePersist::TagBkColor())), S_OK);
  WriteRecord(bk.AppendElement(CPagePersist::TagBkImage()), 8192, QStringLiteral("PATTERN.BMP"), kWidth, kHeight);
  // A keyboard needs an input widget; one of the kinds still to come.
  pages.Load(project, kWidth, kHeight);
  pages.Check();
  EXPECT_EQ(Errors(), QStringList{QStringLiteral("(PID=4096)这个键盘没有输入控件，无法输入。")});
  // The missing input widget is an error of the check alone: the page stays in the list and can
  // still be emitted.
  shell.reporter.errors.clear();
  EmitAll();
  // The background isn't a field of the page but an image control placed before the widgets, as
  // large as the page.
  const PRJ_CTRL c = CtrlAt(PageAt(0), 0);
  EXPECT_EQ(c.type, PRJ_CTRL_IMAGE);
  EXPECT_EQ(c.rect, (VRK_RECT{0, 0, kWidth, kHeight}));
  EXPECT_EQ(Detail<PRJ_IMAGE_REF>(c).mode, 1);
  EXPECT_EQ(Detail<PRJ_IMAGE_REF>(c).image, 8192);
  const PRJ_IMAGE e = Entry(images, 8192);
  EXPECT_EQ(e.format, PRJ_IMAGE_RGB565 | 1 << 4);
  EXPECT_EQ(e.width, kWidth);
  EXPECT_EQ(e.height, kHeight);
}

TEST_F(Pictures, APictureThatCannotBeDrawnEndsTheBuildWithTheWidgetsMessage) {
  CVelXmlNode page = AddPage(0, 0);
  AddStatic(page, 7, {0, 0, 10, 10}, 8200, QStringLiteral("MISSING.PNG"));
  LoadAndCheck();
  // The check passes although the file is missing; the failure comes when the picture is drawn,
  // and the message names the widget, the image id and the file.
  ASSERT_TRUE(Errors().isEmpty());
  EXPECT_EQ(Fatal([&] { pages.Emit(pack); }),
            QStringLiteral("(IID=7)输出图像失败，ID（8200），文件（“MISSING.PNG”）。加载图像失败。"));
}

// A file cut off so that only its header is whole is no picture either: a
// transparent one over static widgets would otherwise be stored as the widgets
// below it alone.
TEST_F(Pictures, ACutOffTransparentPictureEndsTheBuildInsteadOfShowingWhatLiesBelow) {
  const QString whole = dir.filePath(QStringLiteral("WHOLE.PNG"));
  ASSERT_TRUE(Noise(64, 64, 0x80).save(whole, "PNG"));
  QFile in(whole), cut(dir.filePath(QStringLiteral("CUT.PNG")));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
  // Noise hardly compresses, so the file is well over 300 bytes. The check makes sure that the
  // copy below is really cut short and isn't the whole picture.
  ASSERT_GT(in.size(), 300);
  ASSERT_EQ(cut.write(in.read(300)), 300);
  // Closing writes the buffered bytes, so the plug-in finds all 300 of them.
  cut.close();

  CVelXmlNode page = AddPage(0, 0);
  CDrawRectPersist below = Rect(2, {0, 0, 800, 480}, 0xFF00FF00);
  AddItem(page, below);
  AddStatic(page, 7, {100, 100, 164, 164}, 8200, QStringLiteral("CUT.PNG"));
  LoadAndCheck();
  ASSERT_TRUE(Errors().isEmpty());
  EXPECT_EQ(Fatal([&] { pages.Emit(pack); }),
            QStringLiteral("(IID=7)输出图像失败，ID（8200），文件（“CUT.PNG”）。加载图像失败。"));
}

// ---- User images ------------------------------------------------------------

TEST_F(Pictures, CheckedUserImagesUpTo8191AreCompiled) {
  CVelXmlNode group = project.AppendElement(CProjPersist::TagGroupUserImages());
  const auto add = [&](int id, const char* src, int w, int h, bool checked = true) {
    WriteRecord(group.AppendElement(CProjPersist::TagItemOfUserImages()), id, QString::fromLatin1(src), w, h, checked);
  };
  add(3, "HALF.PNG", 10, 10);
  add(5, "PHOTO.JPG", 16, 16);
  add(7, "PATTERN.BMP", 8, 6);
  add(8192, "PATTERN.BMP", 8, 6);
  add(9, "PATTERN.BMP", 8, 6, false);
  ASSERT_EQ(mgr.Images().LoadUserImages(project), S_OK);
  // Images 3, 5 and 7 are taken. 8192 lies past the last user id, 8191, and 9 is unchecked; both
  // are passed over without an error.
  EXPECT_EQ(mgr.Images().UserImages().size(), 3u);
  mgr.Images().Emit(renderer);
  ASSERT_EQ(images.GetCount(), 3u);
  // A user image belongs to no page, so there is nothing to blend it with and a transparent one
  // keeps its alpha.
  EXPECT_EQ(Entry(images, 3).format, PRJ_IMAGE_ARGB | 1 << 4);
  EXPECT_EQ(Entry(images, 5).format, PRJ_IMAGE_RGB565 | 1 << 4);
  const PRJ_IMAGE bmp = Entry(images, 7);
  EXPECT_EQ(bmp.format, PRJ_IMAGE_RGB565 | 1 << 4);
  // Drawn 1:1: exactly the file's pixels in RGB565.
  const QImage want = Pattern(8, 6).convertToFormat(QImage::Format_RGB16);
  // Compared row by row through constScanLine, because QImage may pad its rows while the pack
  // doesn't.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(PixelOf<uint16_t>(images, bmp, x, y), reinterpret_cast<const uint16_t*>(want.constScanLine(y))[x]);
  EXPECT_EQ(Entry(images, 8192).id, 0xFFFF);
  EXPECT_EQ(Entry(images, 9).id, 0xFFFF);
}

TEST_F(Pictures, UserImagesThatCannotBeMade) {
  // A width of 801 is one more than the surface the renderer was prepared with, and 0 x 0 leaves
  // the size out of the record. The two fail at different steps, so the messages end differently.
  const struct {
    int w, h;
    QString error;
  } cases[] = {
      {801, 10, QStringLiteral("用户图像编译失败，ID（4），文件（“PATTERN.BMP”）。获取图像数据失败。")},
      {0, 0, QStringLiteral("用户图像编译失败，ID（4），文件（“PATTERN.BMP”）。错误的图像尺寸。")},
  };
  for (const auto& c : cases) {
    CVelXmlNode root = CVelXmlNode::NewElement(CProjPersist::TagProject());
    WriteRecord(
        root.AppendElement(CProjPersist::TagGroupUserImages()).AppendElement(CProjPersist::TagItemOfUserImages()), 4,
        QStringLiteral("PATTERN.BMP"), c.w, c.h);
    // Each case has a manager and library of its own, so id 4 is free again; the renderer and pack
    // are the fixture's.
    ProjBuild::CImageMgr user;
    ASSERT_EQ(user.Load<PFN_CreateImageLibObject>(QStringLiteral(PROJ_BIN_DIR "/image.so"), "CreateImageLibObject"),
              S_OK);
    ASSERT_EQ(user->OpenFolder(dir.path()), S_OK);
    ASSERT_EQ(user.LoadUserImages(root), S_OK);
    EXPECT_EQ(Fatal([&] { user.Emit(renderer); }), c.error);
  }
  // Two records under one id: the library refuses the second.
  CVelXmlNode root = CVelXmlNode::NewElement(CProjPersist::TagProject());
  CVelXmlNode group = root.AppendElement(CProjPersist::TagGroupUserImages());
  WriteRecord(group.AppendElement(CProjPersist::TagItemOfUserImages()), 4, QStringLiteral("PATTERN.BMP"), 8, 6);
  WriteRecord(group.AppendElement(CProjPersist::TagItemOfUserImages()), 4, QStringLiteral("HALF.PNG"), 8, 6);
  ProjBuild::CImageMgr twice;
  // Loading a list before the plug-in returns an error code, so the order is library, folder,
  // list.
  EXPECT_EQ(twice.LoadUserImages(root), E_INVALIDARG) << "no library";
  ASSERT_EQ(twice.Load<PFN_CreateImageLibObject>(QStringLiteral(PROJ_BIN_DIR "/image.so"), "CreateImageLibObject"),
            S_OK);
  ASSERT_EQ(twice->OpenFolder(dir.path()), S_OK);
  EXPECT_EQ(twice.LoadUserImages(root), kProjImageIdTaken);
}

// ---- The image pack ------------------------------------------------------------

TEST_F(Pictures, LargePicturesAreStoredAsJpeg) {
  const struct {
    int w, h, rotation;
    // 1024 * 600 = 614400 pixels is just below the limit of 614401 given to SetOptions and stays
    // uncompressed. One more row makes 615424 pixels, and the picture is stored as JPEG.
    uint16_t format;
  } cases[] = {{1024, 600, 0, PRJ_IMAGE_RGB565}, {1024, 601, 0, PRJ_IMAGE_JPEG}, {1024, 601, 90, PRJ_IMAGE_JPEG}};
  UINT id = 0;
  for (const auto& c : cases) {
    std::vector<uint16_t> pixels(static_cast<size_t>(c.w) * c.h);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i * 7);
    const CRenderOutput out{c.w, c.h, c.w * 2, static_cast<UINT>(pixels.size() * 2),
                            reinterpret_cast<const BYTE*>(pixels.data())};
    images.SetOptions(614401, 75, c.rotation);
    ASSERT_EQ(images.AddRgb565(id, out), CImagePack::EStored::kStored);
    // id moves on after the lookup, so each case is stored under an id that is still free.
    const PRJ_IMAGE e = Entry(images, id++);
    EXPECT_EQ(e.format, c.format | 1 << 4) << c.h;
    // The entry keeps the width and height of the unturned picture, also when the stream itself is
    // turned.
    EXPECT_EQ(e.width, c.w);
    EXPECT_EQ(e.height, c.h);
    if (c.format != PRJ_IMAGE_JPEG) {
      EXPECT_EQ(e.frameSize, out.size);
      continue;
    }
    // The stream holds the panel's orientation.
    const bool turned = c.rotation == 90;
    std::vector<uint16_t> back(pixels.size());
    const QByteArray stream = images.Data().Read(e.data, e.frameSize);
    // For a quarter turn the stream is 601 wide and 1024 high, so the sides are swapped. Just the
    // decoding is checked and not the pixels, since JPEG doesn't give them back exactly.
    EXPECT_TRUE(jpeg_to_rgb565(reinterpret_cast<const BYTE*>(stream.constData()), e.frameSize, turned ? c.h : c.w,
                               turned ? c.w : c.h, back.data()))
        << c.rotation;
  }
}

// An encoding that gives no stream stores nothing, rather than an entry without data.
TEST_F(Pictures, AFailedJpegEncodingStoresNothing) {
  std::vector<uint16_t> pixels(1024 * 601);
  // The size says 16 bytes where 2048 * 601 are needed, so the encoder can't make a stream from
  // it. The result is a code for the caller to handle, and no exception.
  const CRenderOutput wrong{1024, 601, 2048, 16, reinterpret_cast<const BYTE*>(pixels.data())};
  EXPECT_EQ(images.AddRgb565(1, wrong), CImagePack::EStored::kNoData);
  EXPECT_EQ(images.GetCount(), 0u);
}

TEST_F(Pictures, IdsAreTakenOnceAndAutomaticIdsFillFromTheBottom) {
  const uint16_t px[4] = {1, 2, 3, 4};
  const CRenderOutput out{2, 2, 4, 8, reinterpret_cast<const BYTE*>(px)};
  ASSERT_EQ(images.AddRgb565(28192, out), CImagePack::EStored::kStored);
  // NewAutoImageId looks for the lowest free automatic id but doesn't reserve it: the loop below
  // can still add 28193 itself.
  EXPECT_EQ(CImageMgr::NewAutoImageId(images), 28193u);
  // An id is taken whatever the format: the first picture was RGB565 and the second is ARGB.
  EXPECT_EQ(Fatal([&] { images.AddArgb(28192, out); }), QStringLiteral("图像ID(28192)已经被使用。"));
  ASSERT_EQ(images.AddRgb565(5, out), CImagePack::EStored::kStored);
  EXPECT_EQ(EntryAt(images, 1).data, EntryAt(images, 0).data) << "identical data is stored once";
  // Fills the rest of the automatic range up to 32767. Id 5 lies below that range, so it doesn't
  // help, and the next request has to end the build.
  for (UINT id = 28193; id <= 32767; ++id)
    images.AddEntry(PRJ_IMAGE{static_cast<uint16_t>(id), 0, 1, 1, 0, kPrjNone32});
  EXPECT_EQ(Fatal([&] { CImageMgr::NewAutoImageId(images); }),
            QStringLiteral("太多自动合成的图像了，系统无法分配自动合成图像ID。"));
  // Id 5 was added second and has to move to the front. The strict comparison also shows that no
  // id occurs twice.
  images.Sort();
  for (UINT i = 1; i < images.GetCount(); ++i) EXPECT_LT(EntryAt(images, i - 1).id, EntryAt(images, i).id);
}

TEST_F(Pictures, WithoutPicturesOnlyTheTraceLineIsWritten) {
  CVelObjPtr<IProjBinFileCreator> creator;
  ASSERT_EQ(CreateBinFileCreatorObject(&creator), S_OK);
  // The capture encloses nothing but Write, so output from the other steps can't get into the
  // comparison.
  testing::internal::CaptureStdout();
  images.Write(creator.get());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "CImagePack::Write(IProjBinFileCreator* pCreator)\n");
  ASSERT_EQ(creator->SetTarget(QStringLiteral("VRK070T")), S_OK);
  const BYTE info[32] = {};
  // An unrelated resource gives the file some content, so that the missing image resources are a
  // result of Write and not of an empty file.
  ASSERT_EQ(creator->AddResource(info, sizeof info, PRJ_RES_INFO), S_OK);
  const QString file = dir.filePath(QStringLiteral("none.vrkbin"));
  ASSERT_EQ(creator->Save(file), S_OK);
  CVelObjPtr<IProjBinFileLoader> loader;
  ASSERT_EQ(CreateBinFileLoaderObject(&loader), S_OK);
  ASSERT_EQ(loader->Open(file), S_OK);
  for (UINT id : {PRJ_RES_IMAGE_TABLE, PRJ_RES_IMAGE_DATA, PRJ_RES_IMAGE_MD5}) EXPECT_FALSE(loader->HasResource(id));
}

// ---- The image widgets ---------------------------------------------------------

TEST_F(Pictures, RegisterAndSwipeImageRecords) {
  CVelXmlNode page = AddPage(0, 0);
  AddDyn(page, 1, {0, 0, 50, 50}, 5, 100);
  AddDyn(page, 2, {0, 0, 50, 50}, 5, 0);
  CDrawImageSwipePersist swipe;
  swipe.m_nID = 3;
  swipe.m_rect = RECT{100, 100, 300, 200};
  swipe.m_nReg = 5;
  swipe.m_nDistance = 0;
  AddItem(page, swipe);
  // The same record is changed and added again. The second widget keeps the rectangle and register
  // 5; the first was added with distance 0, which is accepted because it doesn't swipe.
  swipe.m_nID = 4;
  swipe.m_nSwipeMode = 2;
  swipe.m_nDistance = 50;
  swipe.m_nIDBase = 32767;
  AddItem(page, swipe);
  LoadAndCheck();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  EmitAll();
  const PRJ_PAGE p = PageAt(0);
  ASSERT_EQ(p.ctrlCount, 4);
  const int reg = pack.FindRegIndex(5);
  ASSERT_GE(reg, 0);
  const PRJ_CTRL c0 = CtrlAt(p, 0), c1 = CtrlAt(p, 1), c2 = CtrlAt(p, 2), c3 = CtrlAt(p, 3);
  EXPECT_EQ(c0.type, PRJ_CTRL_IMAGE);
  // The mode is twice the base: 100 gives 200, 0 gives 0 and 32767 gives 65534, or 0xFFFE. It is
  // therefore even, while a fixed picture has mode 1, and a base of 32768 would no longer fit into
  // 16 bits.
  EXPECT_EQ(Detail<PRJ_IMAGE_REF>(c0).mode, 200);
  EXPECT_EQ(Detail<PRJ_IMAGE_REF>(c0).image, reg) << "the register's index after the link";
  EXPECT_EQ(Detail<PRJ_IMAGE_REF>(c1).mode, 0);
  EXPECT_EQ(c2.type, PRJ_CTRL_IMAGESWIPE);
  const PRJ_SWIPE none = Detail<PRJ_SWIPE>(c2);
  // The image field of a register picture holds the register's index in place of an image id; the
  // same holds for a swipe widget.
  EXPECT_EQ(none.image.image, reg);
  EXPECT_EQ(none.mode, 0);
  EXPECT_EQ(none.distance, 0);
  const PRJ_SWIPE vert = Detail<PRJ_SWIPE>(c3);
  EXPECT_EQ(vert.image.mode, 0xFFFE);
  EXPECT_EQ(vert.mode, 2);
  EXPECT_EQ(vert.distance, 50);
  EXPECT_EQ(pages.GetAt(0).GetObjects().at(2)->IsDynamic(), TRUE);
}

TEST_F(Pictures, ImageWidgetChecks) {
  CDrawImageSwipePersist defaults;
  EXPECT_EQ(defaults.m_nDistance, 50);
  const QString noReg = QStringLiteral("没有指定寄存器。");
  const QString distance = QStringLiteral("有效滑动距离数值错误。");
  const QString base = QStringLiteral("图像ID基数（%1）超出范围，有效范围是【0 - 32767】。");
  // Each entry builds a page with one faulty widget through add and lists the messages expected
  // for it.
  const struct {
    const char* what;
    std::function<void(CVelXmlNode&)> add;
    QStringList errors;
  } cases[] = {
      {"static image without picture",
       [](CVelXmlNode& page) {
         CDrawImageStcPersist p;
         p.m_nID = 1;
         p.m_rect = RECT{0, 0, 10, 10};
         AddItem(page, p);
       },
       {QStringLiteral("(IID=1)没有有效的图像文件。")}},
      {"register image without register",
       [this](CVelXmlNode& page) {
         // No register has address 77, and this is reported just like a widget that names none.
         AddDyn(page, 1, {0, 0, 10, 10}, 77);
       },
       {"(IID=1)" + noReg}},
      {"register image with base 32768",
       [this](CVelXmlNode& page) {
         AddDyn(page, 1, {0, 0, 10, 10}, 5, 32768);
       },
       {"(IID=1)" + base.arg(32768)}},
      {"register image with base -1",
       [this](CVelXmlNode& page) {
         AddDyn(page, 1, {0, 0, 10, 10}, 5, -1);
       },
       {"(IID=1)" + base.arg(-1)}},
  };
  for (const auto& c : cases) {
    // Pages, messages and project are started afresh, since otherwise the widgets and errors of
    // the previous case would be counted again.
    pages.Clear();
    shell.reporter.errors.clear();
    project = CVelXmlNode::NewElement(CProjPersist::TagProject());
    CVelXmlNode page = AddPage(0, 0);
    c.add(page);
    LoadAndCheck();
    EXPECT_EQ(Errors(), c.errors) << c.what;
    // The faulty widget has also been dropped from the page, so it can't reach the emission.
    EXPECT_TRUE(pages.GetAt(0).GetObjects().empty()) << c.what;
  }
  // With swiping on, the distance has to be from 1 to 100: 0 and 101 are refused, 1 and 100 pass.
  for (const auto& [mode, dist, ok] : {std::tuple{1, 0, false}, {1, 101, false}, {1, 1, true}, {2, 100, true}}) {
    pages.Clear();
    shell.reporter.errors.clear();
    project = CVelXmlNode::NewElement(CProjPersist::TagProject());
    CVelXmlNode page = AddPage(0, 0);
    CDrawImageSwipePersist s;
    s.m_nID = 9;
    s.m_rect = RECT{0, 0, 10, 10};
    s.m_nSwipeMode = mode;
    s.m_nDistance = dist;
    AddItem(page, s);
    LoadAndCheck();
    // No register is set, so its message comes in each case. The distance is checked even after
    // that failure, and its message follows as the second.
    QStringList want{"(IID=9)" + noReg};
    if (!ok) want << "(IID=9)" + distance;
    EXPECT_EQ(Errors(), want) << mode << " " << dist;
  }
}

}  // namespace
