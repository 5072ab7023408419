// A project file holding every widget kind: save -> load -> save is
// byte-identical in process and through the re-save helper, the file is
// well-formed, and the values the readers correct are corrected.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <functional>

#include "look_fakes.h"
#include "modelcore/project/buttonpersist.h"
#include "modelcore/project/gaugepersist.h"
#include "modelcore/project/shapepersist.h"
#include "modelcore/project/textpersist.h"
#include "modelcore/project/timerpersist.h"
#include "modelcore/project/trendpersist.h"
#include "projfilemodel.h"
#include "widget_test_util.h"

using namespace persist_test;
using namespace widget_test;
using ProjFile::CPageModel;
using ProjFile::CProjFileModel;

namespace {

// Every kind with a type tag: 31.
const char* const kAllTypes[] = {
    "KbInput",    "KbLimits",  "Line",       "Rect",       "RoundRect",     "Ellipse",  "Image",   "ImageDyn",
    "ImageSwipe", "Text",      "Input",      "Clock",      "TextScrolling", "KeyBtn",   "LinkBtn", "CheckBtn",
    "SpinBtn",    "AssignBtn", "InchingBtn", "BitButton",  "MenuBtn",       "MenuItem", "Pointer", "Progress",
    "Bar",        "Slider",    "BitLamp",    "TrendChart", "Timer1",        "Canvas",   "QRCode",
};

// Fills data with n bytes in steps of 7, so that a lost, shifted or swapped byte shows. With n = 3
// and first = 1 the bytes are 1, 8 and 15; the cast wraps sums above 255.
void Bytes(CBinData& data, int n, BYTE first) {
  BYTE* p = data.Alloc(static_cast<UINT>(n));
  for (int i = 0; i < n; ++i) p[i] = static_cast<BYTE>(first + 7 * i);
}

// A kind made by its tag with the common fields set; `fill` sets its own.
template <class T>
void Add(CPageModel& page, const char* type, int id, const std::function<void(T&)>& fill) {
  std::unique_ptr<T> w = Create<T>(type);
  // A failed ASSERT returns from Add only. The page then lacks this kind, and the caller goes on
  // with the next one.
  ASSERT_TRUE(w);
  w->m_nID = id;
  // The rectangle is 40 wide and 20 high and moves with the id: id 12 gives left 12, top 24, right
  // 52, bottom 44.
  w->m_rect = RECT{id, 2 * id, id + 40, 2 * id + 20};
  w->m_bLocked = id % 2;
  // The angle brackets, ampersand and quotes have to be escaped in the file, or it would not be
  // well-formed.
  w->m_strName = QStringLiteral("%1 <%2> & \"q\"").arg(type).arg(id);
  fill(*w);
  // Ownership passes to the page, so w is empty from here on. That is why fill runs before this
  // line.
  page.items.push_back(std::move(w));
}

// Gives a button's normal state an image, a text effect, a text and paddings, all derived from id
// so that two buttons do not look alike. Odd ids also get a pressed image, which covers buttons
// with and without one.
void Look(CDrawButtonPersistBase& b, int id) {
  CProjBtnEffect& normal = b.m_button.GetNormal();
  // Normal images get even numbers and pressed ones odd numbers, so they cannot collide: id 13
  // uses 8218 and 8219. The highest number used here, 8227 for id 17, stays below the 8300 range
  // of the other widgets.
  normal.SetBkImage(NewImage(8192 + 2 * id, QStringLiteral("BTN%1.PNG").arg(id)).get());
  normal.SetTextEffect(look_test::NewLookEffect(0xFF000000u + static_cast<DWORD>(id)).get());
  normal.SetText(QStringLiteral("按钮 %1").arg(id));
  // The negative padding checks that the sign is kept.
  normal.SetTextPadding(id, 1, -2, 3);
  if (id % 2) b.m_button.GetPressed().SetBkImage(NewImage(8193 + 2 * id, "DOWN.PNG").get());
}

// Puts 27 kinds on one page under the ids 1 to 27. Three more tags go on the keyboard page and one
// on the menu page, which makes the 31 of kAllTypes. A new kind has to be added here or in
// FillModel as well as in that list.
void FillPage(CPageModel& page) {
  page.prop.m_nID = 0;
  page.prop.m_strName = "All kinds";
  page.prop.m_crBk = 0xFF202020;
  // Add names its type explicitly, so the std::function parameter settles what auto stands for in
  // the lambda.
  Add<CDrawLinePersist>(page, "Line", 1, [](auto& w) {
    // A negative coordinate has to survive the round trip too.
    w.m_pt1 = POINT{-5, 7};
    w.m_pt2 = POINT{300, 12};
    w.m_color = 0xFFFF8000;
  });
  Add<CDrawRectPersist>(page, "Rect", 2, [](auto& w) { w.m_bFilled = TRUE, w.m_color = 0x80112233; });
  Add<CDrawRoundRectPersist>(page, "RoundRect", 3, [](auto& w) { w.m_nRadius = 8, w.m_color = 0xFF00FF00; });
  Add<CDrawEllipsePersist>(page, "Ellipse", 4, [](auto& w) { w.m_color = 0xFF0000FF; });
  Add<CDrawImageStcPersist>(page, "Image", 5, [](auto& w) { w.m_image = NewImage(8300, "PHOTO.JPG"); });
  Add<CDrawImageDynPersist>(page, "ImageDyn", 6, [](auto& w) { w.m_nReg = 10, w.m_nIDBase = 100; });
  Add<CDrawImageSwipePersist>(page, "ImageSwipe", 7, [](auto& w) {
    w.m_nReg = 11;
    w.m_nIDBase = 200;
    w.m_nDistance = 25;
    w.m_nSwipeMode = 1;
  });
  Add<CDrawTextStcPersist>(page, "Text", 8, [](auto& w) {
    w.m_nFont = 2;
    w.m_nAlign = 20;
    w.m_nBkMode = 2;
    w.m_bkImage = NewImage(8301, "TEXTBK.PNG");
    w.m_crText = 0xFFFFFFFF;
    // Non-ASCII characters, a line break and markup in one text test both the encoding and the
    // escaping.
    w.m_strText = "多行\n文本 <b>";
  });
  Add<CDrawTextDynPersist>(page, "Input", 9, [](auto& w) {
    w.m_nBkMode = 1;
    w.m_crBk = 0xFF010101;
    w.m_crBkActive = 0xFF020202;
    w.m_crTextActive = 0xFF030303;
    w.m_nMarginH = 2;
    w.m_nReg = 12;
    w.m_nKeyboard = 4096;
    w.m_nPrecision = 3;
    w.m_bShowAsPassword = TRUE;
  });
  Add<CDrawClockPersist>(page, "Clock", 10, [](auto& w) { w.m_strText = "%Y-%m-%d %H:%M:%S"; });
  Add<CDrawTextScrollingPersist>(page, "TextScrolling", 11, [](auto& w) {
    w.m_nRegText = 13;
    w.m_nRegDistance = 14;
    w.m_nInterval = 80;
    w.m_nDirection = 1;
  });
  Add<CDrawLinkButtonPersist>(page, "LinkBtn", 12, [](auto& w) {
    w.m_nTarget = 1;
    // The value is 65836, which does not fit in 16 bits, so a narrower read or write would change
    // it.
    w.m_nCtrl = 0x10000 | 300;
    // 32 bytes is the longest data the reader keeps, as the correction test shows; a longer block
    // would be cut on loading and the second save would differ.
    Bytes(w.m_data, 32, 0x10);
    Look(w, 12);
  });
  Add<CDrawCheckButtonPersist>(page, "CheckBtn", 13, [](auto& w) { w.m_nReg = 15, w.m_nValue = 7, Look(w, 13); });
  Add<CDrawSpinButtonPersist>(page, "SpinBtn", 14, [](auto& w) {
    w.m_nReg = 16;
    w.m_bWrap = TRUE;
    w.m_strDelta = "0.25";
    Look(w, 14);
  });
  Add<CDrawAssignButtonPersist>(page, "AssignBtn", 15, [](auto& w) {
    w.m_nReg = 17;
    w.m_nSrcType = 2;
    w.m_nSrcInput = 4096;
    Look(w, 15);
  });
  Add<CDrawInchingButtonPersist>(page, "InchingBtn", 16, [](auto& w) {
    // Different lengths and start values tell the two blocks apart if they are ever exchanged.
    Bytes(w.m_dataDown, 3, 1);
    Bytes(w.m_dataPulse, 5, 2);
    // This has to lie within 50 to 5000. The reader corrects values outside that range, which
    // would break the byte comparison.
    w.m_nInterval = 120;
    Look(w, 16);
  });
  Add<CDrawBitButtonPersist>(page, "BitButton", 17, [](auto& w) {
    w.m_nType = 3;
    w.m_nReg = 18;
    w.m_nMask = 0xF0;
    Look(w, 17);
  });
  Add<CDrawMenuButtonPersist>(page, "MenuBtn", 18, [](auto& w) { w.m_nMenu = 5120, Look(w, 18); });
  Add<CDrawPointerPersist>(page, "Pointer", 19, [](auto& w) {
    w.m_nReg = 19;
    w.m_pointerImage = NewImage(8302, "NEEDLE.PNG");
    w.m_nPointerWidth = 10;
    w.m_nPointerHeight = 80;
    w.m_nPointerLocationX = 5;
    w.m_nPointerLocationY = 6;
    w.m_nPointerRotationX = 5;
    w.m_nPointerRotationY = 70;
    // 0.1 has no exact binary form, so this tests that the written text reads back to a float that
    // is written the same way again.
    w.m_fStep = 0.1f;
    w.m_fMinAngle = -30.5f;
    w.m_fMaxAngle = 210.0f;
  });
  Add<CDrawProgressPersist>(page, "Progress", 20, [](auto& w) {
    w.m_nReg = 20;
    w.m_nDirection = 3;
    w.m_crFg = 0xFF00AA00;
    w.m_nBkMode = 0;
    w.m_bShowText = TRUE;
    w.m_bTextPercentMode = TRUE;
    w.m_nTextFont = 1;
    w.m_crText = 0xFF123456;
    w.m_nTextPos = 1;
  });
  Add<CDrawBarPersist>(page, "Bar", 21, [](auto& w) {
    w.m_bHorz = FALSE;
    w.m_crBk = 0xFF999999;
    w.m_nRegFillPos1 = 21;
    w.m_nRegFillPos2 = 22;
    w.m_nRegFillColor = 23;
  });
  Add<CDrawSliderPersist>(page, "Slider", 22, [](auto& w) {
    w.m_nRegPos = 24;
    w.m_nSteps = 100;
    w.m_nBkMode = 2;
    w.m_bkImage = NewImage(8303, "TRACK.PNG");
    w.m_nTickType = 2;
    w.m_nTickDistance = 10;
    w.m_crTick = 0xFF555555;
    w.m_thumbImage = NewImage(8304, "THUMB.PNG");
    w.m_nThumbX = 1;
    w.m_nThumbY = 2;
  });
  Add<CDrawBitLampPersist>(page, "BitLamp", 23, [](auto& w) {
    w.m_nReg = 25;
    w.m_imageOn = NewImage(8305, "ON.PNG");
    w.m_imageOff = NewImage(8306, "OFF.PNG");
    w.m_nBitMask = 0x4;
  });
  Add<CDrawTrendChartPersist>(page, "TrendChart", 24, [](auto& w) {
    w.m_nDirection = 1;
    w.m_nSampleDepth = 16;
    w.m_nSampleCount = 100;
    w.m_nRegChannelSel = 26;
    w.m_nChannelCount = 8;
    // Eight channels is the most that the reader keeps. Even ones have the color 0 and odd ones a
    // color of their own, such as 0xFF000003 for channel 3, so both cases are stored.
    for (int i = 0; i < 8; ++i) {
      w.m_channels[i].m_nID = i;
      w.m_channels[i].m_color = i % 2 ? 0xFF000000u + static_cast<DWORD>(i) : 0u;
      w.m_channels[i].m_nRegOffsetY = 30 + i;
    }
  });
  Add<CDrawTimer1Persist>(page, "Timer1", 25, [](auto& w) {
    w.m_nReg = 27;
    w.m_nInterval = 1000;
    w.m_nLoop = 3;
    w.m_strValue = "-1";
  });
  Add<CDrawCanvasPersist>(page, "Canvas", 26, [](auto& w) { w.m_nAddr = 0x1000; });
  Add<CDrawQRCodePersist>(page, "QRCode", 27, [](auto& w) {
    w.m_nReg = 28;
    w.m_nScaleFactor = 2;
    w.m_nVersion = 5;
    w.m_nErrCorrectLevel = 2;
    w.m_color = 0xFF000000;
  });
}

// Builds the project with one page in each of its three lists. Widget ids start again at 1 on the
// keyboard and menu pages.
void FillModel(CProjFileModel& m) {
  m.project.m_strTarget = "VK070";
  m.project.m_strName = "Every kind";
  CPageModel page;
  FillPage(page);
  m.Pages().pages.push_back(std::move(page));

  CPageModel keyboard;
  // The Input widget's m_nKeyboard and the AssignBtn's m_nSrcInput hold this same number, so the
  // two have to be changed together.
  keyboard.prop.m_nID = 4096;
  Add<CDrawKeyboardInputPersist>(keyboard, "KbInput", 1, [](auto& w) { w.m_strText = "0"; });
  Add<CDrawKeyboardLimitsPersist>(keyboard, "KbLimits", 2, [](auto& w) { w.m_strText = "0..100"; });
  Add<CDrawKeyButtonPersist>(keyboard, "KeyBtn", 3, [](auto& w) { w.m_nCode = 0x0D, Look(w, 3); });
  m.Keyboards().pages.push_back(std::move(keyboard));

  CPageModel menu;
  // The same number as m_nMenu of the MenuBtn on the first page.
  menu.prop.m_nID = 5120;
  Add<CDrawMenuItemPersist>(menu, "MenuItem", 1, [](auto& w) {
    w.m_nReg = 29;
    w.m_nSrcType = 0;
    w.m_strSrcStatic = "42";
    Look(w, 1);
  });
  m.Menus().pages.push_back(std::move(menu));
}

// A file that cannot be opened gives an empty array, which then fails the caller's comparison with
// the saved bytes.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the exit code of the tool, or -1 if it did not start or crashed; in that case err is
// left as it was. The wait has no time limit, so a tool that hangs also hangs the test.
int RunTool(const QString& tool, const QStringList& args, QString* err) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) return -1;
  *err = QString::fromUtf8(p.readAllStandardError());
  return p.exitCode();
}

// Lends the widgets a text effect library for the length of one test. CPersistBase is given a
// plain pointer to a member of the fixture, so TearDown has to clear it before that member is
// destroyed.
class WidgetFile : public ::testing::Test {
 protected:
  CImageLibScope m_images;
  look_test::CLookEffectLib m_effects;
  void SetUp() override { CPersistBase::SetTextEffectLib(&m_effects); }
  void TearDown() override { CPersistBase::SetTextEffectLib(nullptr); }
};

TEST_F(WidgetFile, EveryKindSurvivesSaveLoadSave) {
  QByteArray first;
  {
    // The inner block destroys this model before loading starts, so the loaded one has only the
    // saved bytes to draw on.
    CProjFileModel m;
    FillModel(m);
    first = SaveModel(m);
  }
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString(first), S_OK);
  CProjFileModel back;
  QString error;
  ASSERT_TRUE(back.Load(doc, error)) << error.toStdString();
  // Load can succeed and still collect warnings; a file written by the program itself must cause
  // none.
  EXPECT_TRUE(back.warnings.isEmpty()) << back.warnings.join("\n").toStdString();

  QSet<QString> types;
  // Looking at the first page of each list is enough, because FillModel makes just one in each.
  // The tag is read from a fresh save of the loaded widget, so it is the one its class writes.
  for (CPageModel* page : {&back.Pages().pages[0], &back.Keyboards().pages[0], &back.Menus().pages[0]})
    for (const auto& w : page->items) types.insert(Saved(*w).Attribute("Type"));
  QSet<QString> all;
  for (const char* t : kAllTypes) all.insert(t);
  // The set drops duplicates, so a count of 31 also shows that no tag is listed twice.
  EXPECT_EQ(all.size(), 31);
  EXPECT_EQ(types, all);

  // A value that is saved but lost or altered in loading makes the second text differ from the
  // first.
  EXPECT_EQ(SaveModel(back), first);

  QTemporaryDir dir;
  const QString path = dir.filePath("allkinds.vrkprj");
  {
    // The file is closed at the end of this block, which flushes it before the other programs read
    // it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(first), first.size());
  }
  QProcess lint;
  lint.start("xmllint", {"--noout", path});
  // This also fails when xmllint cannot be started, so the program has to be installed where the
  // test runs.
  ASSERT_TRUE(lint.waitForFinished(-1));
  EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

  // The re-save helper keeps every kind, looks included, as written.
  const QString tool = QDir(PROJ_BIN_DIR "/../tools").absoluteFilePath("resaveproj");
  ASSERT_TRUE(QFile::exists(tool)) << "build the tools: " << tool.toStdString();
  const QString again = dir.filePath("again.vrkprj");
  QString err;
  // The helper is a process of its own and shares no libraries or objects with this test, so what
  // it writes can come only from the file.
  ASSERT_EQ(RunTool(tool, {path, again}, &err), 0) << err.toStdString();
  // Messages are checked apart from the exit code, since a tool can return 0 and still complain.
  EXPECT_TRUE(err.isEmpty()) << err.toStdString();
  EXPECT_EQ(ReadFile(again), first);
}

// Loads small hand-written bodies and checks the value that each reader settles on. Numbers with a
// range move to its nearest end, as an interval of 10 becomes 50 and 9000 becomes 5000, while
// unknown modes fall back to 0.
TEST_F(WidgetFile, ReadersCorrectOutOfRangeValues) {
  // Twenty hexadecimal digits are 10 bytes, so four repeats make 40, which is 8 more than the
  // readers keep.
  const QString bytes40 = QString("00112233445566778899").repeated(4);
  QString channels10;
  for (int i = 0; i < 10; ++i) channels10 += QString("<Channel><id>%1</id></Channel>").arg(i);
  using Check = std::function<void(CDrawObjPersist&)>;
  const auto inching = [](LONG expect) -> Check {
    // The expected value is captured by copy because the returned function outlives this call. A
    // cast to the wrong kind throws, which fails the test.
    return [expect](CDrawObjPersist& w) { EXPECT_EQ(dynamic_cast<CDrawInchingButtonPersist&>(w).m_nInterval, expect); };
  };
  const auto tickDistance = [](LONG expect) -> Check {
    return [expect](CDrawObjPersist& w) { EXPECT_EQ(dynamic_cast<CDrawSliderPersist&>(w).m_nTickDistance, expect); };
  };
  struct Case {
    const char* type;
    QString body;
    Check check;
  } cases[] = {
      {"InchingBtn", "<Interval>10</Interval>", inching(50)},
      {"InchingBtn", "<Interval>20</Interval>", inching(50)},
      {"InchingBtn", "<Interval>-7</Interval>", inching(50)},
      {"InchingBtn", "<Interval>50</Interval>", inching(50)},
      {"InchingBtn", "<Interval>5000</Interval>", inching(5000)},
      {"InchingBtn", "<Interval>6000</Interval>", inching(5000)},
      {"InchingBtn", "<Interval>9000</Interval>", inching(5000)},
      {"InchingBtn", "", inching(50)},
      {"InchingBtn", "<Down>" + bytes40 + "</Down>",
       [](CDrawObjPersist& w) {
         const CBinData& d = dynamic_cast<CDrawInchingButtonPersist&>(w).m_dataDown;
         // ASSERT and not EXPECT: with a shorter block the next line would read past its end.
         ASSERT_EQ(d.GetLength(), 32u);
         // The bytes repeat every 10, so index 31 holds the same byte as index 1, which is 0x11.
         EXPECT_EQ(d.GetData()[31], 0x11);
       }},
      {"LinkBtn", "<Link><Data>" + bytes40 + "</Data></Link>",
       [](CDrawObjPersist& w) {
         const CBinData& d = dynamic_cast<CDrawLinkButtonPersist&>(w).m_data;
         ASSERT_EQ(d.GetLength(), 32u);
         EXPECT_EQ(d.GetData()[0], 0x00);
         EXPECT_EQ(d.GetData()[31], 0x11);
       }},
      {"TrendChart", "<Channels>" + channels10 + "</Channels>",
       [](CDrawObjPersist& w) {
         auto& chart = dynamic_cast<CDrawTrendChartPersist&>(w);
         // Ten channels with the ids 0 to 9 are offered and the first eight are kept, so the last
         // slot holds id 7.
         EXPECT_EQ(chart.m_nChannelCount, 8);
         EXPECT_EQ(chart.m_channels[7].m_nID, 7);
       }},
      {"Slider", "<Ticks><Distance>0</Distance></Ticks>", tickDistance(1)},
      {"Slider", "<Ticks><Distance>-3</Distance></Ticks>", tickDistance(1)},
      {"Slider", "<Ticks><Distance>2</Distance></Ticks>", tickDistance(2)},
      {"Slider", "<Bk><Mode>7</Mode><Color>FF000001</Color></Bk>",
       [](CDrawObjPersist& w) {
         auto& slider = dynamic_cast<CDrawSliderPersist&>(w);
         EXPECT_EQ(slider.m_nBkMode, 0);
         // The color in the body is not taken over along with the bad mode: the result is
         // 0xFF0000FF and not 0xFF000001.
         EXPECT_EQ(slider.m_crBk, 0xFF0000FFu);
       }},
      {"Progress", "<FgMode>2</FgMode><BkMode>-1</BkMode>",
       [](CDrawObjPersist& w) {
         auto& progress = dynamic_cast<CDrawProgressPersist&>(w);
         // Mode 2 becomes 0 just as -1 does, so a bad mode is replaced and not moved to the
         // nearest valid one.
         EXPECT_EQ(progress.m_nFgMode, 0);
         EXPECT_EQ(progress.m_nBkMode, 0);
       }},
      {"Bar", "<BkMode>9</BkMode>",
       [](CDrawObjPersist& w) { EXPECT_EQ(dynamic_cast<CDrawBarPersist&>(w).m_nBkMode, 0); }},
      {"TrendChart", "<Direction>l2r</Direction>",
       [](CDrawObjPersist& w) { EXPECT_EQ(dynamic_cast<CDrawTrendChartPersist&>(w).m_nDirection, 1); }},
      {"Text", "<Align>topleft</Align><BkMode>Picture</BkMode>",
       [](CDrawObjPersist& w) {
         auto& text = dynamic_cast<CDrawTextStcPersist&>(w);
         EXPECT_EQ(text.m_nAlign, 9);
         EXPECT_EQ(text.m_nBkMode, 0);
       }},
      {"AssignBtn", "<SrcType>Register</SrcType><SrcReg>4</SrcReg>",
       [](CDrawObjPersist& w) {
         auto& assign = dynamic_cast<CDrawAssignButtonPersist&>(w);
         EXPECT_EQ(assign.m_nSrcType, 0);
         // With the source type at 0, the register 4 given in the body is not taken and the field
         // stays at -1.
         EXPECT_EQ(assign.m_nSrcReg, -1);
       }},
      {"ImageSwipe", "<SwipeMode>horz</SwipeMode>",
       [](CDrawObjPersist& w) { EXPECT_EQ(dynamic_cast<CDrawImageSwipePersist&>(w).m_nSwipeMode, 0); }},
  };
  for (const Case& c : cases) {
    // Adds the type and body to failure messages from this pass of the loop, since the checks
    // themselves do not name the case.
    SCOPED_TRACE(std::string(c.type) + ": " + c.body.toStdString());
    // A new object for each case keeps values of an earlier body from showing through where the
    // next one leaves a field out.
    std::unique_ptr<CDrawObjPersist> w = CDrawObjPersist::CreateByTag(c.type);
    ASSERT_TRUE(w);
    LoadFrom(*w, c.body);
    c.check(*w);
  }
}

}  // namespace
