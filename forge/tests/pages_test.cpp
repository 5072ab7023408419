/*
 * Compiles small projects built in memory and checks both the reported messages and the packed
 * page data. A test adds page and widget nodes, then loads and checks them; those that inspect
 * records go on to emit, merge and link before reading the main data. Loading fixes the page order
 * and refuses unusable kinds, and checking drops faulty widgets. Where send bytes are needed, load
 * and check are called separately so that the bytes can be filled in between.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "modelcore/core/projexception.h"
#include "modelcore/project/persistbase.h"
#include "pages/ctrlidtable.h"
#include "pages/drawpagebk.h"
#include "pagetest_util.h"

namespace {

using ProjBuild::CPageMgr;
using ProjBuild::CPageObj;

TEST_F(PageBuild, APageWithoutWidgetsHasNoControls) {
  AddPage(0, 3);
  LoadAndCheck();
  EmitMergeLink();
  EXPECT_TRUE(Errors().isEmpty());
  ASSERT_EQ(Header().pageCount, 1u);
  const PRJ_PAGE p = PageAt(0);
  EXPECT_EQ(p.kind, 0);
  EXPECT_EQ(p.id, 3);
  EXPECT_EQ(p.defaultCtrl, 0xFFFF);
  EXPECT_EQ(p.ctrlCount, 0);
  EXPECT_EQ(p.firstCtrl, 0xFFFFFFFFu);
  EXPECT_EQ(p.showData, 0xFFFFFFFFu);
  EXPECT_EQ(p.hideData, 0xFFFFFFFFu);
  EXPECT_EQ(p.reserved, 0u);
  EXPECT_EQ(Header().ctrlIndexCount, 0u);
  EXPECT_EQ(Header().ctrlIndexTable, 0u);
}

TEST_F(PageBuild, PagesLoadByKindAndTheTableIsSortedById) {
  // Menus first in the file: pages still load first, then keyboards, then menus.
  CVelXmlNode menu = AddPage(2, 5120);
  CVelXmlNode p7 = AddPage(0, 7);
  CVelXmlNode p2 = AddPage(0, 2);
  CVelXmlNode p5 = AddPage(0, 5);
  // Each page gets one widget with an id of its own, so that a control or an index row can be
  // traced back to its page.
  for (auto [page, id] : {std::pair{menu, 51}, {p7, 70}, {p2, 20}, {p5, 50}}) {
    CDrawRectPersist r = Rect(id, RECT{10, 10, 20, 20});
    AddItem(page, r);
  }
  LoadAndCheck();
  ASSERT_EQ(pages.GetCount(), 4);
  // Load order groups by page kind and keeps file order inside a group, giving 7, 2, 5 and then
  // the menu. The ids are sorted only in the packed table.
  const int order[] = {7, 2, 5, 5120};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(pages.GetAt(i).GetPageId(), order[i]);
  EmitMergeLink();
  EXPECT_TRUE(Errors().isEmpty());

  ASSERT_EQ(Header().pageCount, 4u);
  const uint16_t sorted[] = {2, 5, 7, 5120};
  for (UINT i = 0; i < 4; ++i) EXPECT_EQ(PageAt(i).id, sorted[i]);
  EXPECT_EQ(PageAt(3).kind, 2);
  // Controls lie in emission (file) order: page 7's before page 2's.
  EXPECT_LT(PageAt(2).firstCtrl, PageAt(0).firstCtrl);
  EXPECT_EQ(CtrlAt(PageAt(2), 0).id, 70);

  // One row per control, by control id, pointing at the sorted page index.
  ASSERT_EQ(Header().ctrlIndexCount, 4u);
  // A row holds control id, page index and position in the page. Control 70 is on page 7, which
  // sorts third, so its page index is 2 although that page was loaded first.
  const PRJ_CTRL_INDEX rows[] = {{20, 0, 0}, {50, 1, 0}, {51, 3, 0}, {70, 2, 0}};
  for (UINT i = 0; i < 4; ++i) {
    PRJ_CTRL_INDEX row{};
    ASSERT_TRUE(Main().ReadAt(Header().ctrlIndexTable, Header().ctrlIndexCount, i, row));
    EXPECT_EQ(row.id, rows[i].id);
    EXPECT_EQ(row.page, rows[i].page) << row.id;
    EXPECT_EQ(row.ctrl, rows[i].ctrl);
  }
  EXPECT_EQ(PrjFindCtrlRow(Main(), Header(), 70), 3);
}

// The background becomes a filled rectangle over the whole 800 by 480 page, placed after the
// widgets. Colours shrink to 16 bits with 5, 6 and 5 bits: 0xFFFF0000 becomes 0xF800. The
// half-transparent blue 0x800000FF still gives full 0x001F, so alpha is not blended in.
TEST_F(PageBuild, ABackgroundColourIsThePagesLastControl) {
  CVelXmlNode first = AddPage(0, 0, 0xFFFF0000);
  CDrawRectPersist r = Rect(1, RECT{10, 20, 30, 40});
  AddItem(first, r);
  AddPage(0, 1, 0x800000FF);
  LoadAndCheck();
  EmitMergeLink();
  EXPECT_TRUE(Errors().isEmpty());

  const PRJ_PAGE p0 = PageAt(0);
  ASSERT_EQ(p0.ctrlCount, 2);
  const PRJ_CTRL bk = CtrlAt(p0, 1);
  EXPECT_EQ(bk.type, PRJ_CTRL_RECT);
  EXPECT_EQ(bk.flags, 1);
  EXPECT_EQ(bk.id, 0xFFFE);
  EXPECT_EQ(bk.rect, (VRK_RECT{0, 0, 800, 480}));
  const PRJ_RECT detail = Detail<PRJ_RECT>(bk);
  EXPECT_EQ(detail.color, 0xF800);
  EXPECT_EQ(detail.filled, 1);
  EXPECT_EQ(detail.reserved, 0);

  // The next background takes the next free id from the top.
  const PRJ_PAGE p1 = PageAt(1);
  ASSERT_EQ(p1.ctrlCount, 1);
  EXPECT_EQ(CtrlAt(p1, 0).id, 0xFFFD);
  EXPECT_EQ(Detail<PRJ_RECT>(CtrlAt(p1, 0)).color, 0x001F);

  const int64_t row = PrjFindCtrlRow(Main(), Header(), 0xFFFE);
  PRJ_CTRL_INDEX index{};
  ASSERT_TRUE(Main().ReadAt(Header().ctrlIndexTable, Header().ctrlIndexCount, static_cast<uint64_t>(row), index));
  EXPECT_EQ(index.page, 0);
  EXPECT_EQ(index.ctrl, 1);
}

TEST_F(PageBuild, DuplicateAndOutOfRangeIdsAreRefused) {
  CVelXmlNode page = AddPage(0, 0);
  CDrawRectPersist first = Rect(7, RECT{0, 0, 10, 10});
  CDrawRectPersist second = Rect(7, RECT{20, 0, 30, 10});
  CDrawRectPersist bad = Rect(65535, RECT{40, 0, 50, 10});
  AddItem(page, first);
  AddItem(page, second);
  AddItem(page, bad);
  LoadAndCheck();
  // Checked from the bottom-most object up.
  EXPECT_EQ(Errors(),
            (QStringList{QStringLiteral("(IID=65535)控件ID数值错误。"), QStringLiteral("(IID=7)控件ID被重复使用。")}));
  // The second widget is checked before the first, yet the first in file order keeps id 7. The
  // refused ones leave the page, and the table still points to the survivor.
  const auto& kept = pages.GetAt(0).GetObjects();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]->GetRect(), (RECT{0, 0, 10, 10}));
  EXPECT_EQ(pages.GetIdTable().Get(7), kept[0].get());
}

TEST_F(PageBuild, CommonChecksOfTheRectangle) {
  // The page is 800 by 480. A left edge of 800 is already outside; -1 to 800 is 801 wide and -10
  // to 471 is 481 high, both one too many. Zero width brings an error as well as a warning.
  const struct {
    RECT rect;
    QStringList errors, warnings;
  } cases[] = {
      {{10, 10, 10, 50},
       {QStringLiteral("(IID=1)对象位于页面之外，不可见。")},
       {QStringLiteral("(IID=1)该对象面积为零，可能导致不可见。")}},
      {{800, 0, 900, 50}, {QStringLiteral("(IID=1)对象位于页面之外，不可见。")}, {}},
      {{-1, 0, 800, 50}, {QStringLiteral("(IID=1)对象的尺寸超出限制。")}, {}},
      {{0, -10, 50, 471}, {QStringLiteral("(IID=1)对象的尺寸超出限制。")}, {}},
      {{0, 0, 800, 480}, {}, {}},
      {{30, 20, 10, 5}, {}, {}},  // drawn backwards: normalised, accepted
  };
  for (const auto& c : cases) {
    SetUp();
    project = CVelXmlNode::NewElement(CProjPersist::TagProject());
    // A shell per case starts with empty message lists, so that one case's errors are not counted
    // in the next.
    CPageTestShell local;
    ProjBuild::g_build.shell = &local;
    ProjBuild::g_build.reporter = &local.reporter;
    CVelXmlNode page = AddPage(0, 0);
    CDrawRectPersist r = Rect(1, c.rect);
    AddItem(page, r);
    CPageMgr mgr;
    mgr.Load(project, kWidth, kHeight);
    mgr.Check();
    EXPECT_EQ(local.reporter.errors, c.errors) << c.rect.left << "," << c.rect.top;
    EXPECT_EQ(local.reporter.warnings, c.warnings) << c.rect.left << "," << c.rect.top;
    EXPECT_EQ(mgr.GetAt(0).GetObjects().size(), c.errors.isEmpty() && c.warnings.isEmpty() ? 1u : 0u);
  }
}

TEST_F(PageBuild, KindsThePageKindMayNotHoldOrThatHaveNoCompilerFail) {
  CVelXmlNode keyboard = AddPage(1, 4096);
  // Slider, MenuItem and KeyBtn are known kinds, refused here because of the page that holds them.
  // Touch has no compiler on any page.
  AddRawItem(keyboard, QStringLiteral("Slider"), 9);
  AddRawItem(keyboard, QStringLiteral("MenuItem"), 10);
  CDrawRectPersist r = Rect(11, RECT{0, 0, 10, 10});
  AddItem(keyboard, r);
  CVelXmlNode menu = AddPage(2, 5120);
  AddRawItem(menu, QStringLiteral("KeyBtn"), 12);
  AddRawItem(menu, QStringLiteral("line"), 13);  // tags are case-sensitive
  CVelXmlNode page = AddPage(0, 0);
  AddRawItem(page, QStringLiteral("Touch"), 14);
  AddRawItem(page, QString(), 15);
  LoadAndCheck();
  // Messages follow load order, not file order: the plain page, added last, comes first. Within a
  // page they follow the file, and the keyboard's missing input is reported after the refusals.
  const QStringList unknown = {
      QStringLiteral("(IID=14)不可识别或不能接受的控件类型：“Touch”。"),
      QStringLiteral("(IID=15)不可识别或不能接受的控件类型：“”。"),
      QStringLiteral("(IID=9)不可识别或不能接受的控件类型：“Slider”。"),
      QStringLiteral("(IID=10)不可识别或不能接受的控件类型：“MenuItem”。"),
      QStringLiteral("(IID=12)不可识别或不能接受的控件类型：“KeyBtn”。"),
      QStringLiteral("(IID=13)不可识别或不能接受的控件类型：“line”。"),
  };
  EXPECT_EQ(Errors(), unknown + QStringList{QStringLiteral("(PID=4096)这个键盘没有输入控件，无法输入。")});
  EXPECT_EQ(pages.GetAt(1).GetObjects().size(), 1u);  // the rectangle
}

TEST(CompileKinds, EveryPersistedKindHasACompiler) {
  // A kind needs two registrations, one that reads it from the project and one that compiles it. A
  // new kind belongs in this list so that a missing half is noticed.
  const QString kinds[] = {
      "KbInput",    "KbLimits", "Line",     "Rect",          "RoundRect", "Ellipse", "Image",     "ImageDyn",
      "Text",       "Input",    "KeyBtn",   "LinkBtn",       "CheckBtn",  "SpinBtn", "AssignBtn", "InchingBtn",
      "Clock",      "Pointer",  "Progress", "TrendChart",    "BitLamp",   "MenuBtn", "MenuItem",  "Bar",
      "ImageSwipe", "Canvas",   "Timer1",   "TextScrolling", "Slider",    "QRCode",  "BitButton"};
  for (const QString& k : kinds) {
    EXPECT_NE(CDrawObjPersist::CreateByTag(k), nullptr) << k.toStdString();
    EXPECT_NE(ProjBuild::CDrawObj::CreateKind(k), nullptr) << k.toStdString();
  }
  for (const QString& k : {QStringLiteral("Touch"), QStringLiteral("Animation")}) {
    EXPECT_EQ(CDrawObjPersist::CreateByTag(k), nullptr) << k.toStdString();
    EXPECT_EQ(ProjBuild::CDrawObj::CreateKind(k), nullptr) << k.toStdString();
  }
}

TEST_F(PageBuild, PageChecks) {
  // 254 widgets and a background fit; one more widget does not.
  CVelXmlNode full = AddPage(0, 0, 0xFF000000);
  CVelXmlNode over = AddPage(0, 1, 0xFF000000);
  // The loop gives the first page 254 widgets and the second 255. With the background that makes
  // 255 and 256 controls, so only the second exceeds the limit of 255.
  for (int i = 0; i < 255; ++i) {
    CDrawRectPersist r = Rect(i + 1, RECT{i, 0, i + 1, 1});
    if (i < 254) AddItem(full, r);
    CDrawRectPersist r2 = Rect(i + 1000, RECT{i, 0, i + 1, 1});
    AddItem(over, r2);
  }
  AddPage(0, 2, 0, 99);                          // default widget missing
  // Widget 5000 exists in the file but lies outside the page. The default is looked up after the
  // widgets are checked, so it counts as missing.
  CVelXmlNode removed = AddPage(0, 3, 0, 5000);  // default widget dropped by its own check
  CDrawRectPersist outside = Rect(5000, RECT{900, 0, 910, 10});
  AddItem(removed, outside);
  AddPage(0, 4, 0, -1, 0x1234);  // unknown locale
  AddPage(0, 5);
  AddPage(0, 6);
  AddPage(1, 4096);  // a keyboard needs a keyboard input
  pages.Load(project, kWidth, kHeight);
  // Here the index equals the page id, as the plain pages were added in id order. 32 bytes is the
  // largest amount accepted: page 5 stays silent, while page 6 fails for both its show and its
  // hide data.
  pages.GetAt(5).ShowBytes().Alloc(32);
  pages.GetAt(6).ShowBytes().Alloc(33);
  pages.GetAt(6).HideBytes().Alloc(33);
  pages.Check();
  EXPECT_EQ(Errors(), (QStringList{
                          QStringLiteral("(PID=1)页面内的对象数量已经超过了255的限制。"),
                          QStringLiteral("(PID=2)未能找到默认控件(ID=99)。"),
                          QStringLiteral("(IID=5000)对象位于页面之外，不可见。"),
                          QStringLiteral("(PID=3)未能找到默认控件(ID=5000)。"),
                          QStringLiteral("(PID=4)错误的默认语言或系统不支持这种语言。"),
                          QStringLiteral("(PID=6)“显示发送”数据太多。"),
                          QStringLiteral("(PID=6)“隐藏发送”数据太多。"),
                          QStringLiteral("(PID=4096)这个键盘没有输入控件，无法输入。"),
                      }));
  EXPECT_EQ(pages.GetAt(0).GetObjects().size(), 255u);
}

TEST_F(PageBuild, TooManyPages) {
  for (int i = 0; i < 6145; ++i) AddPage(0, i);
  LoadAndCheck();
  EXPECT_EQ(Errors(), QStringList{QStringLiteral("页面数量已经超过了6144的限制。")});
}

// Two pages under one id would link one record twice: the check refuses the second.
TEST_F(PageBuild, DuplicatePageIdsAreRefused) {
  AddPage(0, 3);
  AddPage(0, 4);
  AddPage(0, 3);
  LoadAndCheck();
  EXPECT_EQ(Errors(), QStringList{QStringLiteral("(PID=3)页面的ID与前面的页面重复。")});
}

// The page record keeps the id in 16 bits, 0xFFFF meaning none: the largest
// id is compiled, one past it (or any outside 0..0xFFFE) is no project's page.
TEST_F(PageBuild, PageIdsTheRecordCannotHoldAreNoProjectsPages) {
  AddPage(0, 0xFFFE);
  LoadAndCheck();
  EmitMergeLink();
  EXPECT_TRUE(Errors().isEmpty());
  EXPECT_EQ(PageAt(0).id, 0xFFFE);
  // The value 0x10000 + 5 would become the valid id 5 if cut to 16 bits, so the range has to be
  // checked on the full number before it is narrowed.
  for (const int id : {0xFFFF, -1, 0x10000 + 5}) {
    pages.Clear();
    project = CVelXmlNode::NewElement(CProjPersist::TagProject());
    shell.reporter.errors.clear();
    AddPage(0, id);
    EXPECT_THROW(pages.Load(project, kWidth, kHeight), CUserException) << id;
    EXPECT_EQ(Errors(), QStringList{QStringLiteral("加载工程失败：不是合法的工程文件。")}) << id;
  }
}

TEST_F(PageBuild, SendDataAndTheDefaultControl) {
  // The page names its default by control id 8, but the record stores a position. That widget is
  // added second, so the result is 1.
  CVelXmlNode a = AddPage(0, 1, 0, 8);
  CDrawRectPersist top = Rect(9, RECT{0, 0, 10, 10});
  CDrawRectPersist focus = Rect(8, RECT{0, 0, 10, 10});
  AddItem(a, top);
  AddItem(a, focus);
  AddPage(0, 2);
  pages.Load(project, kWidth, kHeight);
  const BYTE bytes[] = {0xA5, 0x5A, 0x01};
  for (int i = 0; i < 2; ++i) std::memcpy(pages.GetAt(i).ShowBytes().Alloc(3), bytes, 3);
  pages.Check();
  EmitMergeLink();
  EXPECT_TRUE(Errors().isEmpty());

  const PRJ_PAGE p1 = PageAt(0), p2 = PageAt(1);
  EXPECT_EQ(p1.defaultCtrl, 1);
  EXPECT_EQ(p2.defaultCtrl, 0xFFFF);
  EXPECT_EQ(p1.showData, p2.showData);  // one block for identical bytes
  EXPECT_EQ(p1.hideData, 0xFFFFFFFFu);
  std::span<const uint8_t> sent;
  ASSERT_TRUE(PrjReadSendData(Main(), p1.showData, sent));
  EXPECT_EQ(std::vector<uint8_t>(sent.begin(), sent.end()), std::vector<uint8_t>(bytes, bytes + 3));
  uint8_t kind = 0xFF;
  // The two bytes before this one belong to the block's prefix, so a non-zero start value makes
  // sure that the 0 was really read.
  ASSERT_TRUE(Main().ReadU8(p1.showData + 2, kind));
  EXPECT_EQ(kind, 0);
}

// Backgrounds take the highest free id, also one that a widget removed by its
// check gave back above those taken before.
TEST(CtrlIdTable, TheHighestFreeIdIsTaken) {
  ProjBuild::CCtrlIdTable ids;
  int objects[5];  // stand-ins: the table only stores and compares the pointers
  auto obj = [&objects](int i) { return reinterpret_cast<ProjBuild::CDrawObj*>(&objects[i]); };
  // A counter that only moves down would fail here. After 0xFFFE, 0xFFFD and 0xFFFC are in use,
  // giving back 0xFFFD makes it the highest free id again; the next request then skips to 0xFFFB.
  EXPECT_EQ(ids.TakeHighestFree(obj(0)), 0xFFFE);
  ids.Enter(obj(1), 0xFFFD);
  EXPECT_EQ(ids.TakeHighestFree(obj(2)), 0xFFFC);
  ids.Remove(obj(0), 0xFFFD);  // not the holder: nothing changes
  EXPECT_EQ(ids.Get(0xFFFD), obj(1));
  ids.Remove(obj(1), 0xFFFD);
  EXPECT_EQ(ids.TakeHighestFree(obj(3)), 0xFFFD);
  EXPECT_EQ(ids.TakeHighestFree(obj(4)), 0xFFFB);
  EXPECT_EQ(ids.Get(0xFFFE), obj(0));

  ProjBuild::CCtrlIdTable full;
  // The range includes both 0 and kMaxId, so nothing is free and the result is -1. Giving back 7
  // shows that the search reaches low ids too.
  for (int id = 0; id <= ProjBuild::CCtrlIdTable::kMaxId; ++id) full.Enter(obj(0), id);
  EXPECT_EQ(full.TakeHighestFree(obj(1)), -1);
  full.Remove(obj(0), 7);
  EXPECT_EQ(full.TakeHighestFree(obj(1)), 7);
}

}  // namespace
