// What a file can make the document do: a stored rectangle is held to what
// SetRect takes, no setter takes an edge beyond the coordinate range, a blended
// picture is painted only where it shows, a widget that fails to draw is left
// out of the paint and a project whose widgets run out of memory is reported
// and closed.
#include <QImage>
#include <climits>
#include <new>

#include "docfixture.h"
#include "document/drawctx.h"
#include "document/drawobjkinds.h"
#include "document/drawobjview.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "platform/exceptions.h"
#include "standinkinds.h"

namespace {

constexpr LONG kMax = CDrawObj::kMaxCoord;

// A stand-in loaded from an element with these common fields.
std::unique_ptr<CStandInObj> Loaded(LONG x, LONG y, LONG width, LONG height) {
  CVelXmlDoc doc;
  const QString item =
      QStringLiteral("<Item Type=\"Text\"><X>%1</X><Y>%2</Y><Width>%3</Width><Height>%4</Height></Item>")
          .arg(x)
          .arg(y)
          .arg(width)
          .arg(height);
  EXPECT_EQ(doc.LoadFromString(item.toUtf8()), S_OK);
  auto obj = std::make_unique<CStandInObj>(10);
  obj->Load(doc.Root());
  return obj;
}

TEST(DrawLimits, StoredRectanglesAreHeldToWhatSetRectTakes) {
  struct Case {
    LONG position, size;
    LONG lo, hi;  // the edges along that axis
  };
  const Case cases[] = {
      {10, 20, 10, 30},
      {10, -20, -10, 10},                         // turned over
      {0, 1024, 0, 1024},                         // the largest size
      {0, 1025, 0, 1024},                         // one more
      {7, 5000, 7, 7 + 1024},                     //
      {7, -5000, -4993, -4993 + 1024},            // turned over, then held
      {INT_MIN + 100, -200, -kMax, -kMax + 200},  // its far edge wraps in the file
      {INT_MAX, 300, kMax - 300, kMax},           //
      {-kMax, 10, -kMax, -kMax + 10},             // at the limit
      {kMax - 10, 11, kMax - 11, kMax},           // one past it
      {5, INT_MIN, -kMax, -kMax + 1024},          //
      {INT_MIN, INT_MAX, -kMax, -kMax + 1024},    //
  };
  for (const Case& c : cases) {
    const auto across = Loaded(c.position, 3, c.size, 4);
    EXPECT_EQ(across->GetRect(), (RECT{c.lo, 3, c.hi, 7})) << c.position << " " << c.size;
    const auto down = Loaded(3, c.position, 4, c.size);
    EXPECT_EQ(down->GetRect(), (RECT{3, c.lo, 7, c.hi})) << c.position << " " << c.size;
  }
}

TEST(DrawLimits, NoSetterTakesAnEdgeBeyondTheCoordinateRange) {
  CStandInObj obj(10, 0, 0);
  obj.SetRect(RECT{0, 0, 100, 50});
  obj.MoveTo(INT_MAX, 0);
  obj.MoveTo(0, INT_MIN);
  obj.MoveTo(kMax - 99, 0);
  obj.SetRect(RECT{-kMax - 1, 0, -kMax + 10, 10});
  EXPECT_EQ(obj.GetRect(), (RECT{0, 0, 100, 50}));
  obj.MoveTo(kMax - 100, -kMax);
  EXPECT_EQ(obj.GetRect(), (RECT{kMax - 100, -kMax, kMax, -kMax + 50}));
  obj.SetSize(101, 50);
  obj.SetSize(INT_MAX, INT_MAX);
  EXPECT_EQ(obj.GetRect(), (RECT{kMax - 100, -kMax, kMax, -kMax + 50}));
  obj.SetSize(20, 1024);
  EXPECT_EQ(obj.GetRect(), (RECT{kMax - 100, -kMax, kMax - 80, -kMax + 1024}));
}

// However large the picture, DrawBlended paints only the part inside the clip
// and the buffer, in either kind of buffer.
TEST(DrawLimits, ABlendedPictureIsPaintedOnlyWhereItShows) {
  for (const QImage::Format format : {QImage::Format_RGB16, QImage::Format_ARGB32}) {
    QImage buffer(100, 80, format);
    buffer.fill(Qt::black);
    QSize painted;
    {
      CDrawCtx ctx(&buffer, nullptr);
      ctx.SetOrigin(1000, 2000);  // the buffer shows the page from (1000, 2000) on
      const RECT clip{1010, 2010, 1050, 2100};
      ctx.SetClip(&clip);
      const RECT huge{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};
      EXPECT_TRUE(ctx.DrawBlended(huge, [&painted](CProjGraphics& g, const RECT& r) {
        painted = QSize(g.painter->device()->width(), g.painter->device()->height());
        g.painter->fillRect(QRectF(r.left, r.top, static_cast<double>(r.right) - r.left, static_cast<double>(r.bottom) - r.top), Qt::white);
        return TRUE;
      }));
      // Outside the buffer nothing is painted at all.
      const RECT away{0, 0, 50, 50};
      EXPECT_TRUE(ctx.DrawBlended(away, [](CProjGraphics&, const RECT&) {
        ADD_FAILURE() << "painted where nothing shows";
        return FALSE;
      }));
    }
    EXPECT_EQ(painted, QSize(40, 70)) << format;
    EXPECT_EQ(buffer.pixel(10, 10), 0xFFFFFFFFu) << format;
    EXPECT_EQ(buffer.pixel(49, 79), 0xFFFFFFFFu) << format;
    EXPECT_EQ(buffer.pixel(9, 10), 0xFF000000u) << format;
    EXPECT_EQ(buffer.pixel(50, 10), 0xFF000000u) << format;
  }
}

// Stands in for a widget that runs out of memory while it loads or draws.
class CFailingObj : public CStandInObj {
 public:
  static inline bool s_failLoad = false;
  using CStandInObj::CStandInObj;
  void Load(const CVelXmlNode& item) override {
    if (s_failLoad) throw std::bad_alloc();
    CStandInObj::Load(item);
  }
  void Draw(CDrawCtx&) override { throw std::bad_alloc(); }
};

class Failing : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    RegisterStandInKinds();
    RegisterDrawObjCreator(DRAWOBJ_ELLIPSE,
                           [](int x, int y) -> CDrawObj* { return new CFailingObj(DRAWOBJ_ELLIPSE, x, y); });
  }
  void TearDown() override {
    CFailingObj::s_failLoad = false;
    DocTest::TearDown();
  }
  // A project with one page: a failing ellipse over a stand-in text.
  QString WritePage() {
    const QString path = WriteProject(QStringLiteral("failing"), QString::fromLatin1(kCurrent));
    QByteArray data = ReadFile(path);
    data.replace("</Project>",
                 "<Pages><Page><Prop><ID>0</ID><Name>P</Name></Prop><Items>"
                 "<Item Type=\"Ellipse\"><ID>1</ID><X>100</X><Y>100</Y><Width>80</Width><Height>60</Height></Item>"
                 "<Item Type=\"Text\"><ID>2</ID><X>300</X><Y>100</Y><Width>80</Width><Height>60</Height></Item>"
                 "</Items></Page></Pages></Project>");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(data) == data.size());
    return path;
  }
};

TEST_F(Failing, AWidgetThatFailsToDrawIsLeftOutOfThePaint) {
  ASSERT_TRUE(Project().Load(WritePage()));
  CPageObj* page = Project().GetPageMgr().FindById(0);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->GetObjCount(), 2);
  CDrawObjView view;
  view.resize(1000, 600);
  view.show();
  view.SetPage(page);
  QImage shot;
  testing::internal::CaptureStdout();
  EXPECT_NO_THROW(shot = view.viewport()->grab().toImage());
  // The failure leaves a trace line.
  EXPECT_NE(testing::internal::GetCapturedStdout().find("[CDrawObjView::PaintPage:"), std::string::npos);
  // The text's placeholder frame still shows, the ellipse's place is bare.
  const QPoint o = view.GetPageOrigin();
  const QRgb back = shot.pixel(o + QPoint(2, 2));
  EXPECT_NE(shot.pixel(o + QPoint(300, 130)), back);
  EXPECT_EQ(shot.pixel(o + QPoint(100, 130)), back);
  view.SetPage(nullptr);
}

TEST_F(Failing, AProjectWhoseWidgetsRunOutOfMemoryIsReportedAndClosed) {
  CFailingObj::s_failLoad = true;
  EXPECT_FALSE(Project().Load(WritePage()));
  EXPECT_FALSE(Project().IsOpen());
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].first, CMemoryException().GetErrorMessage());
}

}  // namespace
