// A generated project of many pages holding widgets of every page kind, for
// whole builds: the fonts and configuration of the example project, `pages`
// pages of `widgets` widgets each (the page kinds in turn), one menu, registers
// of every type, and `images` pictures: user images shown by register images,
// and the pictures of static images, needles, slider thumbs and bit lamps, each
// under an id of its own. The same arguments always give the same project.
// Needs modelcore and a loaded image plug-in set as CPersistBase's image
// library; PROJ_SOURCE_DIR names the source tree.
#pragma once

#include <QDir>
#include <QImage>
#include <QPainter>

#include "largeproject.h"
#include "modelcore/interfaces/imagelib.h"
#include "modelcore/project/buttonpersist.h"
#include "modelcore/project/gaugepersist.h"
#include "modelcore/project/imagepersist.h"
#include "modelcore/project/projbutton.h"
#include "modelcore/project/textpersist.h"
#include "modelcore/project/timerpersist.h"
#include "modelcore/project/trendpersist.h"

namespace EveryKindProject {

namespace Detail {

// Registers of LargeProject's register list, the type by the address mod 8; the
// widgets spread over 128 of each type, as a register has at most 255 users.
constexpr LONG kS8 = 0, kU8 = 1, kU16 = 3, kS32 = 4, kR32 = 6, kStr = 7;
constexpr int kRegsPerType = 128;
constexpr int kKinds = 28;
constexpr int kUserImages = 100;
constexpr UINT kFirstFileImage = 8192;

// The picture sources, drawn once: a photograph-like opaque BMP and a needle,
// a lamp and a thumb with transparency.
inline bool WriteSources(const QString& folder) {
  QImage photo(160, 120, QImage::Format_RGB32);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x)
      photo.setPixel(x, y, qRgb(x & 0xFF, (y * 2) & 0xFF, (x / 16 + y / 16) % 2 ? 200 : 40));
  QImage needle(8, 40, QImage::Format_ARGB32);
  needle.fill(Qt::transparent);
  QPainter(&needle).fillRect(2, 0, 4, 40, QColor(192, 0, 0));
  QImage lamp(32, 32, QImage::Format_ARGB32);
  lamp.fill(Qt::transparent);
  {
    QPainter p(&lamp);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(250, 190, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, 28, 28);
  }
  // BMP copies of the transparent pictures are for encoders that read no PNG.
  return photo.save(folder + QStringLiteral("/photo.bmp"), "BMP") &&
         needle.save(folder + QStringLiteral("/needle.png"), "PNG") &&
         needle.save(folder + QStringLiteral("/needle.bmp"), "BMP") &&
         lamp.save(folder + QStringLiteral("/lamp.png"), "PNG") &&
         lamp.save(folder + QStringLiteral("/lamp.bmp"), "BMP");
}

// An image of the library under `id` from a source file at its own size.
inline CVelObjPtr<IProjImage> NewImage(IProjImageLib* lib, const QString& source, UINT id, int w, int h) {
  CVelObjPtr<IProjImage> image;
  if (FAILED(lib->AddImage(source, id, w, h, &image))) return {};
  return image;
}

struct Context {
  IProjImageLib* lib;
  QString sources;
  UINT nextImage = kFirstFileImage;  // ids of the widgets' pictures
  int imagesLeft;                    // pictures still to give to widgets
  bool failed = false;
  QStringList* pictures;  // the source of every picture, as BMP

  // A picture of its own for a widget, or null when the budget is spent.
  CVelObjPtr<IProjImage> Take(const char* file, int w, int h) {
    if (imagesLeft <= 0) return {};
    CVelObjPtr<IProjImage> image = NewImage(lib, sources + QLatin1Char('/') + QLatin1String(file), nextImage++, w, h);
    if (!image) failed = true;
    --imagesLeft;
    *pictures << sources + QLatin1Char('/') +
                     QString::fromLatin1(file).replace(QStringLiteral(".png"), QStringLiteral(".bmp"));
    return image;
  }
};

template <class P>
void Save(CVelXmlNode& items, P& p) {
  LargeProject::Detail::AddItem(items, p);
}

template <class P, class Set>
void Button(CVelXmlNode& items, LONG id, RECT r, Set set) {
  CProjButton look;
  P p(look);
  p.m_nID = id;
  p.m_rect = r;
  set(p);
  Save(items, p);
}

template <class P>
P Text(LONG id, RECT r) {
  P p;
  p.m_nID = id;
  p.m_rect = r;
  p.m_nFont = 0;
  p.m_crText = 0xFF000000;
  return p;
}

// Widget k of a page: kind k mod 28 in a cell of a 10 x 5 grid of 80 x 96 pixels.
inline void AddWidget(Context& cx, CVelXmlNode& items, LONG id, int k, LONG pageId) {
  const LONG x = (k % 10) * 80, y = (k / 10 % 5) * 96;
  const RECT r{x, y, x + 76, y + 90};
  const LONG spread = 8 * (id % kRegsPerType);
  const LONG s8 = kS8 + spread, u8 = kU8 + spread, u16 = kU16 + spread, s32 = kS32 + spread, r32 = kR32 + spread,
             str = kStr + spread;
  switch (k % kKinds) {
    case 0: {
      CDrawLinePersist p;
      p.m_nID = id;
      p.m_pt1 = {x, y};
      p.m_pt2 = {x + 70, y + 80};
      p.m_color = 0xFF404040;
      Save(items, p);
      break;
    }
    case 1:
    case 2:
    case 3: {
      auto fill = [&](CDrawFillShapePersist& p) {
        p.m_nID = id;
        p.m_rect = r;
        p.m_color = 0xFF70AD47;
        p.m_bFilled = k % 2;
        Save(items, p);
      };
      if (k % kKinds == 1) {
        CDrawRectPersist p;
        fill(p);
      } else if (k % kKinds == 2) {
        CDrawRoundRectPersist p;
        p.m_nRadius = 8;
        fill(p);
      } else {
        CDrawEllipsePersist p;
        fill(p);
      }
      break;
    }
    case 4: {
      CDrawImageStcPersist p;
      p.m_nID = id;
      p.m_rect = r;
      p.m_image = cx.Take("photo.bmp", 160, 120);
      if (p.m_image.IsOk()) Save(items, p);
      break;
    }
    case 5: {
      CDrawImageDynPersist p;
      p.m_nID = id;
      p.m_rect = r;
      p.m_nReg = u8;
      Save(items, p);
      break;
    }
    case 6: {
      CDrawImageSwipePersist p;
      p.m_nID = id;
      p.m_rect = r;
      p.m_nReg = u8;
      Save(items, p);
      break;
    }
    case 7: {
      auto p = Text<CDrawTextStcPersist>(id, r);
      p.m_strText = QStringLiteral("T%1").arg(id);
      Save(items, p);
      break;
    }
    case 8: {
      auto p = Text<CDrawTextDynPersist>(id, r);
      p.m_nReg = u16;
      p.m_nKeyboard = 0xFFFE;
      Save(items, p);
      break;
    }
    case 9: {
      auto p = Text<CDrawClockPersist>(id, r);
      p.m_strText = QStringLiteral("%HH:%mm");
      Save(items, p);
      break;
    }
    case 10: {
      auto p = Text<CDrawTextScrollingPersist>(id, r);
      p.m_nRegText = str;
      p.m_nRegDistance = u16;
      p.m_nInterval = 200;
      Save(items, p);
      break;
    }
    case 11: Button<CDrawKeyButtonPersist>(items, id, r, [&](auto& p) { p.m_nCode = 'a'; }); break;
    case 12: Button<CDrawLinkButtonPersist>(items, id, r, [&](auto& p) { p.m_nTarget = 0; }); break;
    case 13: Button<CDrawCheckButtonPersist>(items, id, r, [&](auto& p) { p.m_nReg = u8; }); break;
    case 14:
      Button<CDrawSpinButtonPersist>(items, id, r, [&](auto& p) {
        p.m_nReg = u16;
        p.m_strDelta = QStringLiteral("1");
      });
      break;
    case 15:
      Button<CDrawAssignButtonPersist>(items, id, r, [&](auto& p) {
        p.m_nReg = s32;
        p.m_nSrcType = 0;
        p.m_strSrcStatic = QStringLiteral("7");
      });
      break;
    case 16: Button<CDrawInchingButtonPersist>(items, id, r, [&](auto& p) { p.m_dataDown.Alloc(2)[0] = 0xAA; }); break;
    case 17: Button<CDrawMenuButtonPersist>(items, id, r, [&](auto& p) { p.m_nMenu = 5120; }); break;
    case 18:
      Button<CDrawBitButtonPersist>(items, id, r, [&](auto& p) {
        p.m_nReg = u8;
        p.m_nType = 2;
      });
      break;
    case 19: {
      CDrawPointerPersist p;
      p.m_nID = id;
      p.m_rect = r;
      p.m_nReg = u16;
      p.m_pointerImage = cx.Take("needle.png", 8, 40);
      p.m_nPointerWidth = 8;
      p.m_nPointerHeight = 40;
      p.m_nPointerLocationX = 38;
      p.m_nPointerLocationY = 45;
      p.m_nPointerRotationX = 4;
      p.m_nPointerRotationY = 36;
      p.m_fStep = 30;
      p.m_fMinAngle = 0;
      p.m_fMaxAngle = 0;
      if (p.m_pointerImage.IsOk()) Save(items, p);
      break;
    }
    case 20: {
      CDrawProgressPersist p;
      p.m_nID = id;
      p.m_rect = r;
      p.m_nReg = u16;
      p.m_crFg = 0xFF70AD47;
      p.m_crBk = 0xFFD9D9D9;
      Save(items, p);
      break;
    }
    case 21: {
      CDrawBarPersist p;
      p.m_nID = id;
      p.m_rect = r;
      p.m_crBk = 0xFFFFFFFF;
      p.m_nRegFillPos1 = s8;
      p.m_nRegFillPos2 = u16;
      p.m_nRegFillColor = s32;
      Save(items, p);
      break;
    }
    case 22: {
      CDrawSliderPersist p;
      p.m_nID = id;
      p.m_rect = r;
      p.m_nRegPos = u16;
      p.m_nSteps = 10;
      p.m_thumbImage = cx.Take("lamp.png", 32, 32);
      p.m_nThumbWidth = 16;
      p.m_nThumbHeight = 16;
      p.m_nThumbY = 30;
      if (p.m_thumbImage.IsOk()) Save(items, p);
      break;
    }
    case 23: {
      CDrawBitLampPersist p;
      p.m_nID = id;
      p.m_rect = r;
      p.m_nReg = u8;
      p.m_nBitMask = 1;
      p.m_imageOn = cx.Take("lamp.png", 32, 32);
      if (p.m_imageOn.IsOk()) Save(items, p);
      break;
    }
    case 24: {
      CDrawTrendChartPersist p;
      p.m_nID = id;
      p.m_rect = r;
      p.m_nChannelCount = 2;
      p.m_channels[0].m_nID = 0;
      p.m_channels[1].m_nID = 1;
      p.m_channels[1].m_nRegOffsetY = s8;
      Save(items, p);
      break;
    }
    case 25: {
      CDrawCanvasPersist p;
      p.m_nID = id;
      p.m_rect = r;
      p.m_nAddr = static_cast<UINT>(pageId % 64) * 1024;
      Save(items, p);
      break;
    }
    case 26: {
      CDrawTimer1Persist p;
      p.m_nID = id;
      p.m_rect = r;
      p.m_nReg = r32;
      p.m_strValue = QStringLiteral("0.5");
      Save(items, p);
      break;
    }
    default: {
      CDrawQRCodePersist p;
      p.m_nID = id;
      p.m_rect = r;
      p.m_nReg = str;
      p.m_nScaleFactor = 2;
      Save(items, p);
    }
  }
}

}  // namespace Detail

// Writes the project into `folder`, which must not exist yet, with the images
// imported through `lib`; the project file's path, or an empty text when
// something could not be written. `pictures` gets a BMP file of each picture.
inline QString Write(IProjImageLib* lib, const QString& folder, int pages, int widgets, int images,
                     QStringList& pictures) {
  using namespace Detail;
  const QString demo = QStringLiteral(PROJ_SOURCE_DIR "/examples/demo");
  if (!lib || QFileInfo::exists(folder) || !QDir().mkpath(folder)) return {};
  for (const char* sub : {"output", "images", "sources"}) QDir(folder).mkpath(QString::fromLatin1(sub));
  for (const char* sub : {"/config", "/fonts"}) {
    if (!LargeProject::Detail::CopyFolder(demo + QLatin1String(sub), folder + QLatin1String(sub))) return {};
  }
  Context cx{lib, folder + QStringLiteral("/sources"), kFirstFileImage, images - kUserImages, false, &pictures};
  if (!WriteSources(cx.sources) || FAILED(lib->OpenFolder(folder + QStringLiteral("/images")))) return {};

  CVelXmlDoc doc;
  CProjPersist project;
  project.m_strTarget = QStringLiteral("VRK070T");
  project.m_strName = QStringLiteral("everykind");
  project.m_nVerMajor = 3;
  project.m_nVerMinor = 1;
  project.m_nStartupPage = 0;
  project.Save(doc);
  CVelXmlNode root = project.GetRoot();
  CVelXmlNode group = root.AppendElement(CProjPersist::TagGroupPages());
  LONG id = 1;
  for (int i = 0; i < pages; ++i) {
    CVelXmlNode page = group.AppendElement(CProjPersist::TagItemOfPages());
    CPagePersist prop;
    prop.m_nID = i;
    prop.m_lcid = 0x0804;
    prop.m_crBk = 0xFFF2F2F2;
    prop.Save(page);
    CVelXmlNode items = page.AppendElement(CPagePersist::TagItems());
    for (int k = 0; k < widgets; ++k) AddWidget(cx, items, id++, k + i, i);
  }
  CVelXmlNode menus = root.AppendElement(CProjPersist::TagGroupMenus());
  CVelXmlNode menu = menus.AppendElement(CProjPersist::TagItemOfMenus());
  CPagePersist menuProp;
  menuProp.m_nID = 5120;
  menuProp.m_crBk = 0xFFFFFFFF;
  menuProp.Save(menu);
  CVelXmlNode menuItems = menu.AppendElement(CPagePersist::TagItems());
  CDrawRectPersist frame;
  frame.m_nID = id;
  frame.m_rect = {0, 0, 200, 100};
  frame.m_color = 0xFF404040;
  LargeProject::Detail::AddItem(menuItems, frame);
  CVelXmlNode user = root.AppendElement(CProjPersist::TagGroupUserImages());
  for (UINT n = 0; n < static_cast<UINT>(kUserImages); ++n) {
    CVelObjPtr<IProjImage> image = NewImage(lib, cx.sources + QStringLiteral("/photo.bmp"), n, 48 + n % 5 * 8, 48);
    CVelXmlNode record = user.AppendElement(CProjPersist::TagItemOfUserImages());
    if (!image || FAILED(image->Save(record))) return {};
    pictures << cx.sources + QStringLiteral("/photo.bmp");
  }
  if (cx.failed || FAILED(lib->SaveFileIndex())) return {};
  QByteArray text = doc.SaveToString();
  const QByteArray tag = "<" + CProjPersist::TagGroupUserImages().toUtf8();
  const qsizetype at = text.lastIndexOf(tag);
  if (at < 0) return {};
  const QByteArray regsTag = CProjPersist::TagGroupRegs().toUtf8();
  text.insert(at, "<" + regsTag + ">" + LargeProject::Detail::RegsXml(8 * kRegsPerType) + "</" + regsTag + ">");
  const QString file = folder + QStringLiteral("/everykind.vrkprj");
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) return {};
  return file;
}

}  // namespace EveryKindProject
