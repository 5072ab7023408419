// Widgets compiled in-process with the model's real plug-ins: registers of every
// type, the fonts of the install folder, images in a folder of the test's own,
// the graph library drawing the pictures into a real image pack; pages are
// loaded into the build's own page manager, so that widgets find the pages,
// keyboards and menus they name.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstring>
#include <functional>

#include "build/imagepack.h"
#include "build/projmgr.h"
#include "modelcore/core/projexception.h"
#include "modelcore/format/prjbinreader.h"
#include "modelcore/project/gaugepersist.h"
#include "modelcore/project/persistbase.h"
#include "pagetest_util.h"
#include "render/imagerenderer.h"

// A needle of 8 x 40 turning about (50, 50) of a 100 x 100 widget at (left, top),
// reading register `reg` (U16 by default).
inline CDrawPointerPersist Needle(int id, LONG reg = 2, LONG left = 100, LONG top = 100) {
  CDrawPointerPersist p;
  p.m_nID = id;
  p.m_rect = {left, top, left + 100, top + 100};
  p.m_nReg = reg;
  p.m_nPointerWidth = 8;
  p.m_nPointerHeight = 40;
  p.m_nPointerLocationX = 50;
  p.m_nPointerLocationY = 50;
  p.m_nPointerRotationX = 4;
  p.m_nPointerRotationY = 36;
  return p;
}

class WidgetBuild : public PageBuild {
 protected:
  // Register addresses by type.
  static constexpr LONG kS8 = 1, kU16 = 2, kR32 = 3, kStr = 4, kS32 = 5, kU8 = 6, kU32 = 7;

  static QString Bin() { return QStringLiteral(PROJ_BIN_DIR); }

  void SetUp() override {
    PageBuild::SetUp();
    ASSERT_TRUE(dir.isValid());
    ASSERT_EQ(mgr.Regs().LoadPlugin(Bin() + QStringLiteral("/varbank.so")), S_OK);
    ASSERT_EQ(mgr.Images().Load<PFN_CreateImageLibObject>(Bin() + QStringLiteral("/image.so"), "CreateImageLibObject"),
              S_OK);
    ASSERT_EQ(mgr.Images()->OpenFolder(dir.path()), S_OK);
    ASSERT_EQ(mgr.Graph().Load<PFN_CreateGraphLibObject>(Bin() + QStringLiteral("/graph.so"), "CreateGraphLibObject"),
              S_OK);
    ASSERT_EQ(mgr.Fonts().LoadPlugin(Bin() + QStringLiteral("/font.so"), Bin() + QStringLiteral("/fonts")), S_OK);
    ASSERT_EQ(mgr.Fonts().Load(), S_OK);
    AddReg(kS8, [](IProjReg* r) { r->SetTypeS8(0, -100, 100); });
    AddReg(kU16, [](IProjReg* r) { r->SetTypeU16(0, 0, 1000); });
    AddReg(kR32, [](IProjReg* r) { r->SetTypeR32(0, -10, 10); });
    AddReg(kStr, [](IProjReg* r) { r->SetTypeStr(QString(), 16, 0x0804); });
    AddReg(kS32, [](IProjReg* r) { r->SetTypeS32(0, -1000, 1000); });
    AddReg(kU8, [](IProjReg* r) { r->SetTypeU8(0, 0, 3); });
    AddReg(kU32, [](IProjReg* r) { r->SetTypeU32(0, 0, 1000); });
    CPersistBase::SetImageLib(mgr.Images().GetInterface());
    ProjBuild::g_build.projMgr = &mgr;
    ProjBuild::g_build.imagePack = &images;
    ProjBuild::g_build.renderer = &renderer;
    images.SetOptions(614401, 90, 0);
    images.SetSpoolFolder(dir.path());
    renderer.Prepare(mgr.Graph().GetInterface(), &images, kWidth, kHeight, CImageRenderer::kPixelFormat, 0);

    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    ASSERT_TRUE(blue.save(dir.filePath(QStringLiteral("BLUE.BMP"))));
    QImage half(8, 8, QImage::Format_ARGB32);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) half.setPixel(x, y, x < 4 ? 0xFFFF0000 : 0x00000000);
    ASSERT_TRUE(half.save(dir.filePath(QStringLiteral("HALFRED.PNG"))));
  }
  void TearDown() override {
    mgr.Pages().Clear();
    CPersistBase::SetImageLib(nullptr);
    PageBuild::TearDown();
  }

  void AddReg(LONG addr, void (*type)(IProjReg*)) {
    CVelObjPtr<IProjReg> reg;
    ASSERT_EQ(mgr.Regs()->CreateReg(&reg), S_OK);
    reg->SetAddr(static_cast<UINT>(addr));
    type(reg.get());
    ASSERT_EQ(mgr.Regs()->AddReg(reg.get()), S_OK);
  }
  // An image of the library, made from a record.
  CVelObjPtr<IProjImage> Image(int id, const QString& src) {
    CVelXmlNode record = CVelXmlNode::NewElement(QStringLiteral("Image"));
    record.WriteInt(QStringLiteral("ID"), id);
    record.WriteBool(QStringLiteral("Checked"), TRUE);
    record.WriteStr(QStringLiteral("Src"), src);
    CVelObjPtr<IProjImage> image;
    EXPECT_EQ(mgr.Images()->LoadImage(record, &image), S_OK);
    return image;
  }

  ProjBuild::CPageMgr& Pages() { return mgr.Pages(); }
  void Load() { Pages().Load(project, kWidth, kHeight); }
  void LoadAndCheckAll() {
    Load();
    Pages().Check();
  }
  // Emission, merge and link with the registers, as the build runs them.
  void EmitAll() {
    Pages().Emit(pack);
    mgr.Regs().Emit(pack);
    pack.SetScreen(kWidth, kHeight);
    pack.Merge();
    pack.RelinkRegisters();
    Pages().Link(pack);
  }
  // Control `index` of the page with `pageId`, after the merge.
  PRJ_CTRL Ctrl(int pageId, UINT index) const { return CtrlAt(PageAt(pack.FindPageIndex(pageId)), index); }
  // The detail record of a control of `type`.
  template <class T>
  T DetailOf(int pageId, UINT index, uint8_t type) const {
    T v{};
    EXPECT_TRUE(PrjReadDetail(Main(), Ctrl(pageId, index), type, v)) << pageId << "/" << index;
    return v;
  }
  int RegIndex(LONG addr) const { return pack.FindRegIndex(static_cast<UINT>(addr)); }

  // The message of a step that ends the build.
  QString Fatal(const std::function<void()>& step) {
    const qsizetype before = Errors().size();
    EXPECT_THROW(step(), CUserException);
    return Errors().size() > before ? Errors().last() : QString();
  }

  PRJ_IMAGE Entry(UINT id) const {
    for (UINT i = 0; i < images.GetCount(); ++i) {
      PRJ_IMAGE e{};
      std::memcpy(&e, images.GetEntry(i), sizeof e);
      if (e.id == id) return e;
    }
    PRJ_IMAGE none{};
    none.id = 0xFFFF;
    return none;
  }
  template <class Pixel>
  Pixel PixelOf(const PRJ_IMAGE& e, int x, int y) const {
    Pixel v{};
    const QByteArray bytes =
        images.Data().Read(e.data + (static_cast<UINT>(y) * e.width + static_cast<UINT>(x)) * sizeof v, sizeof v);
    std::memcpy(&v, bytes.constData(), sizeof v);
    return v;
  }

  QTemporaryDir dir;
  ProjBuild::CProjMgr mgr;
  CImagePack images;
  CImageRenderer renderer;  // after the manager: it holds the graph plug-in's objects
};
