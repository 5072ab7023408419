// Test helper: draws every built widget kind on a page in its main states into
// one PNG per kind, and grabs each kind's property page, for a person to look
// at. The project (the example's, say) is copied into a temporary folder first,
// so nothing of it changes.
//
//   widgetshots <project file> <output folder>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include <type_traits>
#include <utility>
#include "document/drawctx.h"
#include "document/imageref.h"
#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/shellservices.h"
#include "document/userimagelist.h"
#include "modelcore/graphics/dib.h"
#include "platform/msgbox.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "standinkinds.h"
#include "widgets/drawassignbutton.h"
#include "widgets/drawassignbuttonprop.h"
#include "widgets/drawbar.h"
#include "widgets/drawbarprop.h"
#include "widgets/drawbitbutton.h"
#include "widgets/drawbitbuttonprop.h"
#include "widgets/drawbitlamp.h"
#include "widgets/drawbitlampprop.h"
#include "widgets/drawcanvas.h"
#include "widgets/drawcanvasprop.h"
#include "widgets/drawcheckbutton.h"
#include "widgets/drawcheckbuttonprop.h"
#include "widgets/drawclock.h"
#include "widgets/drawclockprop.h"
#include "widgets/drawimagedyn.h"
#include "widgets/drawimageselprop.h"
#include "widgets/drawimagestc.h"
#include "widgets/drawimagestcprop.h"
#include "widgets/drawimageswipe.h"
#include "widgets/drawinchingbutton.h"
#include "widgets/drawinchingbuttonprop.h"
#include "widgets/drawkeyboardinput.h"
#include "widgets/drawkeyboardinputprop.h"
#include "widgets/drawkeyboardlimits.h"
#include "widgets/drawkeyboardlimitsprop.h"
#include "widgets/drawkeybutton.h"
#include "widgets/drawkeybuttonprop.h"
#include "widgets/drawline.h"
#include "widgets/drawlineprop.h"
#include "widgets/drawlinkbutton.h"
#include "widgets/drawlinkbuttonprop.h"
#include "widgets/drawmenubutton.h"
#include "widgets/drawmenubuttonprop.h"
#include "widgets/drawmenuitem.h"
#include "widgets/drawmenuitemprop.h"
#include "widgets/drawpointer.h"
#include "widgets/drawpointerprop.h"
#include "widgets/drawprogress.h"
#include "widgets/drawprogressprop.h"
#include "widgets/drawqrcode.h"
#include "widgets/drawqrcodeprop.h"
#include "widgets/drawshape.h"
#include "widgets/drawshapeprop.h"
#include "widgets/drawslider.h"
#include "widgets/drawsliderprop.h"
#include "widgets/drawspinbutton.h"
#include "widgets/drawspinbuttonprop.h"
#include "widgets/drawtextdyn.h"
#include "widgets/drawtextdynprop.h"
#include "widgets/drawtextscrolling.h"
#include "widgets/drawtextscrollingprop.h"
#include "widgets/drawtextstc.h"
#include "widgets/drawtextstcprop.h"
#include "widgets/drawtimer1.h"
#include "widgets/drawtimer1prop.h"
#include "widgets/drawtrendchart.h"
#include "widgets/drawtrendchartprop.h"
#include "widgets/mytimeformats.h"
#include "widgets/widgetkinds.h"

namespace {

// Draws widgets into PNG files without a window on screen and tells by its exit code whether all
// of them were written. main opens a copy of the project and passes tables of widget makers to the
// Shoot functions, which paint the states of a kind in a row of cells and caption them. A widget
// of the kind is also attached to its property page, which is grabbed under the same name with
// Prop added. Failures are added up, so one bad picture does not stop the others. Made widgets
// belong to the caller, except in ShootBound, where the project's page takes them.
constexpr int kCell = 300, kCellHeight = 90, kBoxWidth = 280, kBoxHeight = 60;

// Walks the files, hidden ones included, and makes their folders on the way, so an empty folder is
// not copied. It stops at the first failure, and an existing target counts as one because
// QFile::copy does not overwrite.
bool CopyFolder(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    // Cutting off the length of `from` keeps the slash: /a/p/images/x.png under /a/p becomes
    // /images/x.png, appended to `to`.
    const QString target = to + file.mid(from.size());
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) return false;
  }
  return true;
}

// One state of a kind: a caption and how the widget is set up for it.
struct State {
  const char* caption;
  // Runs after the common size, font and margins are set, so a state can override them.
  std::function<void(CDrawTextBase&)> setup;
};

// The image path is captured by value, because the setups run after this function has returned.
// The order here is the order of the cells from left to right.
std::vector<State> States(const QString& image) {
  return {
      {"placeholder", [](CDrawTextBase&) {}},
      {"text", [](CDrawTextBase& o) { o.SetText(QStringLiteral("Temp 25.5\n温度")); }},
      {"transparent",
       [](CDrawTextBase& o) {
         o.SetBkMode(0);
         o.SetText(QStringLiteral("transparent"));
       }},
      {"colour",
       [](CDrawTextBase& o) {
         o.SetBkMode(1);
         o.SetBkColor(0xFFFFE080);
         o.SetText(QStringLiteral("colour"));
       }},
      {"image",
       [image](CDrawTextBase& o) {
         o.SetBkMode(2);
         o.SetBkImage(image);
         o.SetColor(0xFFFFFFFF);
         o.SetText(QStringLiteral("image"));
       }},
      {"margins too large",
       [](CDrawTextBase& o) {
         // A margin as wide as the whole box leaves no width for the text.
         o.SetMarginH(kBoxWidth);
         o.SetText(QStringLiteral("x"));
       }},
  };
}

// A white canvas of that size and a graph of the project drawing on it.
bool NewCanvas(CProject& project, int width, int height, CProjDIB& dib, CVelObjPtr<IProjGraph>& graph) {
  // The graph is attached to the pixel memory of the bitmap, so the bitmap must outlive it.
  // Callers declare dib before graph, which destroys them in the right order.
  if (!dib.CreateObject(kPixelFormat32bppARGB, width, height)) return false;
  dib.GetImage().fill(0xFFFFFFFF);
  return project.GetGraphLib()->CreateGraph(&graph) == S_OK &&
         graph->Attach(kPixelFormat32bppARGB, dib.GetWidth(), dib.GetHeight(), dib.GetStride(), dib.GetBits()) == S_OK;
}

// Every state of one kind side by side on a grey page, captions under them.
bool ShootKind(CProject& project, const std::function<CDrawTextBase*()>& make, const QString& image,
               const QString& file) {
  const std::vector<State> states = States(image);
  CProjDIB dib;
  CVelObjPtr<IProjGraph> graph;
  if (!NewCanvas(project, kCell * static_cast<int>(states.size()), kCellHeight, dib, graph)) return false;
  for (size_t i = 0; i < states.size(); ++i) {
    std::unique_ptr<CDrawTextBase> obj(make());
    // With 300 pixel cells the boxes start at 10, 310, 610 and so on; a box of 280 leaves 20
    // pixels to the next one.
    const int left = 10 + kCell * static_cast<int>(i);
    obj->MoveTo(left, 5);
    obj->SetSize(kBoxWidth, kBoxHeight);
    obj->SetFont(1);
    obj->SetMarginH(4);
    obj->SetMarginV(4);
    // Comes after the defaults above: the state with the large margin would otherwise be set back
    // to 4.
    states[i].setup(*obj);
    // The context ends with each pass, before another is opened on the same image and before the
    // picture is saved.
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    obj->Draw(ctx);
    QPainter* painter = ctx.Painter();
    // Set for each caption, since the widget has just drawn through the same context.
    painter->setPen(Qt::black);
    painter->drawText(left, kCellHeight - 8, QString::fromUtf8(states[i].caption));
  }
  // Inverted pixels (the dashed border) lose their alpha: show them opaque.
  return dib.GetImage().convertToFormat(QImage::Format_RGB32).save(file);
}

// The button kinds and the bit lamp: the placeholder, a look of an image and a
// look of a text effect (the lamp: its On image), side by side.
bool ShootButton(CProject& project, const std::function<CDrawObj*()>& make, const QString& image, const QString& file) {
  // Used in full by the button kinds; the lamp takes only the first, and its other two cells are
  // captioned "On image" below.
  const char* captions[] = {"placeholder", "image look", "text look"};
  CProjDIB dib;
  CVelObjPtr<IProjGraph> graph;
  if (!NewCanvas(project, 3 * kCell, kCellHeight, dib, graph)) return false;
  IProjTextEffectLib* effects = project.GetPlugins().TextEffects().GetInterface();
  for (int i = 0; i < 3; ++i) {
    std::unique_ptr<CDrawObj> obj(make());
    const int left = 10 + kCell * i;
    obj->MoveTo(left, 5);
    obj->SetSize(160, kBoxHeight);
    // Null for a kind that is not built on the button base. The branches below test it, so one
    // loop serves both the buttons and the lamp.
    auto* button = dynamic_cast<CDrawButtonBase*>(obj.get());
    if (i == 1 && button) {
      CImageRef picture;
      picture.SetFile(image);
      // The look is given the image object held by `picture`, which itself goes out of scope at
      // the end of this block.
      button->GetLook().GetNormal().SetBkImage(picture.get());
    } else if (auto* lamp = dynamic_cast<CDrawBitLamp*>(obj.get()); lamp && i > 0) {
      // The second cell uses the given image and the third lamp.png from the same folder:
      // images/button.png leads to images/lamp.png.
      lamp->SetOnImage(i == 1 ? image : QFileInfo(image).dir().filePath(QStringLiteral("lamp.png")));
    }
    // Without the effect library, or when the effect cannot be made, the third cell shows the
    // button without a text look, and that is not counted as a failure.
    if (i == 2 && button && effects) {
      CVelObjPtr<IProjTextEffect> effect;
      if (SUCCEEDED(effects->CreateEffect(QStringLiteral(".solid"), &effect)) && effect) {
        button->GetLook().GetNormal().SetTextEffect(effect.get());
        button->GetLook().GetNormal().SetText(QStringLiteral("确定 OK"));
        button->GetLook().GetNormal().SetTextPadding(0, 0, 0, 0);
      }
    }
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    obj->Draw(ctx);
    QPainter* painter = ctx.Painter();
    painter->setPen(Qt::black);
    // A button takes its caption from the table in all three cells, the lamp only in the first.
    const QString caption = button || i == 0 ? QString::fromUtf8(captions[i]) : QStringLiteral("On image");
    painter->drawText(left, kCellHeight - 8, caption);
  }
  return dib.GetImage().convertToFormat(QImage::Format_RGB32).save(file);
}

// One drawn state of a kind that is no text: a caption and the widget made
// for a cell whose left edge is given.
struct Drawn {
  const char* caption;
  // The maker places the widget itself from `left`, because a line has two end points to set and
  // not just a corner. ShootDrawn therefore does not move what it gets.
  std::function<CDrawObj*(int left)> make;
};

// The states side by side on a white page with the overlay (lock) drawn over
// each, captions under them.
bool ShootDrawn(CProject& project, const std::vector<Drawn>& states, const QString& file) {
  CProjDIB dib;
  CVelObjPtr<IProjGraph> graph;
  if (!NewCanvas(project, kCell * static_cast<int>(states.size()), kCellHeight, dib, graph)) return false;
  for (size_t i = 0; i < states.size(); ++i) {
    const int left = 10 + kCell * static_cast<int>(i);
    // The new widget is owned here and destroyed at the end of the pass, so a maker must return a
    // fresh one on each call.
    std::unique_ptr<CDrawObj> obj(states[i].make(left));
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    obj->Draw(ctx);
    obj->DrawOverlay(ctx);
    QPainter* painter = ctx.Painter();
    painter->setPen(Qt::black);
    painter->drawText(left, kCellHeight - 8, QString::fromUtf8(states[i].caption));
  }
  return dib.GetImage().convertToFormat(QImage::Format_RGB32).save(file);
}

// A shape of the kind, filled or not, over the box of a cell.
template <class Kind>
std::function<CDrawObj*(int)> Shape(BOOL filled, DWORD color, int radius = -1) {
  // Captures by value, since the returned maker runs long after the arguments are gone.
  return [=](int left) {
    auto* obj = new Kind(left, 5, filled);
    obj->SetSize(kBoxWidth, kBoxHeight);
    obj->SetColor(color);
    // Compiled only for the round rectangle, so the other shapes need no SetRadius. A radius of -1
    // keeps the one the widget starts with, while 200 is more than the 60 pixel height can hold.
    if constexpr (std::is_same_v<Kind, CDrawRoundRect>) {
      if (radius >= 0) obj->SetRadius(radius);
    }
    return obj;
  };
}

std::function<CDrawObj*(int)> Line(int x1, int y1, int x2, int y2, BOOL locked) {
  return [=](int left) {
    // The x values count from the cell's edge and the y values from the top of the picture. In the
    // second cell, left is 310, so (280, 5) to (0, 40) runs from (590, 5) to (310, 40).
    auto* obj = new CDrawLine(left + x1, y1);
    obj->SetPoint2(left + x2, y2);
    obj->SetColor(0xFF0000C0);
    obj->SetLocked(locked);
    return obj;
  };
}

// A static image over the box of a cell: none, the whole picture, or its part
// from (10, 10) at the part's size.
std::function<CDrawObj*(int)> StaticImage(const QString& file, bool crop) {
  return [=](int left) {
    auto* obj = new CDrawImageStc(left, 5);
    obj->SetSize(kBoxWidth, kBoxHeight);
    // With an empty path no image is set, which gives the placeholder state.
    if (!file.isEmpty()) obj->SetImage(file);
    if (crop) {
      obj->SetCrop(TRUE);
      obj->SetCropPos(10, 10);
      // Replaces the box size set above, so the widget is as large as the 60 x 40 part it shows.
      obj->SetSize(60, 40);
    }
    return obj;
  };
}

// A register-selected image over the box of a cell: unbound, or bound to the
// register at `address` with the base given.
template <class Kind>
std::function<CDrawObj*(int)> SelectedImage(int address, int base) {
  return [=](int left) {
    auto* obj = new Kind(left, 5);
    obj->SetSize(kBoxWidth, kBoxHeight);
    // A negative address leaves the widget unbound. This is also what MatchingBase answers when it
    // finds nothing, so its -1 can be passed straight in.
    if (address >= 0) obj->SetReg(address);
    // The image shown has the id base plus register value. The caller passes 9000 where it wants
    // no image to match.
    obj->SetIDBase(base);
    return obj;
  };
}

// The first numeric register of the project and the id of its first user
// image minus the register's value: the base that shows that image; -1, 0
// when there is none.
std::pair<int, int> MatchingBase(CProject& project) {
  // Without a register library the count is 0, the loop does not run and the answer is the pair
  // -1, 0.
  IProjRegLib* lib = project.GetRegLib();
  const int count = lib ? lib->GetCount() : 0;
  CVelObjPtr<IProjImage> image;
  // Asked before the registers, because without a user image no base could show anything.
  if (!project.GetUserImages().GetAt(0, &image)) return {-1, 0};
  for (int i = 0; i < count; ++i) {
    CVelObjPtr<IProjReg> reg;
    int value = 0;
    // Passes over registers that give no integer value and those from 0xFF00 up. With a value of 3
    // and an image id of 10 the base becomes 7, since 7 + 3 = 10.
    if (SUCCEEDED(lib->GetRegAt(i, &reg)) && reg->GetValueInt(&value) && reg->GetAddr() < 0xFF00)
      return {reg->GetAddr(), image->GetId() - value};
  }
  return {-1, 0};
}

// The gauges and the slider: a numeric register of the project, and widgets
// in their states, each in a cell of its own with its caption.
struct GaugeState {
  const char* caption;
  // The maker's own position is the offset inside the cell; ShootGauges adds the cell's edge to
  // it.
  std::function<CDrawObj*()> make;
};

// Returns its argument, so that making and sizing fit into one expression in the tables below.
CDrawObj* Sized(CDrawObj* obj, int width, int height) {
  obj->SetSize(width, height);
  return obj;
}

int AddShotRegister(CProject& project) {
  IProjRegLib* lib = project.GetRegLib();
  // Looks for an address that is free, so the project's own registers are not disturbed; a missing
  // library also ends as -1.
  const int addr = lib ? lib->FindFreeAddr(0x0200, 0x0FFF, -1) : -1;
  CVelObjPtr<IProjReg> reg;
  // The steps run from left to right and stop at the first failure. The address and type are set
  // before AddReg hands the register to the library. The value is 47 in a range of 0 to 100, so a
  // gauge stands a little under half.
  if (addr < 0 || FAILED(lib->CreateReg(&reg)) || FAILED(reg->SetAddr(static_cast<UINT>(addr))) ||
      FAILED(reg->SetTypeU8(47, 0, 100)) || FAILED(lib->AddReg(reg.get())))
    return -1;
  return addr;
}

bool ShootGauges(CProject& project, const std::vector<GaugeState>& states, const QString& file) {
  // Taller cells than kCellHeight, because the vertical gauges and the pointer reach up to 200
  // pixels.
  constexpr int kGaugeCell = 260, kGaugeHeight = 260;
  CProjDIB dib;
  CVelObjPtr<IProjGraph> graph;
  if (!NewCanvas(project, kGaugeCell * static_cast<int>(states.size()), kGaugeHeight, dib, graph)) return false;
  for (size_t i = 0; i < states.size(); ++i) {
    std::unique_ptr<CDrawObj> obj(states[i].make());
    const int left = 10 + kGaugeCell * static_cast<int>(i);
    const RECT& r = obj->GetRect();
    // Moves by the cell's edge and keeps the widget's own offset. The vertical slider sits at (60,
    // 20) in the fifth cell, whose left is 10 + 4 * 260 = 1050, so it lands at (1110, 20).
    obj->MoveTo(left + r.left, r.top);
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    obj->Draw(ctx);
    QPainter* painter = ctx.Painter();
    painter->setPen(Qt::black);
    painter->drawText(left, kGaugeHeight - 8, QString::fromUtf8(states[i].caption));
  }
  return dib.GetImage().convertToFormat(QImage::Format_RGB32).save(file);
}

// Draws slider, pointer and progress bar from one shared register and returns how many of the six
// files could not be written.
int ShootGaugeKinds(CProject& project, const QString& dir, const QString& out) {
  const int reg = AddShotRegister(project);
  const QString thumb = QDir(dir).filePath(QStringLiteral("images/lamp.png"));
  const QString needle = QDir(dir).filePath(QStringLiteral("images/needle.png"));
  // Captures the register address and image path by copy, as the makers built from it run inside
  // ShootGauges.
  const auto slider = [=](BOOL horz, int ticks, BOOL numbers) {
    auto* s = new CDrawSlider(0, 40);
    s->SetHorz(horz);
    // Lying, the slider is 220 x 40; standing, it is 40 x 180 and is moved further down so that it
    // fits the cell.
    horz ? s->SetSize(220, 40) : s->SetSize(40, 180);
    s->SetRegPos(reg);
    s->SetSteps(10);
    s->SetBkColor(0xFFE0E8FF);
    s->SetTicksType(ticks);
    s->SetTicksShowNum(numbers);
    s->SetTicksFont(1);
    s->SetTicksDistance(2);
    s->SetThumbImage(thumb);
    if (!horz) s->MoveTo(60, 20);
    return s;
  };
  const auto progress = [=](int direction, bool tall) {
    auto* p = new CDrawProgress(0, 60);
    // The two vertical directions, 2 and 3, are drawn with the tall shape, the horizontal ones
    // with the wide shape.
    p->SetSize(tall ? 60 : 220, tall ? 160 : 30);
    p->SetReg(reg);
    p->SetDirection(direction);
    p->SetShowText(TRUE);
    p->SetTextFont(1);
    p->SetTextColor(0xFF000080);
    p->SetPercentMode(TRUE);
    p->SetShowPercent(TRUE);
    // Only direction 0 has its text centred, so the pictures cover both text positions.
    p->SetTextPos(direction == 0 ? CDrawProgress::kTextCenter : CDrawProgress::kTextFollow);
    return p;
  };
  const auto pointer = [=](bool withReg, bool withNeedle) {
    auto* p = new CDrawPointer(0, 10);
    p->SetSize(200, 200);
    if (withReg) p->SetReg(reg);
    if (withNeedle) {
      p->SetPointerImage(needle);
      IProjImage* image = p->GetPointerImage();
      // Falls back to 8 x 80 when the needle image cannot be had, so that the rotation point below
      // is still inside the needle.
      const SIZE size = image ? image->GetImageSize() : SIZE{8, 80};
      p->SetPointerSize(size.cx, size.cy);
      p->SetPointerLocation(100, 100);
      // The turning point lies in the middle of the needle's width and half a width above its
      // lower end: for 8 x 80 that is (4, 76). It comes after the location (100, 100), the centre
      // of the 200 x 200 dial.
      p->SetPointerRotation(size.cx / 2, size.cy - size.cx / 2);
      // 300, the same direction as -60 but written as a positive angle.
      p->SetMinAngle(-60 + 360);
    }
    return p;
  };
  int failures = 0;
  // ShootGauges answers true for a written file, so the negation adds 1 only on failure.
  failures += !ShootGauges(project,
                           {{"placeholder", [] { return Sized(new CDrawSlider(0, 40), 220, 40); }},
                            {"no ticks", [=] { return slider(TRUE, 0, FALSE); }},
                            {"ticks above, numbers", [=] { return slider(TRUE, 1, TRUE); }},
                            {"both sides, numbers", [=] { return slider(TRUE, 3, TRUE); }},
                            {"vertical, numbers", [=] { return slider(FALSE, 3, TRUE); }}},
                           QDir(out).filePath(QStringLiteral("CDrawSlider.png")));
  failures += !ShootGauges(project,
                           {{"placeholder", [] { return Sized(new CDrawPointer(0, 10), 200, 200); }},
                            {"guide cross", [=] { return pointer(true, false); }},
                            {"needle at MinAngle", [=] { return pointer(true, true); }}},
                           QDir(out).filePath(QStringLiteral("CDrawPointer.png")));
  failures += !ShootGauges(project,
                           {{"placeholder", [] { return Sized(new CDrawProgress(0, 60), 220, 30); }},
                            {"left to right, centred", [=] { return progress(0, false); }},
                            {"right to left, following", [=] { return progress(1, false); }},
                            {"top to bottom", [=] { return progress(2, true); }},
                            {"bottom to top", [=] { return progress(3, true); }}},
                           QDir(out).filePath(QStringLiteral("CDrawProgress.png")));
  const struct {
    const char* name;
    std::function<CDrawObj*()> make;
    std::function<CPropPage*()> page;
  } pages[] = {
      {"CDrawSlider", [=] { return slider(TRUE, 3, TRUE); }, [] { return new CDrawSliderProp; }},
      {"CDrawPointer", [=] { return pointer(true, true); }, [] { return new CDrawPointerProp; }},
      {"CDrawProgress", [=] { return progress(1, false); }, [] { return new CDrawProgressProp; }},
  };
  for (const auto& kind : pages) {
    // Declared before the page, so the page is destroyed first, while the widget it is attached to
    // still exists.
    std::unique_ptr<CDrawObj> obj(kind.make());
    std::unique_ptr<CPropPage> page(kind.page());
    page->resize(300, 640);
    page->Attach(obj.get(), DRAWOBJ_CHANGED_ALL);
    page->show();
    // Lets the pending layout and show events run, so that the grab sees the finished page.
    QApplication::processEvents();
    failures += !page->grab().save(QDir(out).filePath(QString::fromLatin1(kind.name) + QStringLiteral("Prop.png")));
  }
  return failures;
}

// Attaches before showing, so the page already has its values when it first appears. The page
// keeps to `obj` beyond this call, so the caller must destroy the page before the widget.
bool GrabPage(CPropPage& page, CDrawObj& obj, const QString& file) {
  page.resize(300, 420);
  page.Attach(&obj, DRAWOBJ_CHANGED_ALL);
  page.show();
  QApplication::processEvents();
  return page.grab().save(file);
}

// The register-driven kinds: each state is a widget made and set up for it,
// drawn in a cell of its own (placeholder first, then configured states).
struct ObjState {
  const char* caption;
  // The position the maker gives does not matter, because ShootObjs moves the widget to its cell.
  std::function<CDrawObj*()> make;
};

// A box of 160 starting at (10, 5) ends at 165, which leaves room for the caption at 190 - 8 =
// 182.
constexpr int kObjCell = 220, kObjCellHeight = 190, kObjBox = 160;

bool ShootObjs(CProject& project, const std::vector<ObjState>& states, const QString& file) {
  CProjDIB dib;
  CVelObjPtr<IProjGraph> graph;
  if (!NewCanvas(project, kObjCell * static_cast<int>(states.size()), kObjCellHeight, dib, graph)) return false;
  for (size_t i = 0; i < states.size(); ++i) {
    std::unique_ptr<CDrawObj> obj(states[i].make());
    const int left = 10 + kObjCell * static_cast<int>(i);
    // Sets the position outright, unlike ShootGauges, which keeps an offset chosen by the maker.
    obj->MoveTo(left, 5);
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    obj->Draw(ctx);
    QPainter* painter = ctx.Painter();
    painter->setPen(Qt::black);
    painter->drawText(left, kObjCellHeight - 8, QString::fromUtf8(states[i].caption));
  }
  return dib.GetImage().convertToFormat(QImage::Format_RGB32).save(file);
}

// A register of the project at a free address, typed by `type`; -1 when none.
template <class F>
int AddShotReg(CProject& project, F type) {
  IProjRegLib* lib = project.GetRegLib();
  // Each register is added to the library before the next search, so repeated calls get different
  // addresses.
  const int addr = lib ? lib->FindFreeAddr(0x1000, 0xEFFF, -1) : -1;
  CVelObjPtr<IProjReg> reg;
  if (addr < 0 || FAILED(lib->CreateReg(&reg)) || FAILED(reg->SetAddr(static_cast<UINT>(addr))) ||
      FAILED(type(reg.get())) || FAILED(lib->AddReg(reg.get())))
    return -1;
  return addr;
}

template <class Kind>
Kind* Sized(Kind* obj) {
  // Keeps the exact kind as return type, so the setters of that kind can be called on the result;
  // the version with width and height returns the base class.
  obj->SetSize(kObjBox, kObjBox);
  return obj;
}

// The text the QR picture encodes; the widgetshots test decodes it back.
constexpr char kQRText[] = "VRK widgetshots QR 0123456789";

// Bar graph, trend chart, canvas and QR code in their states, and their pages.
int ShootRegisterKinds(CProject& project, const QString& out) {
  // Makes a function that types a register with the given start value. The inner lambda copies
  // `v`, because the outer call is over when AddShotReg uses it.
  const auto s32 = [](int v) { return [v](IProjReg* r) { return r->SetTypeS32(v, INT32_MIN, INT32_MAX); }; };
  const auto u16 = [](UINT v) { return [v](IProjReg* r) { return r->SetTypeU16(v, 0, 65535); }; };
  const int pos1 = AddShotReg(project, s32(20)), pos2 = AddShotReg(project, s32(110));
  // Colours as 16-bit values with red in the top five bits and blue in the lowest five: 0xF800 is
  // full red and 0x001F full blue.
  const int red = AddShotReg(project, u16(0xF800)), blue = AddShotReg(project, u16(0x001F));
  const int text =
      AddShotReg(project, [](IProjReg* r) { return r->SetTypeStr(QString::fromLatin1(kQRText), 64, 0x0409); });
  // Without all five registers the states cannot be set up, so none of the four kinds is drawn and
  // the whole group counts as one failure.
  if (pos1 < 0 || pos2 < 0 || red < 0 || blue < 0 || text < 0) return 1;
  // Holds the registers by reference, which works because the makers are used up before this
  // function returns.
  const auto bar = [&](BOOL horz, int mode, int colour) {
    auto* obj = Sized(new CDrawBar(0, 0));
    obj->SetHorz(horz);
    obj->SetBkMode(mode);
    obj->SetFillPos1Reg(pos1);
    obj->SetFillPos2Reg(pos2);
    obj->SetFillColorReg(colour);
    return obj;
  };
  const auto chart = [](int channels) {
    auto* obj = Sized(new CDrawTrendChart(0, 0));
    // Three colours are given, so `channels` must not exceed 3. With 0 the loop adds nothing and
    // the chart shows its placeholder.
    const DWORD colours[] = {0xFFE00000, 0xFF00A000, 0xFF0000E0};
    for (int i = 0; i < channels; ++i) obj->Channels().GetAt(obj->Channels().AddChannel()).m_crColor = colours[i];
    return obj;
  };
  const auto qr = [&](int scale, int margin, DWORD colour) {
    auto* obj = Sized(new CDrawQRCode(0, 0));
    obj->SetReg(text);
    obj->SetScaleFactor(scale);
    obj->SetMargin(margin);
    obj->SetColor(colour);
    return obj;
  };
  const struct {
    const char* name;
    // The last state also supplies the widget for the property page, so the list must not be empty
    // and should end with a configured state where there is one.
    std::vector<ObjState> states;
    std::function<CPropPage*()> page;
  } kinds[] = {
      {"CDrawBar",
       {{"placeholder", [] { return Sized(new CDrawBar(0, 0)); }},
        {"vertical, red", [&] { return bar(FALSE, 1, red); }},
        {"horizontal, transparent", [&] { return bar(TRUE, 0, blue); }}},
       [] { return new CDrawBarProp; }},
      {"CDrawTrendChart",
       {{"placeholder", [&] { return chart(0); }}, {"three channels", [&] { return chart(3); }}},
       [] { return new CDrawTrendChartProp; }},
      {"CDrawCanvas",
       {{"placeholder", [] { return Sized(new CDrawCanvas(0, 0)); }}},
       [] { return new CDrawCanvasProp; }},
      {"CDrawQRCode",
       {{"placeholder", [] { return Sized(new CDrawQRCode(0, 0)); }},
        {"scale 4, margin 8", [&] { return qr(4, 8, 0xFF000000); }},
        {"scale 2, margin 0, blue", [&] { return qr(2, 0, 0xFF0000C0); }}},
       [] { return new CDrawQRCodeProp; }},
  };
  int failures = 0;
  for (const auto& kind : kinds) {
    const QString name = QString::fromLatin1(kind.name);
    failures += !ShootObjs(project, kind.states, QDir(out).filePath(name + QStringLiteral(".png")));
    // A new widget from the last maker, since ShootObjs has already destroyed the ones it drew.
    std::unique_ptr<CDrawObj> obj(kind.states.back().make());
    std::unique_ptr<CPropPage> page(kind.page());
    failures += !GrabPage(*page, *obj, QDir(out).filePath(name + QStringLiteral("Prop.png")));
  }
  return failures;
}
// The register-bound kinds and the clock: a new widget (its placeholder) beside
// a configured one, on a page so that registers and languages resolve.
struct BoundKind {
  const char* name;
  std::function<CDrawObj*()> make;
  // Applied to the second widget only; the first stays new and shows its placeholder.
  std::function<void(CDrawObj&)> setup;
  std::function<CPropPage*()> page;
};

// Registers the bound kinds show: a U16 of 7 and a text of "Hello 你好".
bool AddShotRegisters(CProject& project, int& u16, int& text) {
  IProjRegLib* lib = project.GetRegLib();
  if (!lib) return false;
  // Fixed addresses, written out before any register is made. The caller's values stay as they
  // were only when there is no register library.
  u16 = 0x3F00;
  text = 0x3F01;
  CVelObjPtr<IProjReg> a, b;
  // A chain that stops at the first failure: each register gets its address and type and is then
  // added, the number first and the text second.
  return SUCCEEDED(lib->CreateReg(&a)) && SUCCEEDED(a->SetAddr(u16)) && SUCCEEDED(a->SetTypeU16(7, 0, 65535)) &&
         SUCCEEDED(lib->AddReg(a.get())) && SUCCEEDED(lib->CreateReg(&b)) && SUCCEEDED(b->SetAddr(text)) &&
         SUCCEEDED(b->SetTypeStr(QStringLiteral("Hello 你好"), 32, 0x0804)) && SUCCEEDED(lib->AddReg(b.get()));
}

bool ShootBound(CProject& project, const BoundKind& kind, const QString& out) {
  CPageObj* page = project.GetPageMgr().GetList(PAGE_KIND_PAGE)->GetAt(0);
  if (!page) return false;
  CProjDIB dib;
  CVelObjPtr<IProjGraph> graph;
  if (!NewCanvas(project, kCell * 2, kCellHeight, dib, graph)) return false;
  CDrawObj* shown = nullptr;
  for (int i = 0; i < 2; ++i) {
    CDrawObj* obj = kind.make();
    // The widget stays on the page after this function, which is why a raw pointer is enough and
    // nothing here deletes it.
    if (!page->AddObj(obj)) return false;  // the page owns it
    obj->MoveTo(10 + kCell * i, 5);
    obj->SetSize(kBoxWidth, kBoxHeight);
    if (auto* text = dynamic_cast<CDrawTextBase*>(obj)) {
      text->SetFont(1);
      text->SetMarginH(4);
      text->SetMarginV(4);
    }
    // Runs once the widget is on the page, since binding a register by its address needs the
    // project behind that page.
    if (i == 1) kind.setup(*obj);
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    obj->Draw(ctx);
    ctx.Painter()->setPen(Qt::black);
    ctx.Painter()->drawText(10 + kCell * i, kCellHeight - 8, i ? QStringLiteral("configured") : QStringLiteral("new"));
    // After the loop this is the second widget, so the property page shows the configured state.
    shown = obj;
  }
  const QString name = QString::fromLatin1(kind.name);
  // Ends with this function, well before the project closes and takes the attached widget with it.
  std::unique_ptr<CPropPage> prop(kind.page());
  // The page is grabbed only if the picture was saved, so a kind adds at most one failure here.
  return dib.GetImage().convertToFormat(QImage::Format_RGB32).save(QDir(out).filePath(name + QStringLiteral(".png"))) &&
         GrabPage(*prop, *shown, QDir(out).filePath(name + QStringLiteral("Prop.png")));
}

}  // namespace

int main(int argc, char** argv) {
  // Must be set before QApplication is made, which picks its platform then; with "offscreen" no
  // display is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: widgetshots <project file> <output folder>\n");
    // 2 stands for a wrong call, 1 for any failure while working and 0 for a complete set of
    // pictures.
    return 2;
  }
  const QFileInfo source(QString::fromLocal8Bit(argv[1]));
  const QString out = QString::fromLocal8Bit(argv[2]);
  // Declared before the application data, so the temporary folder is removed only after the
  // project that was opened in it is gone.
  QTemporaryDir copy;
  // Copies the whole folder around the project file, since the images next to it are needed as
  // well.
  if (!copy.isValid() || !CopyFolder(source.absolutePath(), copy.path()) || !QDir().mkpath(out)) {
    std::fprintf(stderr, "widgetshots: cannot copy the project or make the output folder\n");
    return 1;
  }
  SetProgramStringTable(&kDesignerStrings);
  // The models are looked up beside the program's own folder, in bin, so the result does not
  // depend on the working directory.
  const QString bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
  CAppData data;
  CreateMsgBoxObject(&data.m_reporter);
  CreateDevLibObject(&data.m_devLib);
  CreateSysPathObject(&data.m_sysPath);
  if (!data.m_devLib || FAILED(data.m_devLib->Load(bin + QStringLiteral("/models"))) ||
      FAILED(data.m_sysPath->SetRoot(bin)))
    return 1;
  data.m_project = std::make_shared<CProject>();
  // The application object now points at a local variable, so the pointer is cleared again before
  // main returns.
  theApp.m_pAppData = &data;
  // Messages go to the error stream and are answered with OK, since nobody is there to close a
  // box.
  SetMsgBoxPresenter([](const QString& text, UINT) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    return IDOK;
  });
  // Kinds not built yet stand in, so that any project loads.
  RegisterStandInKinds();
  RegisterWidgetKinds();
  g_bShowTextBorder = TRUE;
  CProject& project = *data.m_project;
  int failures = 0;
  if (!project.OpenPath(copy.filePath(source.fileName()))) {
    failures = 1;
  } else {
    // Taken from the copied project, which therefore has to contain images/button.png; the lamp
    // and needle pictures are expected beside it.
    const QString image = copy.filePath(QStringLiteral("images/button.png"));
    const struct {
      const char* name;
      std::function<CDrawTextBase*()> make;
      std::function<CPropPage*()> page;
    } kinds[] = {
        {"CDrawTextStc", [] { return new CDrawTextStc(0, 0); }, [] { return new CDrawTextStcProp; }},
        {"CDrawKeyboardInput", [] { return new CDrawKeyboardInput(0, 0); }, [] { return new CDrawKeyboardInputProp; }},
        {"CDrawKeyboardLimits", [] { return new CDrawKeyboardLimits(0, 0); },
         [] { return new CDrawKeyboardLimitsProp; }},
    };
    for (const auto& kind : kinds) {
      // The last colour is shared by the whole process. Resetting it before each kind, and again
      // before the page's widget, keeps a picture from depending on what was drawn earlier.
      SetLastColor(0xFF000000);
      const QString name = QString::fromLatin1(kind.name);
      failures += !ShootKind(project, kind.make, image, QDir(out).filePath(name + QStringLiteral(".png")));
      SetLastColor(0xFF000000);
      std::unique_ptr<CDrawTextBase> obj(kind.make());
      obj->SetSize(kBoxWidth, kBoxHeight);
      obj->SetFont(1);
      obj->SetBkMode(2);
      // Shown with an image background, so that the page has a file to display.
      obj->SetBkImage(image);
      std::unique_ptr<CPropPage> page(kind.page());
      failures += !GrabPage(*page, *obj, QDir(out).filePath(name + QStringLiteral("Prop.png")));
    }
    // Adds a count, unlike the negated results above, because this function covers several kinds.
    failures += ShootRegisterKinds(project, out);
    const struct {
      const char* name;
      std::function<CDrawObj*()> make;
      std::function<CPropPage*()> page;
    } buttons[] = {
        {"CDrawKeyButton", [] { return new CDrawKeyButton(0, 0); }, [] { return new CDrawKeyButtonProp; }},
        {"CDrawLinkButton", [] { return new CDrawLinkButton(0, 0); }, [] { return new CDrawLinkButtonProp; }},
        {"CDrawCheckButton", [] { return new CDrawCheckButton(0, 0); }, [] { return new CDrawCheckButtonProp; }},
        {"CDrawSpinButton", [] { return new CDrawSpinButton(0, 0); }, [] { return new CDrawSpinButtonProp; }},
        {"CDrawAssignButton", [] { return new CDrawAssignButton(0, 0); }, [] { return new CDrawAssignButtonProp; }},
        {"CDrawInchingButton", [] { return new CDrawInchingButton(0, 0); }, [] { return new CDrawInchingButtonProp; }},
        {"CDrawMenuButton", [] { return new CDrawMenuButton(0, 0); }, [] { return new CDrawMenuButtonProp; }},
        {"CDrawMenuItem", [] { return new CDrawMenuItem(0, 0); }, [] { return new CDrawMenuItemProp; }},
        {"CDrawBitButton", [] { return new CDrawBitButton(0, 0); }, [] { return new CDrawBitButtonProp; }},
        {"CDrawBitLamp", [] { return new CDrawBitLamp(0, 0); }, [] { return new CDrawBitLampProp; }},
    };
    for (const auto& kind : buttons) {
      const QString name = QString::fromLatin1(kind.name);
      failures += !ShootButton(project, kind.make, image, QDir(out).filePath(name + QStringLiteral(".png")));
      // A fresh widget without any look set, so the page shows the values a new button starts
      // with.
      std::unique_ptr<CDrawObj> obj(kind.make());
      obj->SetSize(kBoxWidth, kBoxHeight);
      std::unique_ptr<CPropPage> page(kind.page());
      failures += !GrabPage(*page, *obj, QDir(out).filePath(name + QStringLiteral("Prop.png")));
    }
    // Captured by copy below: clang 14 cannot capture structured bindings themselves.
    const auto [regAddr, base] = MatchingBase(project);
    const struct {
      const char* name;
      std::vector<Drawn> states;
      // Makes the widget for the property page, which is not drawn on a canvas, so its cell edge
      // is simply 0.
      std::function<CDrawObj*()> make;
      std::function<CPropPage*()> page;
    } drawn[] = {
        {"CDrawLine",
         {{"left to right", Line(0, 5, kBoxWidth, kBoxHeight, FALSE)},
          {"right to left", Line(kBoxWidth, 5, 0, 40, FALSE)},
          {"horizontal, locked", Line(0, 30, kBoxWidth, 30, TRUE)}},
         [] { return Line(10, 10, 120, 50, FALSE)(0); },
         [] { return new CDrawLineProp; }},
        {"CDrawRect",
         {{"new (empty)", [](int left) { return new CDrawRect(left, 5); }},
          {"outline", Shape<CDrawRect>(FALSE, 0xFFC00000)},
          {"filled", Shape<CDrawRect>(TRUE, 0xFF00A000)}},
         [] { return Shape<CDrawRect>(TRUE, 0xFF00A000)(0); },
         [] { return new CDrawRectProp; }},
        {"CDrawRoundRect",
         {{"new (empty)", [](int left) { return new CDrawRoundRect(left, 5); }},
          {"outline, radius 5", Shape<CDrawRoundRect>(FALSE, 0xFFC00000)},
          {"filled, radius 20", Shape<CDrawRoundRect>(TRUE, 0xFF0060C0, 20)},
          {"radius over the side", Shape<CDrawRoundRect>(FALSE, 0xFF000000, 200)}},
         [] { return Shape<CDrawRoundRect>(TRUE, 0xFF0060C0, 20)(0); },
         [] { return new CDrawRoundRectProp; }},
        {"CDrawEllipse",
         {{"new (empty)", [](int left) { return new CDrawEllipse(left, 5); }},
          {"outline", Shape<CDrawEllipse>(FALSE, 0xFFC000C0)},
          {"filled", Shape<CDrawEllipse>(TRUE, 0xFF808000)}},
         [] { return Shape<CDrawEllipse>(FALSE, 0xFFC000C0)(0); },
         [] { return new CDrawEllipseProp; }},
        {"CDrawImageStc",
         {{"placeholder", StaticImage(QString(), false)},
          {"image", StaticImage(image, false)},
          {"cropped", StaticImage(image, true)}},
         [image] { return StaticImage(image, true)(0); },
         [] { return new CDrawImageStcProp; }},
        {"CDrawImageDyn",
         {{"no register", SelectedImage<CDrawImageDyn>(-1, 0)},
          {"no matching image", SelectedImage<CDrawImageDyn>(regAddr, 9000)},
          {"image", SelectedImage<CDrawImageDyn>(regAddr, base)}},
         [regAddr = regAddr, base = base] { return SelectedImage<CDrawImageDyn>(regAddr, base)(0); },
         [] { return new CDrawImageDynProp; }},
        {"CDrawImageSwipe",
         {{"no register", SelectedImage<CDrawImageSwipe>(-1, 0)},
          {"no matching image", SelectedImage<CDrawImageSwipe>(regAddr, 9000)},
          {"image", SelectedImage<CDrawImageSwipe>(regAddr, base)}},
         [regAddr = regAddr, base = base] { return SelectedImage<CDrawImageSwipe>(regAddr, base)(0); },
         [] { return new CDrawImageSwipeProp; }},
    };
    for (const auto& kind : drawn) {
      SetLastColor(0xFF000000);
      const QString name = QString::fromLatin1(kind.name);
      failures += !ShootDrawn(project, kind.states, QDir(out).filePath(name + QStringLiteral(".png")));
      std::unique_ptr<CDrawObj> obj(kind.make());
      std::unique_ptr<CPropPage> page(kind.page());
      failures += !GrabPage(*page, *obj, QDir(out).filePath(name + QStringLiteral("Prop.png")));
    }
    failures += ShootGaugeKinds(project, copy.path(), out);
    // Both addresses are captured by value in the table below, so they must be filled in before
    // the table is built.
    int u16 = -1, text = -1;
    failures += !AddShotRegisters(project, u16, text);
    // A fixed time keeps the clock's picture the same from run to run. The third field is the
    // weekday counted from Sunday as 0, so 4 is Thursday; the time is 14:07:09.
    SetClockNow([] { return SYSTEMTIME{2026, 3, 4, 5, 14, 7, 9, 0}; });
    // Each setup casts without a check to the kind its own row makes, so the two lambdas of a row
    // must be changed together.
    const BoundKind bound[] = {
        {"CDrawTextDyn", [] { return new CDrawTextDyn(0, 0); },
         [u16](CDrawObj& o) { static_cast<CDrawTextDyn&>(o).SetReg(u16); }, [] { return new CDrawTextDynProp; }},
        {"CDrawTextScrolling", [] { return new CDrawTextScrolling(0, 0); },
         [u16, text](CDrawObj& o) {
           auto& s = static_cast<CDrawTextScrolling&>(o);
           s.SetRegDistance(u16);
           s.SetRegText(text);
         },
         [] { return new CDrawTextScrollingProp; }},
        {"CDrawClock", [] { return new CDrawClock(0, 0); },
         [](CDrawObj& o) { static_cast<CDrawClock&>(o).SetText(QStringLiteral("%yyyy-%MM-%dd %dddd %HH:%mm:%ss")); },
         [] { return new CDrawClockProp; }},
        {"CDrawTimer1", [] { return new CDrawTimer1(0, 0); },
         [u16](CDrawObj& o) {
           auto& t = static_cast<CDrawTimer1&>(o);
           t.SetReg(u16);
           t.SetValue(QStringLiteral("5"));
         },
         [] { return new CDrawTimer1Prop; }},
    };
    for (const BoundKind& kind : bound) {
      SetLastColor(0xFF000000);
      failures += !ShootBound(project, kind, out);
    }
    // Gives the clock back its normal time source now that the pictures are taken.
    SetClockNow({});
    // Comes last, because the drawing above uses the project's registers, pages and graph plug-in,
    // and the widgets placed by ShootBound belong to its page.
    project.ForceClose();
  }
  theApp.m_pAppData = nullptr;
  if (failures) std::fprintf(stderr, "widgetshots: %d picture(s) failed\n", failures);
  return failures ? 1 : 0;
}
