// Makes the example project: a new project from the model's install data with
// the keyboards that project creation adds, given pages and menus drawn with
// shapes, images, texts and buttons of every kind on background colours or a
// background image, a few registers of several types and user images, saved the
// way the designer saves a project (the project file with its pages through the
// persistence classes, its registers through the register plug-in, its images
// through the image plug-in and its button labels through the text-effect
// plug-in, "sysregs.xml" through the system-register service, "initparams.xml"
// through the initialisation-parameter file functions). The pictures are drawn
// here: PNGs with alpha, JPEGs and a BMP.
//
//   mkdemoproj [--host] <install folder> <parent folder> <name> [model id, default VRK070T]
//
// With --host it makes instead the project that the host-microcontroller sample
// drives: the sample's registers (100 to 120, the time text 702), one page that
// shows them beside a trend chart, and frames with CRC.
//
// <install folder> holds "models", "keyboards", "fonts" and varbank.so (build/<x>/bin).
// Messages go to standard error. Exit status: 0 made, 1 usage, 2 a step failed.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <map>
#include <span>
#include <vector>
#include <type_traits>

#include "modelcore/core/objdll.h"
#include "modelcore/core/projplugins.h"
#include "modelcore/core/reporter.h"
#include "modelcore/interfaces/imagelib.h"
#include "modelcore/interfaces/modelext.h"
#include "modelcore/interfaces/reglib.h"
#include "modelcore/interfaces/texteffect.h"
#include "modelcore/project/buttonpersist.h"
#include "modelcore/project/devlib.h"
#include "modelcore/project/gaugepersist.h"
#include "modelcore/project/pagepersist.h"
#include "modelcore/project/projpath.h"
#include "modelcore/project/projpersist.h"
#include "modelcore/project/shapepersist.h"
#include "modelcore/project/textpersist.h"
#include "modelcore/project/timerpersist.h"
#include "modelcore/project/trendpersist.h"
#include "modelext/creator.h"
#include "platform/hresult_text.h"

namespace {

class CStderrReporter final : public CObjStaticImpl<CProjTextReporter> {
 protected:
  int Show(UINT, const QString& text) override {
    std::fprintf(stderr, "mkdemoproj: %s\n", qPrintable(text));
    return IDOK;
  }
};

int Fail(const char* step, HRESULT hr) {
  std::fprintf(stderr, "mkdemoproj: %s failed: 0x%08X %s\n", step, static_cast<unsigned>(hr),
               qPrintable(DescribeHResult(hr)));
  return 2;
}

struct DemoReg {
  UINT addr;
  const char16_t* name;
  const char16_t* comment;
  BOOL notify;
  void (*type)(IProjReg*);
};

// One register of each number type and a text register, and U8 registers whose
// ranges suit the needle, the scrolling step and the progress bar.
const DemoReg kRegs[] = {
    {0x0000, u"TEMPERATURE", u"温度 (0.1 ℃)", TRUE, [](IProjReg* r) { r->SetTypeS16(250, -400, 1250); }},
    {0x0001, u"MOTOR_SPEED", u"电机转速 (rpm)", TRUE, [](IProjReg* r) { r->SetTypeU16(1500, 0, 3000); }},
    {0x0002, u"RUN_MODE", u"运行模式", FALSE, [](IProjReg* r) { r->SetTypeU8(0, 0, 3); }},
    {0x0003, u"TRIM", u"微调", FALSE, [](IProjReg* r) { r->SetTypeS8(0, -10, 10); }},
    {0x0004, u"DIAL", u"指针位置 (0..18)", FALSE, [](IProjReg* r) { r->SetTypeU8(0, 0, 18); }},
    {0x0005, u"SCROLL_STEP", u"滚动步距 (像素)", FALSE, [](IProjReg* r) { r->SetTypeU8(4, 0, 20); }},
    {0x0006, u"PROGRESS", u"进度 (%)", FALSE, [](IProjReg* r) { r->SetTypeU8(40, 0, 100); }},
    {0x0010, u"PIECE_COUNT", u"计件", FALSE, [](IProjReg* r) { r->SetTypeS32(0, -1000000, 1000000); }},
    {0x0012, u"RUN_SECONDS", u"累计运行时间 (s)", FALSE, [](IProjReg* r) { r->SetTypeU32(0, 0, 4000000000u); }},
    {0x0014, u"PRESSURE", u"压力 (MPa)", TRUE, [](IProjReg* r) { r->SetTypeR32(1.5f, 0.0f, 10.0f); }},
    {0x0020, u"DEVICE_NAME", u"设备名称", FALSE,
     [](IProjReg* r) { r->SetTypeStr(QStringLiteral("VRK demo"), 32, 2052); }},
};

// The registers the host sample writes: its counters (100 to 120: its last
// round writes 110 and 120) and a time text.
std::vector<DemoReg> HostRegs() {
  std::vector<DemoReg> regs;
  for (UINT a = 100; a <= 120; ++a)
    regs.push_back({a, u"", u"主机写入", FALSE, [](IProjReg* r) { r->SetTypeU8(0, 0, 255); }});
  regs.push_back({702, u"TIME_TEXT", u"主机时间", FALSE,
                  [](IProjReg* r) { r->SetTypeStr(QStringLiteral("--:--:--"), 16, 2052); }});
  return regs;
}

HRESULT AddRegisters(IProjRegLib* regs, std::span<const DemoReg> table) {
  for (const DemoReg& d : table) {
    CVelObjPtr<IProjReg> reg;
    if (HRESULT hr = regs->CreateReg(&reg); FAILED(hr)) return hr;
    reg->SetAddr(d.addr);
    reg->SetName(*d.name ? QString::fromUtf16(d.name) : QStringLiteral("VALUE_%1").arg(d.addr));
    reg->SetComment(QString::fromUtf16(d.comment));
    reg->SetReadable(TRUE);
    reg->SetWritable(TRUE);
    reg->SetNotify(d.notify);
    d.type(reg.get());
    if (HRESULT hr = regs->AddReg(reg.get()); FAILED(hr)) return hr;
  }
  return S_OK;
}

// The pictures of the example, drawn into source files that the image plug-in
// imports into the project's image folder.
struct DemoPicture {
  const char* file;
  const char* format;
  int width;
  int height;
  void (*draw)(QImage&);
};

// A round lamp: transparent outside, a soft edge, a highlight.
void DrawLamp(QImage& img) {
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(QPointF(18, 16), 26);
  g.setColorAt(0, QColor(255, 250, 200));
  g.setColorAt(0.5, QColor(250, 190, 0));
  g.setColorAt(1, QColor(160, 90, 0));
  p.setBrush(g);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(2, 2, img.width() - 4, img.height() - 4));
}

// A landscape: sky, sun and hills, as a photograph would be stored.
void DrawLandscape(QImage& img) {
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, img.height());
  sky.setColorAt(0, QColor(40, 110, 200));
  sky.setColorAt(1, QColor(200, 230, 250));
  p.fillRect(img.rect(), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 220, 90));
  p.drawEllipse(QPointF(img.width() * 0.75, img.height() * 0.3), img.height() * 0.12, img.height() * 0.12);
  p.setBrush(QColor(70, 140, 60));
  p.drawEllipse(QRectF(-img.width() * 0.2, img.height() * 0.6, img.width() * 0.9, img.height() * 0.8));
  p.setBrush(QColor(40, 110, 45));
  p.drawEllipse(QRectF(img.width() * 0.35, img.height() * 0.65, img.width() * 0.9, img.height() * 0.8));
}

// A checkerboard of four colours, sharp-edged: a BMP keeps it exactly.
void DrawChecks(QImage& img) {
  const QRgb colours[] = {qRgb(31, 78, 121), qRgb(255, 255, 255), qRgb(192, 0, 0), qRgb(112, 173, 71)};
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, colours[((x / 8) + (y / 8) * 2) % 4]);
}

// A title plate with transparent rounded corners.
void DrawLogo(QImage& img) {
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawRoundedRect(QRectF(0, 0, img.width(), img.height()), 12, 12);
  p.setBrush(QColor(31, 78, 121));
  for (int i = 0; i < 5; ++i) p.drawRect(QRectF(12 + i * 20, 28 - i * 4, 12, 8 + i * 4));
}

// A needle pointing left from its pivot near the right end, on transparency:
// unturned, a needle points at angle 0, to the left of its pivot.
void DrawNeedle(QImage& img) {
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(192, 0, 0));
  const qreal w = img.width(), h = img.height();
  const QPointF tip[] = {{0, h / 2}, {w - h / 2, 0}, {w, h / 2}, {w - h / 2, h}};
  p.drawPolygon(tip, 4);
}

// A button face with transparent rounded corners; pressed, it is darker.
void DrawButton(QImage& img, QColor top, QColor bottom) {
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, img.height());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.setBrush(g);
  p.setPen(QPen(QColor(20, 50, 80), 2));
  p.drawRoundedRect(QRectF(1, 1, img.width() - 2, img.height() - 2), 14, 14);
}
void DrawButtonUp(QImage& img) { DrawButton(img, QColor(120, 170, 220), QColor(40, 90, 150)); }
void DrawButtonDown(QImage& img) { DrawButton(img, QColor(30, 70, 120), QColor(80, 130, 190)); }

const DemoPicture kPictures[] = {
    {"button.png", "PNG", 160, 60, DrawButtonUp},
    {"button_down.png", "PNG", 160, 60, DrawButtonDown},
    {"lamp.png", "PNG", 48, 48, DrawLamp},
    {"photo.jpg", "JPEG", 160, 120, DrawLandscape},
    {"checks.bmp", "BMP", 64, 64, DrawChecks},
    {"logo.png", "PNG", 120, 40, DrawLogo},
    {"landscape.jpg", "JPEG", 800, 480, DrawLandscape},
    {"needle.png", "PNG", 90, 12, DrawNeedle},
};

// The images of the project by id: user images 0..2 (lamp, photo, checks), the
// title logo 9000, the settings page's background 9001 and a checkerboard 9002
// (the keyboards' pictures take the ids from 8192), the texts' backgrounds
// 9010.., the gauges' pictures 9020.. and the button looks 9100...
struct DemoImage {
  UINT id;
  const char* file;
  int width;
  int height;
};
const DemoImage kImages[] = {
    {0, "lamp.png", 48, 48},       {1, "photo.jpg", 160, 120},        {2, "checks.bmp", 64, 64},
    {9000, "logo.png", 120, 40},   {9001, "landscape.jpg", 800, 480}, {9002, "checks.bmp", 64, 64},
    {9010, "checks.bmp", 200, 40}, {9011, "photo.jpg", 160, 40},      {9012, "lamp.png", 160, 40},
    {9020, "needle.png", 90, 12},  {9021, "lamp.png", 24, 24},        {9022, "lamp.png", 48, 48},
    {9023, "checks.bmp", 48, 48},  {9024, "photo.jpg", 300, 60},      {9025, "button.png", 20, 30},
};
constexpr UINT kFirstFileImage = 8192;
constexpr UINT kFirstLookImage = 9100;
constexpr LONG kFirstKeyboardCtrlId = 1000;

using DemoImages = std::map<UINT, CVelObjPtr<IProjImage>>;

HRESULT AddImages(IProjImageLib* lib, const QString& sourceFolder, DemoImages& out) {
  for (const DemoPicture& pic : kPictures) {
    QImage img(pic.width, pic.height, QImage::Format_ARGB32);
    img.fill(Qt::white);
    pic.draw(img);
    if (!img.save(QDir(sourceFolder).filePath(QString::fromLatin1(pic.file)), pic.format, 90)) return E_FAIL;
  }
  for (const DemoImage& d : kImages) {
    CVelObjPtr<IProjImage> image;
    const QString source = QDir(sourceFolder).filePath(QString::fromLatin1(d.file));
    if (HRESULT hr = lib->AddImage(source, d.id, d.width, d.height, &image); FAILED(hr)) return hr;
    out[d.id] = std::move(image);
  }
  return S_OK;
}

// A page element with its "Prop" and an empty "Items", appended to `group`; a
// background image wins over the colour.
CVelXmlNode AddPage(CVelXmlNode& group, const QString& tag, LONG id, const QString& name, DWORD bk,
                    LONG defaultItem = -1, IProjImage* bkImage = nullptr) {
  CVelXmlNode page = group.AppendElement(tag);
  CPagePersist prop;
  prop.m_nID = id;
  prop.m_nDefItem = defaultItem;
  prop.m_strName = name;
  prop.m_lcid = 0x0804;
  prop.m_crBk = bkImage ? 0 : bk;
  prop.m_bkImage = bkImage;
  prop.Save(page);
  page.AppendElement(CPagePersist::TagItems());
  return page;
}

void AddItem(const CVelXmlNode& page, CDrawObjPersist& widget) {
  CVelXmlNode item = page.FindChild(CPagePersist::TagItems()).AppendElement(CPagePersist::TagItem());
  widget.Save(item);
}

template <class T>
void AddShape(const CVelXmlNode& page, LONG id, RECT rect, DWORD color, BOOL filled, LONG radius = 0) {
  T shape;
  shape.m_nID = id;
  shape.m_rect = rect;
  shape.m_color = color;
  shape.m_bFilled = filled;
  if constexpr (std::is_same_v<T, CDrawRoundRectPersist>) shape.m_nRadius = radius;
  AddItem(page, shape);
}

void AddLine(const CVelXmlNode& page, LONG id, POINT from, POINT to, DWORD color) {
  CDrawLinePersist line;
  line.m_nID = id;
  line.m_pt1 = from;
  line.m_pt2 = to;
  line.m_color = color;
  AddItem(page, line);
}

void AddStaticImage(const CVelXmlNode& page, LONG id, RECT rect, IProjImage* image) {
  CDrawImageStcPersist widget;
  widget.m_nID = id;
  widget.m_rect = rect;
  widget.m_image = image;
  AddItem(page, widget);
}

// Shows user image RUN_MODE (0..2).
void AddRegisterImage(const CVelXmlNode& page, LONG id, RECT rect) {
  CDrawImageDynPersist widget;
  widget.m_nID = id;
  widget.m_rect = rect;
  widget.m_nReg = 0x0002;
  widget.m_nIDBase = 0;
  AddItem(page, widget);
}

void AddSwipeImage(const CVelXmlNode& page, LONG id, RECT rect) {
  CDrawImageSwipePersist widget;
  widget.m_nID = id;
  widget.m_rect = rect;
  widget.m_nReg = 0x0002;
  widget.m_nIDBase = 0;
  widget.m_nSwipeMode = 1;  // "Horz"
  widget.m_nDistance = 30;
  AddItem(page, widget);
}

// What the text and button pages need: the images and the plug-ins that make
// the looks' pictures and labels. A failed step leaves its result in `hr`.
struct DemoLooks {
  IProjImageLib* images;
  IProjTextEffectLib* effects;
  QString sources;
  UINT nextId = kFirstLookImage;
  HRESULT hr = S_OK;

  // A picture of `file` at the button's size under the next look id.
  IProjImage* Picture(const char* file, const RECT& r, CVelObjPtr<IProjImage>& held) {
    if (FAILED(hr)) return nullptr;
    const QString source = QDir(sources).filePath(QString::fromLatin1(file));
    hr = images->AddImage(source, nextId++, r.right - r.left, r.bottom - r.top, &held);
    return SUCCEEDED(hr) ? held.get() : nullptr;
  }
  // A label of one colour in the CJK font of every machine, centred.
  IProjTextEffect* Label(DWORD argb, int size, CVelObjPtr<IProjTextEffect>& held) {
    if (FAILED(hr)) return nullptr;
    CVelXmlNode e = CVelXmlNode::NewElement(QStringLiteral("Effect"));
    e.SetAttribute(QStringLiteral("Class"), QStringLiteral(".solid"));
    e.WriteBool(QStringLiteral("Vertical"), FALSE);
    e.WriteBool(QStringLiteral("RightToLeft"), FALSE);
    e.WriteStr(QStringLiteral("Align"), QStringLiteral("Center"));
    CVelXmlNode font = e.AppendElement(QStringLiteral("Font"));
    font.WriteStr(QStringLiteral("Name"), QStringLiteral("WenQuanYi Micro Hei"));
    font.WriteFloat(QStringLiteral("Size"), static_cast<float>(size));
    font.WriteInt(QStringLiteral("Style"), 1);  // bold
    // Stored as a COLORREF: blue in the upper byte.
    e.WriteULongH(QStringLiteral("Color"), (argb & 0xFF) << 16 | (argb & 0xFF00) | (argb >> 16 & 0xFF));
    hr = effects->LoadEffect(e, &held);
    return SUCCEEDED(hr) ? held.get() : nullptr;
  }
  // Released and pressed pictures and the label in both states: a look of
  // text only would compile to no picture, and the module would show nothing.
  void Dress(CProjButton& look, const RECT& r, const QString& label) {
    CVelObjPtr<IProjImage> up, down;
    CVelObjPtr<IProjTextEffect> white, yellow;
    look.GetNormal().SetBkImage(Picture("button.png", r, up));
    look.GetPressed().SetBkImage(Picture("button_down.png", r, down));
    look.GetNormal().SetTextEffect(Label(0xFFFFFFFF, 20, white));
    look.GetPressed().SetTextEffect(Label(0xFFFFE699, 20, yellow));
    for (CProjBtnEffect* state : {&look.GetNormal(), &look.GetPressed()}) {
      state->SetText(label);
      state->SetTextPadding(4, 4, 4, 4);
    }
  }
};

template <class T>
T TextWidget(LONG id, RECT rect, LONG font, DWORD color, LONG align = 9) {
  T w;
  w.m_nID = id;
  w.m_rect = rect;
  w.m_nFont = font;
  w.m_crText = color;
  w.m_nAlign = align;
  w.m_nMarginH = 4;
  w.m_nMarginV = 4;
  return w;
}

void AddStaticText(const CVelXmlNode& page, LONG id, RECT rect, LONG font, const QString& text, DWORD color,
                   LONG align = 9, DWORD bk = 0, IProjImage* bkImage = nullptr) {
  auto w = TextWidget<CDrawTextStcPersist>(id, rect, font, color, align);
  w.m_strText = text;
  if (bkImage) {
    w.m_nBkMode = CDrawTextBasePersist::kBkImage;
    w.m_bkImage = bkImage;
  } else if (bk) {
    w.m_nBkMode = CDrawTextBasePersist::kBkColor;
    w.m_crBk = bk;
  }
  AddItem(page, w);
}

// A register text typed in with `keyboard` (0xFFFE: by the host only).
CDrawTextDynPersist RegisterText(LONG id, RECT rect, LONG font, LONG reg, LONG keyboard) {
  auto w = TextWidget<CDrawTextDynPersist>(id, rect, font, 0xFF000000);
  w.m_bActive = TRUE;
  w.m_nReg = reg;
  w.m_nKeyboard = keyboard;
  w.m_crTextActive = 0xFFC00000;
  w.m_nBkMode = CDrawTextBasePersist::kBkColor;
  w.m_crBk = 0xFFFFFFFF;
  w.m_crBkActive = 0xFFFFE699;
  return w;
}

// Buttons lie on a grid of 160 x 60 cells.
RECT Cell(int column, int row) {
  const LONG x = 20 + column * 190, y = 90 + row * 90;
  return RECT{x, y, x + 160, y + 60};
}

template <class P>
struct DemoButton {
  CProjButton look;
  P p{look};
  DemoButton(LONG id, RECT rect) {
    p.m_nID = id;
    p.m_rect = rect;
  }
};

// The link back to the home page, in the bottom-right cell of the grid.
void AddHomeButton(const CVelXmlNode& page, DemoLooks& looks, LONG id) {
  DemoButton<CDrawLinkButtonPersist> home(id, Cell(3, 3));
  home.p.m_nTarget = 0;
  home.p.m_nCtrl = CDrawLinkButtonPersist::kLoadCtrl;
  looks.Dress(home.look, home.p.m_rect, QStringLiteral("主页"));
  AddItem(page, home.p);
}

// Static texts in the three fonts, register texts typed in with the numeric
// and the letter keyboard or set by the host, and a scrolling text.
void AddTextPage(CVelXmlNode& pages, DemoLooks& looks, const DemoImages& images) {
  CVelXmlNode page = AddPage(pages, CProjPersist::TagItemOfPages(), 2, QStringLiteral("文本"), 0xFFF2F2F2);
  AddHomeButton(page, looks, 37);
  AddStaticText(page, 30, {20, 10, 300, 40}, 1, QStringLiteral("温度与转速"), 0xFF1F4E79);
  AddStaticText(page, 31, {320, 10, 520, 50}, 2, QStringLiteral("SPEED"), 0xFFC00000, 10, 0xFFFFFFFF);
  AddStaticText(page, 32, {560, 10, 760, 50}, 0, QStringLiteral("Checks"), 0xFFFFFFFF, 12, 0, images.at(9010).get());
  CDrawTextDynPersist temperature = RegisterText(33, {20, 80, 260, 120}, 2, 0x0000, 4096);
  temperature.m_nPrecision = 1;
  AddItem(page, temperature);
  // The GB2312 font, as the device name may be Chinese ("命名" writes some).
  CDrawTextDynPersist name = RegisterText(34, {300, 80, 560, 120}, 1, 0x0020, 4097);
  name.m_bKeyboardAppendMode = TRUE;
  AddItem(page, name);
  CDrawTextDynPersist pressure = RegisterText(35, {600, 80, 760, 120}, 0, 0x0014, 0xFFFE);
  pressure.m_nBkMode = CDrawTextBasePersist::kBkImage;
  pressure.m_bkImage = images.at(9011).get();
  pressure.m_bkImageActive = images.at(9012).get();
  AddItem(page, pressure);
  auto scrolling = TextWidget<CDrawTextScrollingPersist>(36, {20, 160, 760, 200}, 1, 0xFF1F4E79);
  scrolling.m_nRegText = 0x0020;
  scrolling.m_nRegDistance = 0x0005;
  scrolling.m_nInterval = 200;
  scrolling.m_nDirection = 1;  // "R2L"
  scrolling.m_nBkMode = CDrawTextBasePersist::kBkColor;
  scrolling.m_crBk = 0xFFDDEBF7;
  AddItem(page, scrolling);
}

// One button of every page kind, their looks with released and pressed pictures
// and labels; the bit button lies over a register image.
void AddButtonPage(CVelXmlNode& pages, DemoLooks& looks) {
  CVelXmlNode page = AddPage(pages, CProjPersist::TagItemOfPages(), 3, QStringLiteral("按钮"), 0xFFDDEBF7);
  const auto add = [&](auto& button, const QString& label) {
    looks.Dress(button.look, button.p.m_rect, label);
    AddItem(page, button.p);
  };
  {
    DemoButton<CDrawLinkButtonPersist> home(40, Cell(0, 0));
    home.p.m_nTarget = 0;
    home.p.m_nCtrl = 0x10000;  // on release
    add(home, QStringLiteral("主页"));
    DemoButton<CDrawLinkButtonPersist> texts(41, Cell(1, 0));
    texts.p.m_nTarget = 2;
    texts.p.m_nCtrl = 500;  // held for half a second
    std::memcpy(texts.p.m_data.Alloc(2), "\x5A\x02", 2);
    add(texts, QStringLiteral("文本"));
    DemoButton<CDrawCheckButtonPersist> automatic(42, Cell(2, 0));
    automatic.p.m_nReg = 0x0002;
    automatic.p.m_nValue = 2;
    add(automatic, QStringLiteral("自动"));
    DemoButton<CDrawSpinButtonPersist> up(43, Cell(0, 1));
    up.p.m_nReg = 0x0000;
    up.p.m_strDelta = QStringLiteral("5");
    add(up, QStringLiteral("温度 +"));
    DemoButton<CDrawSpinButtonPersist> down(44, Cell(1, 1));
    down.p.m_nReg = 0x0000;
    down.p.m_strDelta = QStringLiteral("-5");
    down.p.m_bWrap = TRUE;
    add(down, QStringLiteral("温度 -"));
    DemoButton<CDrawAssignButtonPersist> speed(45, Cell(2, 1));
    speed.p.m_nReg = 0x0001;
    speed.p.m_nSrcType = 0;
    speed.p.m_strSrcStatic = QStringLiteral("1500");
    add(speed, QStringLiteral("1500 rpm"));
    DemoButton<CDrawAssignButtonPersist> name(46, Cell(3, 1));
    name.p.m_nReg = 0x0020;
    name.p.m_nSrcType = 0;
    name.p.m_strSrcStatic = QStringLiteral("VRK 演示");
    add(name, QStringLiteral("命名"));
    DemoButton<CDrawAssignButtonPersist> typed(47, Cell(0, 2));
    typed.p.m_nReg = 0x0014;
    typed.p.m_nSrcType = 2;
    typed.p.m_nSrcInput = 4096;
    add(typed, QStringLiteral("输入压力"));
    DemoButton<CDrawAssignButtonPersist> copy(48, Cell(1, 2));
    copy.p.m_nReg = 0x0003;
    copy.p.m_nSrcType = 1;
    copy.p.m_nSrcReg = 0x0000;
    add(copy, QStringLiteral("复制"));
    DemoButton<CDrawInchingButtonPersist> jog(49, Cell(2, 2));
    std::memcpy(jog.p.m_dataDown.Alloc(2), "\xAA\x01", 2);
    std::memcpy(jog.p.m_dataUp.Alloc(2), "\xAA\x00", 2);
    std::memcpy(jog.p.m_dataPulse.Alloc(2), "\xAA\x02", 2);
    jog.p.m_nInterval = 200;
    add(jog, QStringLiteral("点动"));
    DemoButton<CDrawMenuButtonPersist> menu(50, Cell(3, 2));
    menu.p.m_nMenu = 5121;
    add(menu, QStringLiteral("模式"));
    DemoButton<CDrawBitButtonPersist> bit(51, Cell(0, 3));
    bit.p.m_nReg = 0x0002;
    bit.p.m_nMask = 1;
    bit.p.m_nType = 2;  // toggle
    add(bit, QStringLiteral("位 0"));
    DemoButton<CDrawKeyButtonPersist> key(52, Cell(1, 3));
    key.p.m_nCode = 'a';
    add(key, QStringLiteral("a / A"));
  }
  AddRegisterImage(page, 53, Cell(0, 3));  // beneath the bit button
}

// A pop-up menu of assignments.
void AddModeMenu(CVelXmlNode& menus, DemoLooks& looks) {
  CVelXmlNode menu = AddPage(menus, CProjPersist::TagItemOfMenus(), 5121, QStringLiteral("模式"), 0xFFFFFFFF);
  AddStaticText(menu, 60, {10, 10, 200, 40}, 1, QStringLiteral("运行模式"), 0xFF404040);
  const struct {
    LONG id;
    const char16_t* label;
    const char* value;
  } items[] = {{61, u"停止", "0"}, {62, u"手动", "1"}, {63, u"自动", "2"}};
  int row = 0;
  for (const auto& i : items) {
    DemoButton<CDrawMenuItemPersist> item(i.id, RECT{10, 50 + row * 70, 170, 110 + row * 70});
    item.p.m_nReg = 0x0002;
    item.p.m_nSrcType = 0;
    item.p.m_strSrcStatic = QString::fromLatin1(i.value);
    looks.Dress(item.look, item.p.m_rect, QString::fromUtf16(i.label));
    AddItem(menu, item.p);
    ++row;
  }
  DemoButton<CDrawMenuItemPersist> trim(64, RECT{10, 260, 170, 320});
  trim.p.m_nReg = 0x0002;
  trim.p.m_nSrcType = 1;
  trim.p.m_nSrcReg = 0x0003;
  looks.Dress(trim.look, trim.p.m_rect, QStringLiteral("取微调"));
  AddItem(menu, trim.p);
}

// The widgets in each page's order: the first is the top-most. The keyboards of
// the new project go between the pages and the menus.
// A needle gauge, progress bars, a bar graph, sliders with a colour and a
// picture background, a bit lamp and a trend chart.
void AddGaugePage(CVelXmlNode& pages, DemoLooks& looks, const DemoImages& images) {
  CVelXmlNode page = AddPage(pages, CProjPersist::TagItemOfPages(), 4, QStringLiteral("仪表"), 0xFFF2F2F2);
  AddHomeButton(page, looks, 209);
  CDrawPointerPersist needle;
  needle.m_nID = 200;
  needle.m_rect = {20, 20, 220, 220};
  needle.m_nReg = 0x0004;  // one of the 19 frames
  needle.m_pointerImage = images.at(9020).get();
  needle.m_nPointerWidth = 90;
  needle.m_nPointerHeight = 12;
  needle.m_nPointerLocationX = 100;
  needle.m_nPointerLocationY = 100;
  needle.m_nPointerRotationX = 84;
  needle.m_nPointerRotationY = 6;
  // From lower left clockwise over the top to lower right, in 18 steps of 15 degrees.
  needle.m_fStep = 15;
  needle.m_fMinAngle = 315;
  needle.m_fMaxAngle = 225;
  AddItem(page, needle);
  CDrawProgressPersist progress;
  progress.m_nID = 201;
  progress.m_rect = {260, 20, 560, 50};
  progress.m_nReg = 0x0006;  // PROGRESS 0..100: its value with "%" is how full the bar is
  progress.m_crFg = 0xFF70AD47;
  progress.m_crBk = 0xFFD9D9D9;
  progress.m_bShowText = TRUE;
  progress.m_bTextShowPercent = TRUE;
  progress.m_nTextFont = 0;
  progress.m_crText = 0xFF000000;
  AddItem(page, progress);
  CDrawBarPersist bar;
  bar.m_nID = 202;
  bar.m_rect = {260, 70, 560, 100};
  bar.m_crBk = 0xFFFFFFFF;
  bar.m_nRegFillPos1 = 0x0003;
  bar.m_nRegFillPos2 = 0x0000;  // 25.0 ℃ fills 250 of its 300 pixels
  bar.m_nRegFillColor = 0x0010;
  AddItem(page, bar);
  CDrawSliderPersist slider;
  slider.m_nID = 203;
  slider.m_rect = {260, 120, 560, 200};
  slider.m_nRegPos = 0x0001;
  slider.m_nSteps = 30;
  slider.m_crBk = 0xFFFFFFFF;
  slider.m_nTickType = 3;
  slider.m_nTickDistance = 10;
  slider.m_crTick = 0xFF1F4E79;
  slider.m_bTickShowNum = TRUE;
  slider.m_nTickFont = 0;
  slider.m_thumbImage = images.at(9021).get();
  // The track ends 20 pixels in from each side: the tick number "3000" (32
  // pixels in font 0) centred on its end stays inside the slider.
  slider.m_nThumbX = 8;
  slider.m_nThumbY = 28;
  AddItem(page, slider);
  CDrawSliderPersist pictured;
  pictured.m_nID = 204;
  pictured.m_rect = {600, 20, 660, 320};
  pictured.m_bHorz = FALSE;
  pictured.m_nRegPos = 0x0002;
  pictured.m_nBkMode = CDrawSliderPersist::kBkImage;
  pictured.m_bkImage = images.at(9024).get();
  pictured.m_thumbImage = images.at(9025).get();
  pictured.m_nThumbY = 15;
  pictured.m_nThumbWidth = 20;
  pictured.m_nThumbHeight = 30;
  AddItem(page, pictured);
  CDrawBitLampPersist lamp;
  lamp.m_nID = 205;
  lamp.m_rect = {20, 260, 68, 308};
  lamp.m_nReg = 0x0002;
  lamp.m_imageOn = images.at(9022).get();
  lamp.m_imageOff = images.at(9023).get();
  lamp.m_nBitMask = 0x1;
  AddItem(page, lamp);
  CDrawTrendChartPersist chart;
  chart.m_nID = 206;
  chart.m_rect = {100, 240, 560, 420};
  chart.m_nDirection = 1;
  chart.m_nSampleCount = 460;
  chart.m_nRegChannelSel = 0x0002;
  chart.m_nChannelCount = 2;
  chart.m_channels[0].m_nID = 0;
  chart.m_channels[0].m_color = 0xFFC00000;
  chart.m_channels[0].m_nRegOffsetY = 0x0003;
  chart.m_channels[1].m_nID = 1;
  chart.m_channels[1].m_color = 0xFF1F4E79;
  AddItem(page, chart);
}

// A clock, a timer counting pieces, a canvas and the QR code of the device name.
void AddClockPage(CVelXmlNode& pages, DemoLooks& looks) {
  CVelXmlNode page = AddPage(pages, CProjPersist::TagItemOfPages(), 5, QStringLiteral("时钟"), 0xFFFFFFFF);
  AddHomeButton(page, looks, 219);
  auto clock = TextWidget<CDrawClockPersist>(210, {20, 20, 420, 60}, 1, 0xFF1F4E79);
  clock.m_strText = QStringLiteral("%yyyy年%M月%d日 %dddd %HH:%mm:%ss");
  AddItem(page, clock);
  CDrawTimer1Persist timer;
  timer.m_nID = 211;
  timer.m_rect = {440, 20, 472, 52};
  timer.m_nReg = 0x0010;
  timer.m_nInterval = 1000;
  timer.m_strValue = QStringLiteral("1");
  AddItem(page, timer);
  CDrawCanvasPersist canvas;
  canvas.m_nID = 212;
  canvas.m_rect = {20, 80, 420, 380};
  canvas.m_nAddr = 0x1000;
  AddItem(page, canvas);
  CDrawQRCodePersist qr;
  qr.m_nID = 213;
  qr.m_rect = {480, 80, 700, 300};
  qr.m_nReg = 0x0020;
  qr.m_nScaleFactor = 4;
  qr.m_nVersion = 2;
  qr.m_nErrCorrectLevel = 1;
  qr.m_nMargin = 8;
  qr.m_color = 0xFF000000;
  AddItem(page, qr);
}

// The keyboards of the new project. Control ids are the project's: the
// keyboards' widgets move to 1000.. so that the pages keep theirs.
void AddKeyboards(CVelXmlNode& root, CVelXmlNode keyboards) {
  if (!keyboards) return;
  LONG next = kFirstKeyboardCtrlId;
  for (CVelXmlNode kb = keyboards.FirstChild(); kb; kb = kb.NextSibling()) {
    const CVelXmlNode items = kb.FindChild(CPagePersist::TagItems());
    for (CVelXmlNode item = items ? items.FirstChild() : CVelXmlNode(); item; item = item.NextSibling()) {
      CVelXmlNode id = item.FindChild(CDrawObjPersist::TagID());
      if (id) id.SetText(QString::number(next++));
    }
  }
  root.AppendChild(keyboards);
}

// The host sample's page: its twenty counters in two rows of ten (registers
// 100.. above 110..), the time text, and channel 0 of a trend chart that the
// sample feeds with a sine wave.
void AddHostPages(CVelXmlNode& root, CVelXmlNode keyboards) {
  CVelXmlNode pages = root.AppendElement(CProjPersist::TagGroupPages());
  CVelXmlNode page = AddPage(pages, CProjPersist::TagItemOfPages(), 0, QStringLiteral("主机"), 0xFFF2F2F2);
  AddStaticText(page, 1, {20, 10, 400, 40}, 1, QStringLiteral("主机演示"), 0xFF1F4E79);
  CDrawTextDynPersist time = RegisterText(2, {600, 10, 780, 40}, 0, 702, 0xFFFE);
  AddItem(page, time);
  for (LONG n = 0; n < 20; ++n) {
    const LONG x = 20 + (n % 10) * 76, y = 60 + (n / 10) * 40;
    CDrawTextDynPersist value = RegisterText(10 + n, {x, y, x + 68, y + 32}, 0, 100 + n, 0xFFFE);
    AddItem(page, value);
  }
  CDrawTrendChartPersist chart;
  chart.m_nID = 3;
  chart.m_rect = {20, 160, 660, 440};
  chart.m_nDirection = 0;  // "L2R"
  chart.m_nSampleCount = 320;
  chart.m_nChannelCount = 1;
  chart.m_channels[0].m_nID = 0;
  chart.m_channels[0].m_color = 0xFFC00000;
  AddItem(page, chart);
  AddKeyboards(root, keyboards);
}

void AddPages(CVelXmlNode& root, const DemoImages& images, CVelXmlNode keyboards, DemoLooks& looks) {
  CVelXmlNode pages = root.AppendElement(CProjPersist::TagGroupPages());
  CVelXmlNode home = AddPage(pages, CProjPersist::TagItemOfPages(), 0, QStringLiteral("主页"), 0xFFDDEBF7, 2);
  AddStaticImage(home, 6, {20, 10, 140, 50}, images.at(9000).get());  // over the title bar
  AddRegisterImage(home, 7, {60, 356, 108, 404});
  AddShape<CDrawRectPersist>(home, 1, {0, 0, 800, 60}, 0xFF1F4E79, TRUE);
  AddShape<CDrawRoundRectPersist>(home, 2, {40, 100, 360, 260}, 0xFF70AD47, TRUE, 16);
  AddShape<CDrawEllipsePersist>(home, 3, {440, 100, 760, 260}, 0xFFC00000, FALSE);
  AddLine(home, 4, {760, 300}, {40, 300}, 0xFF404040);  // drawn right to left
  AddShape<CDrawRectPersist>(home, 5, {40, 320, 760, 440}, 0xFF000000, FALSE);

  CVelXmlNode settings =
      AddPage(pages, CProjPersist::TagItemOfPages(), 1, QStringLiteral("设置"), 0xFFFFF2CC, -1, images.at(9001).get());
  AddSwipeImage(settings, 14, {560, 100, 720, 220});
  AddStaticImage(settings, 15, {80, 120, 144, 184}, images.at(9002).get());
  AddShape<CDrawRectPersist>(settings, 10, {0, 0, 800, 60}, 0xFF7F6000, TRUE);
  AddLine(settings, 11, {20, 80}, {780, 80}, 0xFF7F6000);
  AddShape<CDrawEllipsePersist>(settings, 12, {350, 190, 450, 290}, 0xFFFFC000, TRUE);
  AddShape<CDrawRoundRectPersist>(settings, 13, {300, 160, 500, 320}, 0xFF7F6000, FALSE, 24);

  AddTextPage(pages, looks, images);
  AddButtonPage(pages, looks);
  AddGaugePage(pages, looks, images);
  AddClockPage(pages, looks);

  AddKeyboards(root, keyboards);

  CVelXmlNode menus = root.AppendElement(CProjPersist::TagGroupMenus());
  CVelXmlNode menu = AddPage(menus, CProjPersist::TagItemOfMenus(), 5120, QStringLiteral("菜单"), 0xFFFFFFFF);
  AddLine(menu, 20, {10, 60}, {190, 60}, 0xFF808080);
  AddLine(menu, 21, {10, 120}, {190, 120}, 0xFF808080);
  AddShape<CDrawRoundRectPersist>(menu, 22, {0, 0, 200, 180}, 0xFF404040, FALSE, 8);
  AddModeMenu(menus, looks);
}

// The project file as the designer writes it: root and settings, the pages, the
// keyboards of the new project and the menus, the registers, and the user images.
HRESULT SaveProjectFile(const QString& file, IProjRegLib* regs, const DemoImages& images, DemoLooks& looks,
                        bool host) {
  CVelXmlDoc created;
  if (HRESULT hr = created.Load(file); FAILED(hr)) return hr;
  CProjPersist persist;
  if (persist.Load(created) != CProjPersist::eOK) return E_FAIL;
  CVelXmlDoc doc;
  persist.m_nVerMajor = 3;
  persist.m_nVerMinor = 1;
  // The settings page's background (800 x 480) is stored as JPEG; smaller
  // pictures keep their exact colours.
  persist.m_nJpegMinLength = 100000;
  persist.m_nJpegQuality = 90;
  persist.Save(doc);
  CVelXmlNode root = persist.GetRoot();
  const CVelXmlNode keyboards = created.Root().FindChild(CProjPersist::TagGroupKeyboards());
  if (host)
    AddHostPages(root, keyboards);
  else
    AddPages(root, images, keyboards, looks);
  if (FAILED(looks.hr)) return looks.hr;
  if (HRESULT hr = looks.images->SaveFileIndex(); FAILED(hr)) return hr;
  if (HRESULT hr = regs->SaveXml(root, CProjPersist::TagGroupRegs()); FAILED(hr)) return hr;
  CVelXmlNode user = root.AppendElement(CProjPersist::TagGroupUserImages());
  for (const auto& [id, image] : images) {
    if (id >= kFirstFileImage) continue;
    CVelXmlNode record = user.AppendElement(CProjPersist::TagItemOfUserImages());
    if (HRESULT hr = image->Save(record); FAILED(hr)) return hr;
  }
  return doc.Save(file);
}

}  // namespace

int main(int argc, char** argv) {
  const bool host = argc > 1 && std::strcmp(argv[1], "--host") == 0;
  if (host) {
    --argc;
    ++argv;
  }
  if (argc < 4 || argc > 5) {
    std::fprintf(stderr, "usage: mkdemoproj [--host] <install folder> <parent folder> <name> [model id]\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // image format plug-ins and the labels' fonts
  const QString install = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const QString modelId = argc == 5 ? QString::fromLocal8Bit(argv[4]) : QStringLiteral("VRK070T");
  CStderrReporter reporter;

  CVelObjPtr<IProjSysPath> sys;
  CreateSysPathObject(&sys);
  if (HRESULT hr = sys->SetRoot(install); FAILED(hr)) return Fail("install folder", hr);
  CVelObjPtr<IProjDevLib> models;
  CreateDevLibObject(&models);
  CVelObjPtr<IProjDev> model;
  if (HRESULT hr = models->Load(sys->GetModelsPath({})); FAILED(hr)) return Fail("loading the models", hr);
  if (HRESULT hr = models->FindByID(modelId, &model); FAILED(hr)) return Fail("finding the model", hr);

  // A new project, exactly as the designer's new-project dialog asks for it.
  PRJ_CREATE_PARAMS params;
  params.model = model.get();
  params.folder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
  params.name = QString::fromLocal8Bit(argv[3]);
  if (HRESULT hr = ProjCreate::CreateProjectIn(&params, &reporter, sys.get()); FAILED(hr)) {
    return Fail("creating the project", hr);
  }
  CVelObjPtr<IProjPath> project;
  CreatePathObject(&project);
  if (HRESULT hr = project->SetProject(params.projectFile); FAILED(hr)) return Fail("project folder", hr);

  // The registers: the project's own, then the system registers.
  CProjObjDll<IProjRegLib> varbank;
  if (HRESULT hr = varbank.Load(sys->Combine(model->GetRegisterLib()), "CreateRegLibObject"); FAILED(hr)) {
    std::fprintf(stderr, "mkdemoproj: %s\n", qPrintable(varbank.GetLoadError()));
    return Fail("loading the register plug-in", hr);
  }
  IProjRegLib* regs = varbank.GetInterface();
  const std::vector<DemoReg> hostRegs = HostRegs();
  if (HRESULT hr = host ? AddRegisters(regs, hostRegs) : AddRegisters(regs, kRegs); FAILED(hr))
    return Fail("adding registers", hr);
  CVelObjPtr<IProjModelExtLib> ext;
  if (HRESULT hr = CreateModelExtLibObject(&ext); FAILED(hr)) return Fail("model extension", hr);
  IObjBase* service = nullptr;
  if (HRESULT hr = ext->QueryLib(&IID_IProjSysRegLib, &service); FAILED(hr)) return Fail("system registers", hr);
  const CVelObjPtr<IProjSysRegLib> sysregs = CVelObjPtr<IProjSysRegLib>::Adopt(static_cast<IProjSysRegLib*>(service));
  if (HRESULT hr = sysregs->LoadSysRegs(regs, project.get()); FAILED(hr)) return Fail("loading system registers", hr);
  // The one change a user may make to a system register: page changes are reported.
  CVelObjPtr<IProjReg> page;
  if (SUCCEEDED(regs->GetRegByAddr(0xFF02, &page))) page->SetNotify(TRUE);

  // The images, imported into the project's image folder as the designer does.
  CProjObjDll<IProjImageLib> imageLib;
  if (HRESULT hr = imageLib.Load(sys->Combine(model->GetImageLib()), kCreateImageLibObjectName); FAILED(hr)) {
    std::fprintf(stderr, "mkdemoproj: %s\n", qPrintable(imageLib.GetLoadError()));
    return Fail("loading the image plug-in", hr);
  }
  if (HRESULT hr = imageLib->OpenFolder(project->GetImagesPath({})); FAILED(hr)) return Fail("image folder", hr);
  QTemporaryDir sources;
  DemoImages images;
  if (!sources.isValid()) return Fail("a folder for the pictures", E_FAIL);
  if (HRESULT hr = host ? S_OK : AddImages(imageLib.GetInterface(), sources.path(), images); FAILED(hr))
    return Fail("adding images", hr);

  // The button labels, drawn by the text-effect plug-in.
  CProjTextEffectLib effects;
  if (HRESULT hr = effects.Load<PFN_CreateTextEffectLibObject>(sys->Combine(model->GetTextEffectLib()),
                                                               "CreateTextEffectLibObject", 0);
      FAILED(hr)) {
    std::fprintf(stderr, "mkdemoproj: %s\n", qPrintable(effects.GetLoadError()));
    return Fail("loading the text-effect plug-in", hr);
  }
  DemoLooks looks{imageLib.GetInterface(), effects.GetInterface(), sources.path()};

  // Saving, in the designer's order.
  if (HRESULT hr = SaveProjectFile(params.projectFile, regs, images, looks, host); FAILED(hr))
    return Fail("saving the project file", hr);
  if (HRESULT hr = sysregs->SaveSysRegs(regs, project.get()); FAILED(hr)) return Fail("saving sysregs.xml", hr);
  PRJ_INIT_PARAM init;
  if (HRESULT hr = LoadInitParams(project.get(), &init); FAILED(hr)) return Fail("initialisation parameters", hr);
  // The sample sends its frames with a CRC. Acknowledgements stay off: the
  // sample writes two registers in every 10 ms turn but takes one frame per
  // turn from its 29-byte queue, so the module's answers would overflow it.
  if (host) init.CmdCRC = 1;
  if (HRESULT hr = SaveInitParams(project.get(), &init); FAILED(hr)) return Fail("saving initparams.xml", hr);

  std::printf("%s\n", qPrintable(params.projectFile));
  return 0;
}
