// Widget fields held to their ranges before anything is sized or drawn from
// them: each field once at its limit (no message) and once one step past it (an
// error naming the widget, and the page where the message is new). Pictures cut
// off in any format fail to load.
#include <QBuffer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>

#include "modelcore/project/gaugepersist.h"
#include "modelcore/project/imagepersist.h"
#include "modelcore/project/textpersist.h"
#include "modelcore/project/timerpersist.h"
#include "modelcore/project/trendpersist.h"
#include "noise.h"
#include "widgettest_util.h"

namespace {

// Differs from the page's index, 0, so a message that gave the index in place of the id would not
// match.
constexpr int kPageId = 7;

LONG L(long long v) { return static_cast<LONG>(v); }

// Each builder fills in a widget with valid fields and calls `set` last, so a case can move one
// field to its limit or past it and the error can be put down to that field. The builders that
// load a picture need the fixture's Image() and are not static.
class Limits : public WidgetBuild {
 public:
  // A slider on a U16 register (0..1000) in 10 steps, 300 pixels wide.
  std::unique_ptr<CDrawObjPersist> Slider(int id, const std::function<void(CDrawSliderPersist&)>& set) {
    auto p = std::make_unique<CDrawSliderPersist>();
    p->m_nID = id;
    p->m_rect = {0, 0, 300, 40};
    p->m_nRegPos = kU16;
    p->m_nSteps = 10;
    // The picture id follows the widget id, so each slider has a picture id of its own although
    // the file is the same: widget 1 gets 8193.
    p->m_thumbImage = Image(8192 + id, QStringLiteral("BLUE.BMP"));
    set(*p);
    return p;
  }
  // A needle of 8 x 40 turning about (50, 50) of a 100 x 100 widget.
  std::unique_ptr<CDrawObjPersist> Needle(int id, const std::function<void(CDrawPointerPersist&)>& set) {
    // The leading :: picks the free function; without it the name would find this member.
    auto p = std::make_unique<CDrawPointerPersist>(::Needle(id, kU16, 0, 0));
    p->m_pointerImage = Image(8192 + id, QStringLiteral("HALFRED.PNG"));
    set(*p);
    return p;
  }
  static std::unique_ptr<CDrawObjPersist> Chart(int id, const std::function<void(CDrawTrendChartPersist&)>& set) {
    auto p = std::make_unique<CDrawTrendChartPersist>();
    p->m_nID = id;
    p->m_rect = {0, 0, 300, 200};
    p->m_nChannelCount = 1;
    p->m_channels[0].m_nID = 0;
    set(*p);
    return p;
  }
  static std::unique_ptr<CDrawObjPersist> Text(int id, const std::function<void(CDrawTextStcPersist&)>& set) {
    auto p = std::make_unique<CDrawTextStcPersist>();
    p->m_nID = id;
    // At 600 by 60 pixels the two margins meet different limits: vertically 2 x 30 = 60 already
    // fills the height, while horizontally 2 x 256 = 512 would still fit, and 256 fails on the
    // limit of 255 itself.
    p->m_rect = {0, 0, 600, 60};
    p->m_nFont = 0;
    p->m_crText = 0xFF000000;
    p->m_strText = QStringLiteral("A");
    set(*p);
    return p;
  }
  static std::unique_ptr<CDrawObjPersist> Input(int id, const std::function<void(CDrawTextDynPersist&)>& set) {
    auto p = std::make_unique<CDrawTextDynPersist>();
    p->m_nID = id;
    p->m_rect = {0, 0, 200, 40};
    p->m_nFont = 0;
    p->m_crText = 0xFF000000;
    p->m_nReg = kStr;
    p->m_nKeyboard = kPrjInputHostOnly;
    set(*p);
    return p;
  }
  static std::unique_ptr<CDrawObjPersist> QRCode(int id, const std::function<void(CDrawQRCodePersist&)>& set) {
    auto p = std::make_unique<CDrawQRCodePersist>();
    p->m_nID = id;
    p->m_rect = {0, 0, 100, 100};
    p->m_nReg = kStr;
    set(*p);
    return p;
  }
  // A timer need not meet the page: only the record's 16 bits hold its edges.
  static std::unique_ptr<CDrawObjPersist> Timer(int id, const std::function<void(CDrawTimer1Persist&)>& set) {
    auto p = std::make_unique<CDrawTimer1Persist>();
    p->m_nID = id;
    p->m_rect = {0, 0, 10, 10};
    p->m_nReg = kU16;
    p->m_strValue = QStringLiteral("1");
    set(*p);
    return p;
  }
  static std::unique_ptr<CDrawObjPersist> Rect(int id, const std::function<void(CDrawRectPersist&)>& set) {
    auto p = std::make_unique<CDrawRectPersist>(PageBuild::Rect(id, {0, 0, 10, 10}));
    set(*p);
    return p;
  }
  static QString OutOfRange(const char* field, long long value, long long lo, long long hi) {
    // Each arg() call fills the lowest-numbered marker still left, so the calls must stay in the
    // order of %1 to %5: page id, field, value, lower and upper bound.
    return QStringLiteral("页面(ID=%1)中这个控件的“%2”数值(%3)超出范围，有效范围是【%4 - %5】。")
        .arg(kPageId)
        .arg(QLatin1String(field))
        .arg(value)
        .arg(lo)
        .arg(hi);
  }
};

// Each case makes its widget with the field at `limit` and again at `past`.
struct Case {
  const char* field;
  long long limit, past;
  std::function<std::unique_ptr<CDrawObjPersist>(Limits&, int id, long long value)> make;
  QString message;  // what follows "(IID=<id>)" for the value past the limit
};

TEST_F(Limits, FieldsPastTheirRangeFailNamingTheWidgetAndAtTheLimitPass) {
  // The thumb offsets accept -12 to 65523, which is 0 to 65535 moved down by 12. That lower bound
  // is not fixed: the thumb 1023 pixels wide passes with an offset of -511, so it goes with the
  // thumb's size.
  const Case cases[] = {
      {"Thumb/Width", 1023, 1024,
       [&](Limits& t, int id, long long v) {
         return t.Slider(id, [&](CDrawSliderPersist& p) {
           p.m_nThumbWidth = L(v);
           // Integer division: a width of 1023 gives an offset of -511, and 1024 gives -512. The
           // offset moves with the width, so that the width is the only thing wrong in the failing
           // widget.
           p.m_nThumbX = -(L(v) / 2);  // the track still spans the widget
         });
       },
       QStringLiteral("滑块图标宽度数值错误。")},
      {"Thumb/Height", 1023, 1024,
       [&](Limits& t, int id, long long v) {
         return t.Slider(id, [&](CDrawSliderPersist& p) { p.m_nThumbHeight = L(v); });
       },
       QStringLiteral("滑块图标高度数值错误。")},
      {"Thumb/Width", 1, 0,
       [&](Limits& t, int id, long long v) {
         return t.Slider(id, [&](CDrawSliderPersist& p) {
           p.m_nThumbWidth = L(v);
           p.m_nThumbX = 0;
         });
       },
       QStringLiteral("滑块图标宽度数值错误。")},
      {"Thumb/x", -12, -13,
       [&](Limits& t, int id, long long v) { return t.Slider(id, [&](CDrawSliderPersist& p) { p.m_nThumbX = L(v); }); },
       OutOfRange("Thumb/x", -13, -12, 65523)},
      {"Thumb/y", -12, -13,
       [&](Limits& t, int id, long long v) { return t.Slider(id, [&](CDrawSliderPersist& p) { p.m_nThumbY = L(v); }); },
       OutOfRange("Thumb/y", -13, -12, 65523)},
      {"Thumb/y", 65523, 65524,
       [&](Limits& t, int id, long long v) { return t.Slider(id, [&](CDrawSliderPersist& p) { p.m_nThumbY = L(v); }); },
       OutOfRange("Thumb/y", 65524, -12, 65523)},
      {"Steps", 0, -1,
       [&](Limits& t, int id, long long v) {
         return t.Slider(id, [&](CDrawSliderPersist& p) {
           // With Steps at 0, the 0..1000 of the usual register would ask for 1000 steps on 300
           // pixels; this register needs only a few.
           p.m_nRegPos = kU8;  // 0..3: one step per unit at Steps 0
           p.m_nSteps = L(v);
         });
       },
       QStringLiteral("步数设置错误。")},
      {"PointerLocationX", -32768, -32769,
       [&](Limits& t, int id, long long v) {
         return t.Needle(id, [&](CDrawPointerPersist& p) { p.m_nPointerLocationX = L(v); });
       },
       OutOfRange("PointerLocationX", -32769, -32768, 32767)},
      {"PointerLocationY", 32767, 32768,
       [&](Limits& t, int id, long long v) {
         return t.Needle(id, [&](CDrawPointerPersist& p) { p.m_nPointerLocationY = L(v); });
       },
       OutOfRange("PointerLocationY", 32768, -32768, 32767)},
      {"PointerRotationX", 32767, 2147483647,
       [&](Limits& t, int id, long long v) {
         // The failing value is not 32768 but 2147483647, whose low 16 bits read as -1, a valid
         // coordinate. It is refused only if the range is checked before the value is narrowed to
         // 16 bits.
         return t.Needle(id, [&](CDrawPointerPersist& p) { p.m_nPointerRotationX = L(v); });
       },
       OutOfRange("PointerRotationX", 2147483647, -32768, 32767)},
      {"PointerRotationY", -32768, -2147483647 - 1LL,
       [&](Limits& t, int id, long long v) {
         // Likewise the low 16 bits of -2147483648 are 0, which would pass.
         return t.Needle(id, [&](CDrawPointerPersist& p) { p.m_nPointerRotationY = L(v); });
       },
       OutOfRange("PointerRotationY", -2147483647 - 1LL, -32768, 32767)},
      {"PointerWidth", 99, 100,
       [&](Limits& t, int id, long long v) {
         return t.Needle(id, [&](CDrawPointerPersist& p) { p.m_nPointerWidth = L(v); });
       },
       QStringLiteral("指针图像尺寸错误。")},
      {"Step", 1, 0,  // halves of a degree: 0.5 passes, 0 does not
       [&](Limits& t, int id, long long v) {
         // The cast comes before the division: 1 / 2 in integers would be 0, and the passing value
         // would turn into the failing one.
         return t.Needle(id, [&](CDrawPointerPersist& p) { p.m_fStep = static_cast<float>(v) / 2; });
       },
       QStringLiteral("步进角度错误。")},
      {"SampleCount", 1024, 1025,
       [](Limits&, int id, long long v) {
         return Chart(id, [&](CDrawTrendChartPersist& p) { p.m_nSampleCount = L(v); });
       },
       QStringLiteral("无效的采样点数。")},
      {"SampleCount", 1, 0,
       [](Limits&, int id, long long v) {
         return Chart(id, [&](CDrawTrendChartPersist& p) { p.m_nSampleCount = L(v); });
       },
       QStringLiteral("无效的采样点数。")},
      {"Channel/id", 7, 8,
       [](Limits&, int id, long long v) {
         return Chart(id, [&](CDrawTrendChartPersist& p) { p.m_channels[0].m_nID = L(v); });
       },
       QStringLiteral("在通道1上关联的缓冲区无效。")},
      {"MarginV", 29, 30,  // twice the margin must stay below the widget's 60 pixels
       [](Limits&, int id, long long v) { return Text(id, [&](CDrawTextStcPersist& p) { p.m_nMarginV = L(v); }); },
       QStringLiteral("边框数值太大导致文本内容不能显示。")},
      {"LineGap", 255, 256,
       [](Limits&, int id, long long v) { return Text(id, [&](CDrawTextStcPersist& p) { p.m_nLineGap = L(v); }); },
       QStringLiteral("行距不正确。")},
      {"CharGap", 255, 256,
       [](Limits&, int id, long long v) { return Text(id, [&](CDrawTextStcPersist& p) { p.m_nCharGap = L(v); }); },
       QStringLiteral("字符间距不正确。")},
      {"MarginH", 255, 256,  // the widget's 600 pixels leave room for both
       [](Limits&, int id, long long v) { return Text(id, [&](CDrawTextStcPersist& p) { p.m_nMarginH = L(v); }); },
       QStringLiteral("边框数值太大导致文本内容不能显示。")},
      {"Precision", 24, 25,  // a text register keeps it in the record's byte too
       [](Limits&, int id, long long v) { return Input(id, [&](CDrawTextDynPersist& p) { p.m_nPrecision = L(v); }); },
       QStringLiteral("输出精度错误。")},
      {"Precision", -1, -2,
       [](Limits&, int id, long long v) { return Input(id, [&](CDrawTextDynPersist& p) { p.m_nPrecision = L(v); }); },
       QStringLiteral("输出精度错误。")},
      {"Margin", 65535, 65536,
       [](Limits&, int id, long long v) { return QRCode(id, [&](CDrawQRCodePersist& p) { p.m_nMargin = L(v); }); },
       OutOfRange("Margin", 65536, 0, 65535)},
      {"Margin", 0, -1,
       [](Limits&, int id, long long v) { return QRCode(id, [&](CDrawQRCodePersist& p) { p.m_nMargin = L(v); }); },
       OutOfRange("Margin", -1, 0, 65535)},
      {"Margin", 8, 65540,  // would have been 4 in 16 bits
       [](Limits&, int id, long long v) { return QRCode(id, [&](CDrawQRCodePersist& p) { p.m_nMargin = L(v); }); },
       OutOfRange("Margin", 65540, 0, 65535)},
      {"Margin", 8, -65528,  // would have been 8
       [](Limits&, int id, long long v) { return QRCode(id, [&](CDrawQRCodePersist& p) { p.m_nMargin = L(v); }); },
       OutOfRange("Margin", -65528, 0, 65535)},
      {"X", -32768, -32769,
       [](Limits&, int id, long long v) {
         // The right edge moves along with X and keeps the width at 10, so X is the only field out
         // of range: at -32769 the right edge is -32759.
         return Timer(id, [&](CDrawTimer1Persist& p) { p.m_rect = {L(v), 0, L(v) + 10, 10}; });
       },
       OutOfRange("X", -32769, -32768, 32767)},
      {"Width", 67, 68,  // from X 32700 the right edge reaches 32767
       [](Limits&, int id, long long v) {
         // The upper bound in the message is not fixed but is what X leaves over: 32767 - 32700 =
         // 67.
         return Timer(id, [&](CDrawTimer1Persist& p) { p.m_rect = {32700, 0, 32700 + L(v), 10}; });
       },
       OutOfRange("Width", 68, 0, 67)},
      {"Width", 800, 801,
       [](Limits&, int id, long long v) { return Rect(id, [&](CDrawRectPersist& p) {
                                            p.m_rect = {0, 0, L(v), 10};
                                          }); },
       QStringLiteral("对象的尺寸超出限制。")},
      {"Width", 800, -2147483647 - 1LL,  // from X -2147483548, as a wrapped rectangle
       [](Limits&, int id, long long v) {
         return Rect(id, [&](CDrawRectPersist& p) {
           // A negative `v` only selects the second rectangle. Its right edge would be -2147483548
           // - 200 = -2147483748, below the 32-bit range; adding 4294967296 wraps it to
           // 2147483548. Subtracting the edges in 32 bits gives -200, which a plain comparison
           // with 800 would let through, though the true distance is 4294967096.
           p.m_rect = v > 0 ? RECT{0, 0, L(v), 10} : RECT{-2147483548, 0, L(-2147483548LL - 200 + 4294967296LL), 10};
         });
       },
       QStringLiteral("对象的尺寸超出限制。")},
  };
  // The widgets share one page, so a single load checks the whole table, and a failing widget must
  // not keep its neighbours from passing.
  CVelXmlNode page = AddPage(0, kPageId);
  QStringList expected;
  // Ids are handed out in pairs: the first case gets 1 at the limit and 2 past it, the next 3 and
  // 4. Odd ids must therefore survive, and even ids must each be named in one error.
  int id = 1;
  for (const Case& c : cases) {
    AddItem(page, *c.make(*this, id, c.limit));
    AddItem(page, *c.make(*this, id + 1, c.past));
    expected << QStringLiteral("(IID=%1)").arg(id + 1) + c.message;
    id += 2;
  }
  LoadAndCheckAll();
  QStringList errors = Errors();
  // Sorted because the order of the errors is not under test. Equality also means that no widget
  // at its limit reported anything and that none past it reported twice.
  std::sort(errors.begin(), errors.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(errors, expected);
  QList<int> kept;
  for (const auto& object : Pages().GetAt(0).GetObjects()) kept << object->GetCtrlId();
  std::sort(kept.begin(), kept.end());
  QList<int> atLimit;
  // After the loop above `id` is one more than the last even id, so the odd numbers below it are
  // exactly the widgets at their limit.
  for (int i = 1; i < id; i += 2) atLimit << i;
  EXPECT_EQ(kept, atLimit) << "every widget at its limit passes, every one past it is dropped";
}

// A cut-off picture cannot be loaded, whatever its format: the image plug-in
// refuses it instead of handing over a picture filled in where data is missing.
class CutPictures : public WidgetBuild {
 protected:
  // The message of emitting a static image of the first `keep` of `whole`'s bytes.
  QString EmitCut(const char* name, const QByteArray& whole, double keep) {
    QFile file(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The byte count is rounded down: at 0.9, 1000 bytes would leave 900. The start of the file
    // with its header stays intact, and the picture data breaks off.
    file.write(whole.left(static_cast<qsizetype>(static_cast<double>(whole.size()) * keep)));
    file.close();
    CVelXmlNode page = AddPage(0, 0);
    {  // the image goes back to the library before the page reads it
      CDrawImageStcPersist image;
      image.m_nID = 3;
      image.m_rect = {10, 10, 74, 74};
      image.m_image = Image(8200, QString::fromLatin1(name));
      AddItem(page, image);
    }
    LoadAndCheckAll();
    // Loading and checking must pass in spite of the cut: the failure belongs to the emitting
    // below, whose message is returned.
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    return Fatal([this] { Pages().Emit(pack); });
  }
  static QByteArray Encoded(const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be given, since a buffer has no file name whose extension could tell it. A
    // failed save is recorded here, so a missing encoder is not mistaken for a refused picture.
    EXPECT_TRUE(Noise(64, 64).save(&buffer, format));
    return bytes;
  }
};

TEST_F(CutPictures, ACutOffJpegEndsTheBuildWithTheLoadFailure) {
  EXPECT_EQ(EmitCut("CUT.JPG", Encoded("JPEG"), 0.9),
            QStringLiteral("(IID=3)输出图像失败，ID（8200），文件（“CUT.JPG”）。加载图像失败。"));
}

TEST_F(CutPictures, ACutOffBmpEndsTheBuildWithTheLoadFailure) {
  // The pixels of this format are stored uncompressed, so the bytes that remain hold nothing
  // invalid; only the missing length gives the cut away.
  EXPECT_EQ(EmitCut("CUT.BMP", Encoded("BMP"), 0.9),
            QStringLiteral("(IID=3)输出图像失败，ID（8200），文件（“CUT.BMP”）。加载图像失败。"));
}

}  // namespace
