// The examples as a user meets them: every widget lies on its screen, and the
// demo's pages, compiled through buildlaunch and run in simhost over a
// pseudo-terminal, each called up as a host does (its id written to the
// current-page register), show what the designer draws for the same page.
#include "compiledscreen.h"
#include "simhostprocess.h"
#include "testpty.h"
#include "widgetfixture.h"

#include <QDir>
#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

constexpr int kScreenWidth = 800, kScreenHeight = 480;

// Where the module's pixels may differ from the designer's for a reason of
// their own; those pixels are not compared.
struct Excluded {
  int page;
  QRect area;
  const char* why;
};
const Excluded kExcluded[] = {
    {2, QRect(20, 160, 740, 40), "the scrolling text moves on every 200 ms"},
    {4, QRect(20, 120, 200, 1), "the designer's guide cross through the pointer gauge"},
    {4, QRect(120, 20, 1, 200), "the designer's guide cross through the pointer gauge"},
    {5, QRect(20, 20, 400, 40), "the clock shows the time of the run"},
    {5, QRect(440, 20, 32, 32), "the timer has no look on the module; the designer marks its place"},
};
// Widgets that the module draws in a look of its own: on the module they only
// need pixels of their own, not the designer's.
struct OwnLook {
  int page;
  int id;
  const char* why;
};
const OwnLook kOwnLook[] = {
    {4, 205, "the designer always draws the bit lamp's lit picture; RUN_MODE 0 leaves it unlit"},
    {5, 212, "the designer marks the canvas with a placeholder; the module draws a dashed frame"},
};
// Everywhere else the module shows the designer's pixels, but on the settings
// page: its background is stored as JPEG, so its pixels, and those of the
// widgets drawn with alpha over it, come back from the module changed by the
// JPEG's loss, the most (41) at the sharp edge of its sun.
constexpr int kJpegPage = 1;
constexpr int kJpegTolerance = 48;

bool Close(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QRect AreaOf(const CDrawObj* obj) {
  const RECT& r = obj->GetRect();
  return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

bool IsExcluded(int page, const QPoint& p) {
  for (const Excluded& e : kExcluded) {
    if (e.page == page && e.area.contains(p)) return true;
  }
  return false;
}

// What the comparison of a page leaves out, for its failure message.
QString Allowances(int page) {
  QString text;
  for (const Excluded& e : kExcluded) {
    if (e.page == page) text += QStringLiteral("\nnot compared: %1").arg(QLatin1String(e.why));
  }
  for (const OwnLook& o : kOwnLook) {
    if (o.page == page)
      text += QStringLiteral("\nwidget %1 in its own look: %2").arg(o.id).arg(QString::fromUtf8(o.why));
  }
  return text;
}

bool HasOwnLook(int page, int id) {
  for (const OwnLook& o : kOwnLook) {
    if (o.page == page && o.id == id) return true;
  }
  return false;
}

// A write of one U16 register without CRC, as the demo's link settings ask.
std::vector<BYTE> WriteU16(int addr, int value) {
  return {0xA5,
          0x5A,
          0x00,
          0x05,
          0x80,
          static_cast<BYTE>(addr >> 8),
          static_cast<BYTE>(addr & 0xFF),
          static_cast<BYTE>(value >> 8),
          static_cast<BYTE>(value & 0xFF)};
}

class ExampleScreens : public WidgetTest {
 protected:
  // Each widget of every page, keyboard and menu of the open project whose
  // rectangle leaves the screen, as "page id/widget id".
  QStringList WidgetsOffScreen() {
    const QRect screen(0, 0, Project().GetScreenWidth(), Project().GetScreenHeight());
    QStringList off;
    for (int kind : {PAGE_KIND_PAGE, PAGE_KIND_KEYBOARD, PAGE_KIND_MENU}) {
      const CPageList* list = Project().GetPageMgr().GetList(kind);
      for (int i = 0; i < list->GetCount(); ++i) {
        for (const CDrawObj* obj : list->GetAt(i)->GetObjs()) {
          if (!screen.contains(AreaOf(obj)))
            off << QStringLiteral("%1/%2").arg(list->GetAt(i)->GetId()).arg(obj->GetId());
        }
      }
    }
    return off;
  }

  // The designer's drawing of a page: its background, then its widgets from the
  // bottom up, each clipped to its rectangle.
  QImage DesignerPage(CPageObj* page, bool withWidgets) {
    std::vector<CDrawObj*> objs;
    if (withWidgets) objs.assign(page->GetObjs().rbegin(), page->GetObjs().rend());
    return compiledscreen::DesignerScreen(Project(), objs, kScreenWidth, kScreenHeight, page);
  }

  // The topmost widget of `page` at each pixel of the screen, row by row; null
  // where the page shows around its widgets.
  static std::vector<const CDrawObj*> Owners(const CPageObj* page) {
    std::vector<const CDrawObj*> owners(kScreenWidth * kScreenHeight, nullptr);
    const std::vector<CDrawObj*>& objs = page->GetObjs();  // the topmost first
    for (auto obj = objs.rbegin(); obj != objs.rend(); ++obj) {
      const QRect area = AreaOf(*obj) & QRect(0, 0, kScreenWidth, kScreenHeight);
      for (int y = area.top(); y <= area.bottom(); ++y)
        std::fill_n(owners.begin() + y * kScreenWidth + area.left(), area.width(), *obj);
    }
    return owners;
  }

  // Where the module's screen differs from the designer's drawing of `page`:
  // each widget (the topmost at a pixel, from `owners`) and the page around the
  // widgets, with the pixels that differ. A widget of its own look is left out
  // of the comparison; it only needs pixels that differ from the background.
  // The images are RGB32.
  static QStringList Differences(int pageId, const CPageObj* page, const std::vector<const CDrawObj*>& owners,
                                 const QImage& bare, const QImage& designer, const QImage& module) {
    const int tolerance = pageId == kJpegPage ? kJpegTolerance : 0;
    int around = 0;  // differing pixels of the page around the widgets
    std::map<const CDrawObj*, int> differing, own;
    for (int y = 0; y < kScreenHeight; ++y) {
      const auto* bareRow = reinterpret_cast<const QRgb*>(bare.constScanLine(y));
      const auto* designerRow = reinterpret_cast<const QRgb*>(designer.constScanLine(y));
      const auto* moduleRow = reinterpret_cast<const QRgb*>(module.constScanLine(y));
      for (int x = 0; x < kScreenWidth; ++x) {
        if (IsExcluded(pageId, {x, y})) continue;
        const CDrawObj* owner = owners[y * kScreenWidth + x];
        if (owner && HasOwnLook(pageId, owner->GetId()))
          own[owner] += !Close(bareRow[x], moduleRow[x], tolerance);
        else if (!Close(designerRow[x], moduleRow[x], tolerance))
          ++(owner ? differing[owner] : around);
      }
    }
    QStringList found;
    if (around > 0) found << QStringLiteral("the page around the widgets: %1 pixels differ").arg(around);
    for (const CDrawObj* obj : page->GetObjs()) {
      const QString widget = QStringLiteral("widget %1 (type %2)").arg(obj->GetId()).arg(obj->GetType());
      if (differing[obj] > 0) found << widget + QStringLiteral(": %1 pixels differ").arg(differing[obj]);
      if (HasOwnLook(pageId, obj->GetId()) && own[obj] <= 20)
        found << widget + QStringLiteral(" in its own look: %1 pixels of its own").arg(own[obj]);
    }
    return found;
  }
};

TEST_F(ExampleScreens, NoWidgetOfEitherExampleLeavesItsScreen) {
  EXPECT_EQ(WidgetsOffScreen().join(QLatin1Char(' ')).toStdString(), "") << "demo";
  Project().ForceClose();
  QTemporaryDir hostDir;
  ASSERT_TRUE(hostDir.isValid());
  ASSERT_TRUE(Project().OpenPath(CopyExample(hostDir.path(), QStringLiteral("hostlink"))));
  EXPECT_EQ(Project().GetScreenWidth(), kScreenWidth);
  EXPECT_EQ(Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->GetCount(), 1);
  EXPECT_EQ(WidgetsOffScreen().join(QLatin1Char(' ')).toStdString(), "") << "hostlink";
}

TEST_F(ExampleScreens, EveryDemoPageShowsOnTheModuleWhatTheDesignerDraws) {
  QString log;
  const QString image = compiledscreen::CompileProject(Project(), m_dir, &log);
  ASSERT_FALSE(image.isEmpty()) << log.toStdString();
  TestPty link;
  ASSERT_FALSE(link.SlavePath().isEmpty());
  SimhostProcess sim(image, m_dir.filePath(QStringLiteral("screen.png")), link.SlavePath());
  ASSERT_TRUE(sim.Serving()) << sim.Log().toStdString() << sim.Errors().toStdString();
  QDir().mkpath(QStringLiteral(PROJ_GRAB_DIR));

  const CPageList* pages = Project().GetPageMgr().GetList(PAGE_KIND_PAGE);
  ASSERT_EQ(pages->GetCount(), 6);
  // The start page last, so that every page is called up by a write.
  for (int id : {1, 2, 3, 4, 5, 0}) {
    CPageObj* page = pages->FindById(id);
    ASSERT_TRUE(page) << id;
    const QImage bare = DesignerPage(page, false);
    const QImage designer = DesignerPage(page, true);
    ASSERT_FALSE(designer.isNull());
    const std::vector<const CDrawObj*> owners = Owners(page);
    ASSERT_TRUE(link.Write(WriteU16(0xFF02, id)));
    QStringList differences;
    const QImage shown = sim.ScreenWhen([&](const QImage& s) {
      differences =
          Differences(id, page, owners, bare, designer, compiledscreen::WithoutBorder(s, kScreenWidth, kScreenHeight));
      return differences.isEmpty();
    });
    ASSERT_FALSE(shown.isNull());
    const QImage module = compiledscreen::WithoutBorder(shown, kScreenWidth, kScreenHeight);
    module.save(QStringLiteral(PROJ_GRAB_DIR "/demo_page%1_module.png").arg(id));
    designer.save(QStringLiteral(PROJ_GRAB_DIR "/demo_page%1_designer.png").arg(id));
    EXPECT_EQ(differences.join(QStringLiteral("; ")).toStdString(), "")
        << "page " << id << Allowances(id).toStdString();
    link.Read(4096, 0);  // the page-change notifications the module sends
  }
  EXPECT_EQ(sim.Stop(), 0);
  // Every page write was carried out.
  EXPECT_FALSE(sim.Log().contains("\n7 ")) << sim.Log().toStdString();
}

}  // namespace
