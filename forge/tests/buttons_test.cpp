// The button kinds: the looks rendered for the released and pressed state and
// PRJ_BTN_HEAD, and each kind's checks and record.
#include <cmath>

#include "modelcore/project/buttonpersist.h"
#include "modelcore/project/textpersist.h"
#include "widgets/buttons.h"
#include "widgettest_util.h"

namespace {

using ProjBuild::CDrawButtonBase;

// The reference for a state without a picture, with 0xFFFF where the image ID otherwise stands.
constexpr PRJ_IMAGE_REF kNone{1, 0, 0, 0xFFFF};

// Compares the raw bytes, so a difference in any field counts.
bool Same(const PRJ_IMAGE_REF& a, const PRJ_IMAGE_REF& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Each test writes persisted widgets into XML pages, loads and checks them, emits the pack and
// reads the records back. A widget that fails its check gets no record, so the index given to
// DetailOf counts only those that passed, in the order they were added.
class Buttons : public WidgetBuild {
 protected:
  // The persistence class P of a kind on a look of its own, with id and rectangle.
  template <class P>
  struct Widget {
    // Must stay ahead of p: members are built in the order of declaration, and p keeps working on
    // this look, so pictures set on it later are still stored with the widget.
    CProjButton look;
    P p{look};
    Widget(int id, RECT rect) {
      p.m_nID = id;
      p.m_rect = rect;
    }
  };
  template <class P>
  void Add(const CVelXmlNode& page, Widget<P>& w) {
    AddItem(page, w.p);
  }
  // Compiles one widget on a page of its own and gives back its detail record.
  template <class P, class T>
  T CompileOne(int pageKind, int pageId, uint8_t type, void (*setup)(P&), LCID lcid = kProjDefaultLcid) {
    // The widget lives only in the inner scope and is gone before loading starts, so the compile
    // works from the XML alone.
    CVelXmlNode page = AddPage(pageKind, pageId, 0, -1, lcid);
    {
      Widget<P> w(1, RECT{0, 0, 40, 20});
      setup(w.p);
      Add(page, w);
    }
    LoadAndCheckAll();
    EmitAll();
    return DetailOf<T>(pageId, 0, type);
  }
  CDrawButtonBase& Object(int page, UINT index) {
    // The cast is unchecked; the index must belong to a button.
    return static_cast<CDrawButtonBase&>(*Pages().GetAt(page).GetObjects()[index]);
  }
};

TEST_F(Buttons, LooksWithoutPicturesAndWithoutAPressedPicture) {
  CVelXmlNode page = AddPage(0, 0, 0xFF00FF00);
  {
    // A look of text only: a label, no picture.
    Widget<CDrawCheckButtonPersist> plain(1, {0, 0, 8, 8});
    // The label is the same in both states and needs no picture, so both references stay empty.
    plain.p.m_nReg = kU8;
    plain.look.GetNormal().SetText(QStringLiteral("OK"));
    plain.look.GetPressed().SetText(QStringLiteral("OK"));
    Add(page, plain);
    Widget<CDrawCheckButtonPersist> released(2, {20, 0, 28, 8});
    released.p.m_nReg = kU8;
    // Only the released state gets a picture. The pressed one falls back to the same reference,
    // which is why the pack ends up with a single image.
    released.look.GetNormal().SetBkImage(Image(8192, QStringLiteral("BLUE.BMP")).get());
    Add(page, released);
  }
  LoadAndCheckAll();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  // Neither button changes its look when pressed, so neither counts as dynamic.
  EXPECT_FALSE(Object(0, 0).IsDynamic());
  EXPECT_FALSE(Object(0, 1).IsDynamic());
  EmitAll();
  const PRJ_CHECK_BTN a = DetailOf<PRJ_CHECK_BTN>(0, 0, PRJ_CTRL_CHECKBTN);
  EXPECT_TRUE(Same(a.head.released, kNone));
  EXPECT_TRUE(Same(a.head.pressed, kNone));
  const PRJ_CHECK_BTN b = DetailOf<PRJ_CHECK_BTN>(0, 1, PRJ_CTRL_CHECKBTN);
  EXPECT_TRUE(Same(b.head.released, PRJ_IMAGE_REF{1, 0, 0, 8192}));
  EXPECT_TRUE(Same(b.head.pressed, b.head.released));
  for (const PRJ_CHECK_BTN& r : {a, b}) {
    EXPECT_EQ(r.head.kind, PRJ_BTN_TOGGLE);
    EXPECT_EQ(r.head.state, 0);
    EXPECT_EQ(r.head.trigger, 1);
    EXPECT_EQ(r.reg, RegIndex(kU8));
    EXPECT_EQ(r.value, 1u);
  }
  EXPECT_EQ(images.GetCount(), 1u);
}

TEST_F(Buttons, LooksOverAStaticBackgroundAreOpaqueAndOverARegisterImageKeepAlpha) {
  CVelXmlNode page = AddPage(0, 0, 0xFF00FF00);
  {
    Widget<CDrawCheckButtonPersist> overStatic(1, {0, 0, 8, 8});
    overStatic.p.m_nReg = kU8;
    overStatic.look.GetNormal().SetBkImage(Image(8192, QStringLiteral("BLUE.BMP")).get());
    overStatic.look.GetPressed().SetBkImage(Image(8193, QStringLiteral("HALFRED.PNG")).get());
    Add(page, overStatic);
    Widget<CDrawCheckButtonPersist> overDynamic(2, {100, 0, 108, 8});
    overDynamic.p.m_nReg = kU8;
    overDynamic.look.GetPressed().SetBkImage(Image(8194, QStringLiteral("HALFRED.PNG")).get());
    Add(page, overDynamic);
    // Added after the button with the same rectangle, it lies beneath it: items added later are
    // lower in the stack.
    CDrawImageDynPersist below;
    below.m_nID = 3;
    below.m_rect = RECT{100, 0, 108, 8};
    below.m_nReg = kU8;
    AddItem(page, below);
  }
  LoadAndCheckAll();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  // Its two states have different pictures, which makes this button dynamic.
  EXPECT_TRUE(Object(0, 0).IsDynamic());
  EmitAll();
  const PRJ_CHECK_BTN a = DetailOf<PRJ_CHECK_BTN>(0, 0, PRJ_CTRL_CHECKBTN);
  EXPECT_TRUE(Same(a.head.released, PRJ_IMAGE_REF{1, 0, 0, 8192}));
  EXPECT_TRUE(Same(a.head.pressed, PRJ_IMAGE_REF{1, 0, 0, 8193}));
  EXPECT_EQ(Object(0, 0).GetState(), 0);
  // Over the page's colour: opaque, the colour shows through the transparent half.
  const PRJ_IMAGE pressed = Entry(8193);
  ASSERT_EQ(pressed.format, PRJ_IMAGE_RGB565 | 1 << 4);
  // Pure red in RGB565 is 0xF800. The transparent half shows the page's 0xFF00FF00, whose full
  // green becomes 0x07E0.
  EXPECT_EQ(PixelOf<uint16_t>(pressed, 0, 0), 0xF800);
  EXPECT_EQ(PixelOf<uint16_t>(pressed, 7, 0), 0x07E0);
  EXPECT_EQ(PixelOf<uint16_t>(Entry(8192), 3, 3), 0x001F);
  // Over a register image: the look alone, with its alpha.
  const PRJ_IMAGE alone = Entry(8194);
  ASSERT_EQ(alone.format, PRJ_IMAGE_ARGB | 1 << 4);
  // Here the left half is opaque red and the right half stays fully transparent, because what lies
  // beneath changes at run time and cannot be blended in.
  EXPECT_EQ(PixelOf<uint32_t>(alone, 0, 0), 0xFFFF0000u);
  EXPECT_EQ(PixelOf<uint32_t>(alone, 7, 0), 0u);
  const PRJ_CHECK_BTN b = DetailOf<PRJ_CHECK_BTN>(0, 1, PRJ_CTRL_CHECKBTN);
  // The fallback works in one direction only: a picture for the pressed state alone leaves the
  // released state empty.
  EXPECT_TRUE(Same(b.head.released, kNone));
  EXPECT_TRUE(Same(b.head.pressed, PRJ_IMAGE_REF{1, 0, 0, 8194}));
}

TEST_F(Buttons, TwoButtonsSharingABackgroundImageEndTheBuild) {
  CVelXmlNode page = AddPage(0, 0, 0xFF00FF00);
  {
    Widget<CDrawKeyButtonPersist> a(1, {0, 0, 8, 8});
    a.p.m_nCode = 'a';
    a.look.GetNormal().SetBkImage(Image(8192, QStringLiteral("BLUE.BMP")).get());
    Add(page, a);
    Widget<CDrawKeyButtonPersist> b(2, {20, 0, 28, 8});
    // The second button starts without a picture, so loading and checking pass and the clash
    // arises only during Emit.
    b.p.m_nCode = 'b';
    Add(page, b);
  }
  LoadAndCheckAll();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  // The second button's look takes the first one's image.
  Object(0, 1).GetButton().GetNormal().SetBkImage(Object(0, 0).GetButton().GetNormal().GetBkImage().get());
  // A rendered look is stored under the ID of its background image, so a second look on image 8192
  // would claim an ID already in the pack.
  EXPECT_EQ(Fatal([this] { Pages().Emit(pack); }), QStringLiteral("图像ID(8192)已经被使用。"));
}

TEST_F(Buttons, AssignFixedValuesByTargetType) {
  struct Case {
    LONG target;
    const char* text;
    bool menuItem;
    int valueType;  // 0: refused
    uint32_t value;
    const char* error;
  };
  // Leading blanks, a plus sign and trailing text are accepted: " +12 apples" gives 12. The range
  // is that of the 32-bit value type and not of the register, so a U16 target takes 4294967295,
  // while 4294967296 is one too many. 2147483648 is one above the signed maximum, and 1e39 exceeds
  // a float. -5 is stored as 0xFFFFFFFB, and 2.5 as its float bits, 0x40200000.
  const Case cases[] = {
      {kS8, "-5", false, PRJ_VALUE_S32, 0xFFFFFFFBu, nullptr},
      {kS32, " +12 apples", false, PRJ_VALUE_S32, 12, nullptr},
      {kU16, "4294967295", false, PRJ_VALUE_U32, 0xFFFFFFFFu, nullptr},
      {kR32, "2.5kg", false, PRJ_VALUE_FLOAT, 0x40200000u, nullptr},
      {kS32, "2147483648", false, 0, 0, "目标寄存器是有符号整数类型，未能将您输入的静态数据转换成有符号整数。"},
      {kU32, "-1", false, 0, 0, "目标寄存器是无符号整数类型，未能将您输入的静态数据转换成无符号整数。"},
      {kU8, "4294967296", false, 0, 0, "目标寄存器是无符号整数类型，未能将您输入的静态数据转换成无符号整数。"},
      {kR32, "1e39", false, 0, 0, "目标寄存器是浮点数类型，未能将您输入的静态数据转换成浮点数。"},
      {kR32, "abc", true, 0, 0, "目标寄存器是浮点数类型，未能将您输入的静态数据转换成浮点数。"},
      {kS8, "", true, 0, 0, "目标寄存器是有符号整数类型，未能将您输入的静态数据转换成有符号整数。"},
  };
  // One widget per case, each on a page of its own: pages 0.. and menus 5120..
  QStringList expected;
  int index = 0;
  for (const Case& c : cases) {
    // Menus have their own ID range from 5120, so the case at index 8 lands on menu 5128.
    const int pageId = c.menuItem ? 5120 + index : index;
    CVelXmlNode page = AddPage(c.menuItem ? 2 : 0, pageId);
    CProjButton look;
    CDrawAssignButtonPersist assign(look);
    CDrawMenuItemPersist item(look);
    // The cast gives both arms a common base type. Both objects are filled in below, but only the
    // chosen one is added to the page.
    CDrawObjPersist& p = c.menuItem ? static_cast<CDrawObjPersist&>(item) : assign;
    p.m_nID = index + 1;
    p.m_rect = RECT{0, 0, 10, 10};
    assign.m_nReg = item.m_nReg = c.target;
    assign.m_nSrcType = item.m_nSrcType = PRJ_ASSIGN_FIXED;
    assign.m_strSrcStatic = item.m_strSrcStatic = QString::fromUtf8(c.text);
    AddItem(page, p);
    // The menu cases stand last in the table, so one list already has the order in which pages and
    // then menus are checked.
    if (!c.valueType) expected << QStringLiteral("(IID=%1)").arg(index + 1) + QString::fromUtf8(c.error);
    ++index;
  }
  LoadAndCheckAll();
  EXPECT_EQ(Errors(), expected);
  EmitAll();
  index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const int pageId = c.menuItem ? 5120 + index : index;
    ++index;
    // A refused widget was not emitted, so there is no record to read.
    if (!c.valueType) continue;
    const PRJ_ASSIGN_BTN r = DetailOf<PRJ_ASSIGN_BTN>(pageId, 0, PRJ_CTRL_ASSIGNBTN);
    EXPECT_EQ(r.valueType, c.valueType);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.source, PRJ_ASSIGN_FIXED);
    EXPECT_EQ(r.target, RegIndex(c.target));
    EXPECT_EQ(r.head.kind, PRJ_BTN_MOMENTARY);
    EXPECT_EQ(r.head.trigger, 1);
  }
}

TEST_F(Buttons, AssignAnEmptyTextToATextRegister) {
  const PRJ_ASSIGN_BTN r =
      CompileOne<CDrawAssignButtonPersist, PRJ_ASSIGN_BTN>(0, 0, PRJ_CTRL_ASSIGNBTN, [](CDrawAssignButtonPersist& p) {
        p.m_nReg = kStr;
        p.m_nSrcType = PRJ_ASSIGN_FIXED;
      });
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  EXPECT_EQ(r.valueType, PRJ_VALUE_TEXT);
  // For a text, value is the offset of a counted string. The count is 1 although the text read
  // back is empty, so it covers one byte more than the text.
  uint16_t count = 0;
  ASSERT_TRUE(Main().ReadU16(r.value, count));
  EXPECT_EQ(count, 1);
  std::span<const uint8_t> text;
  ASSERT_TRUE(PrjReadString(Main(), r.value, text));
  EXPECT_TRUE(text.empty());
}

TEST_F(Buttons, AssignATextThePackerRefusesEndsTheBuild) {
  CVelXmlNode page = AddPage(0, 0);
  {
    Widget<CDrawAssignButtonPersist> w(1, {0, 0, 10, 10});
    w.p.m_nReg = kStr;
    w.p.m_nSrcType = PRJ_ASSIGN_FIXED;
    w.p.m_strSrcStatic = QString(1100, QLatin1Char('x'));
    Add(page, w);
  }
  // The length is not tested by the check, which passes without errors. The limit is met only when
  // the text is packed, and there it ends the build.
  LoadAndCheckAll();
  EXPECT_EQ(Fatal([this] { Pages().Emit(pack); }),
            QStringLiteral("(IID=1)初始字符串长度(1031字节)超过了允许的最大数值(1023字节)。"));
}

TEST_F(Buttons, AssignSourceRegistersAndKeyboards) {
  struct Case {
    LONG target;
    LONG source;
    bool menuItem;
    const char* error;
  };
  // Numeric registers may be mixed, as in U16 from R32, but a text register only goes with another
  // text register. 99 is a register that cannot be resolved, tried as source and as target.
  const Case cases[] = {
      {kU16, kR32, false, nullptr},
      {kStr, kStr, false, nullptr},
      {kU16, kStr, false, "目标寄存器和源寄存器的类型不匹配。"},
      {kStr, kU16, true, "目标寄存器和源寄存器的类型不匹配。"},
      {kU16, 99, false, "没有指定源寄存器。"},
      {kU16, 99, true, "没有指定源寄存器。"},
      {99, kU16, false, "没有指定目标寄存器。"},
      {99, kU16, true, "没有指定目标寄存器。"},
  };
  // Menu cases stand between page cases in this table, so their errors are gathered separately and
  // appended.
  QStringList expected, menuErrors;
  int index = 0;
  for (const Case& c : cases) {
    const int pageId = c.menuItem ? 5120 + index : index;
    CVelXmlNode page = AddPage(c.menuItem ? 2 : 0, pageId);
    CProjButton look;
    CDrawAssignButtonPersist assign(look);
    CDrawMenuItemPersist item(look);
    CDrawObjPersist& p = c.menuItem ? static_cast<CDrawObjPersist&>(item) : assign;
    p.m_nID = index + 1;
    p.m_rect = RECT{0, 0, 10, 10};
    assign.m_nReg = item.m_nReg = c.target;
    assign.m_nSrcType = item.m_nSrcType = PRJ_ASSIGN_REG;
    assign.m_nSrcReg = item.m_nSrcReg = c.source;
    AddItem(page, p);
    if (c.error)
      (c.menuItem ? menuErrors : expected) << QStringLiteral("(IID=%1)").arg(index + 1) + QString::fromUtf8(c.error);
    ++index;
  }
  LoadAndCheckAll();
  EXPECT_EQ(Errors(), expected + menuErrors);  // pages are checked before menus
  EmitAll();
  index = 0;
  for (const Case& c : cases) {
    const int pageId = c.menuItem ? 5120 + index : index;
    ++index;
    if (c.error) continue;
    const PRJ_ASSIGN_BTN r = DetailOf<PRJ_ASSIGN_BTN>(pageId, 0, PRJ_CTRL_ASSIGNBTN);
    EXPECT_EQ(r.source, PRJ_ASSIGN_REG);
    EXPECT_EQ(r.valueType, 0);
    // With a register as source, value carries the register's index and valueType stays 0.
    EXPECT_EQ(r.value, static_cast<uint32_t>(RegIndex(c.source)));
  }
}

TEST_F(Buttons, AssignAKeyboardsInput) {
  CVelXmlNode page = AddPage(0, 0);
  // This page exists only so that the bad button can name something real that is not a keyboard.
  AddPage(0, 1);
  CVelXmlNode keyboard = AddPage(1, 4096);
  {
    CDrawKeyboardInputPersist box;
    box.m_nID = 100;
    box.m_rect = RECT{0, 0, 100, 20};
    box.m_nFont = 0;
    box.m_crText = 0xFF000000;
    AddItem(keyboard, box);
    Widget<CDrawAssignButtonPersist> good(1, {0, 0, 10, 10});
    good.p.m_nReg = kU16;
    good.p.m_nSrcType = PRJ_ASSIGN_KEYBOARD;
    good.p.m_nSrcInput = 4096;
    Add(page, good);
    Widget<CDrawAssignButtonPersist> bad(2, {20, 0, 30, 10});
    bad.p.m_nReg = kU16;
    bad.p.m_nSrcType = PRJ_ASSIGN_KEYBOARD;
    bad.p.m_nSrcInput = 1;  // a page
    Add(page, bad);
  }
  LoadAndCheckAll();
  EXPECT_EQ(Errors(), QStringList{"(IID=2)键盘不正确。"});
  EmitAll();
  const PRJ_ASSIGN_BTN r = DetailOf<PRJ_ASSIGN_BTN>(0, 0, PRJ_CTRL_ASSIGNBTN);
  EXPECT_EQ(r.source, PRJ_ASSIGN_KEYBOARD);
  // The record holds the position in the pack and not the ID: pages 0 and 1 come first, so
  // keyboard 4096 has index 2.
  EXPECT_EQ(r.value, 2u);
}

TEST_F(Buttons, KeyButtonCharactersInThePagesCodePage) {
  struct Case {
    LONG code;
    LCID lcid;
    uint16_t kind;
    uint16_t hold;
    uint8_t lower[2];
    uint8_t upper[2];
    bool refused;
  };
  // A letter in either case yields both forms, and a digit repeats itself. In code page 936,
  // U+4E2D takes the two bytes D6 D0. The codes 8, 13, 20 and 0xFFFF produce no character: they
  // are stored in hold, and the last two make the button a toggle. A code is refused when it is 0,
  // has no character in the page's code page, is half of a surrogate pair or needs more than 16
  // bits.
  const Case cases[] = {
      {0x61, 0x0409, PRJ_BTN_MOMENTARY, 0, {0x61, 0}, {0x41, 0}, false},
      {0x41, 0x0409, PRJ_BTN_MOMENTARY, 0, {0x61, 0}, {0x41, 0}, false},
      {0x31, 0x0409, PRJ_BTN_MOMENTARY, 0, {0x31, 0}, {0x31, 0}, false},
      {0x4E2D, 0x0804, PRJ_BTN_MOMENTARY, 0, {0xD6, 0xD0}, {0xD6, 0xD0}, false},
      {20, 0x0409, PRJ_BTN_TOGGLE, 20, {0, 0}, {0, 0}, false},
      {0xFFFF, 0x0409, PRJ_BTN_TOGGLE, 0xFFFF, {0, 0}, {0, 0}, false},
      {13, 0x0409, PRJ_BTN_MOMENTARY, 13, {0, 0}, {0, 0}, false},
      {8, 0x0409, PRJ_BTN_MOMENTARY, 8, {0, 0}, {0, 0}, false},
      {0, 0x0409, 0, 0, {0, 0}, {0, 0}, true},
      {0x4E2D, 0x0409, 0, 0, {0, 0}, {0, 0}, true},  // no such character in 1252
      {0xD800, 0x0804, 0, 0, {0, 0}, {0, 0}, true},  // half of a surrogate pair
      {0x10000, 0x0804, 0, 0, {0, 0}, {0, 0}, true},
  };
  QStringList expected;
  int index = 0;
  for (const Case& c : cases) {
    CVelXmlNode page = AddPage(0, index, 0, -1, c.lcid);
    Widget<CDrawKeyButtonPersist> w(index + 1, {0, 0, 10, 10});
    w.p.m_nCode = c.code;
    Add(page, w);
    if (c.refused) expected << QStringLiteral("(IID=%1)无效的键码。").arg(index + 1);
    ++index;
  }
  LoadAndCheckAll();
  EXPECT_EQ(Errors(), expected);
  EmitAll();
  index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.code << " lcid " << c.lcid);
    if (c.refused) {
      // The refused button leaves its page without controls. The index advances in both branches,
      // so pages and cases stay in step.
      EXPECT_EQ(PageAt(pack.FindPageIndex(index++)).ctrlCount, 0);
      continue;
    }
    const PRJ_KEY_BTN r = DetailOf<PRJ_KEY_BTN>(index++, 0, PRJ_CTRL_KEYBTN);
    EXPECT_EQ(r.head.kind, c.kind);
    EXPECT_EQ(r.head.hold, c.hold);
    EXPECT_EQ(r.head.trigger, 0);
    EXPECT_EQ(r.lower[0], c.lower[0]);
    EXPECT_EQ(r.lower[1], c.lower[1]);
    EXPECT_EQ(r.upper[0], c.upper[0]);
    EXPECT_EQ(r.upper[1], c.upper[1]);
  }
}

TEST_F(Buttons, LinkButtonControlWordsTargetsAndData) {
  CVelXmlNode page = AddPage(0, 0);
  AddPage(0, 7);
  {
    Widget<CDrawLinkButtonPersist> onRelease(1, {0, 0, 10, 10});
    // The control word carries the trigger in its high half and the hold value in its low half:
    // 0x10000 + 1500 is read back as trigger 1 and hold 1500.
    onRelease.p.m_nCtrl = 0x10000 + 1500;
    onRelease.p.m_nTarget = 7;
    std::memcpy(onRelease.p.m_data.Alloc(3), "\x01\x02\x03", 3);
    Add(page, onRelease);
    Widget<CDrawLinkButtonPersist> nothing(2, {20, 0, 30, 10});
    nothing.p.m_nCtrl = 0;
    Add(page, nothing);
    Widget<CDrawLinkButtonPersist> badHold(3, {40, 0, 50, 10});
    badHold.p.m_nCtrl = 700;
    badHold.p.m_nTarget = 7;
    Add(page, badHold);
    Widget<CDrawLinkButtonPersist> badTrigger(4, {60, 0, 70, 10});
    // The high half is 2 here, which is no valid trigger. With neither target nor data, this
    // button earns the warning as well as the error.
    badTrigger.p.m_nCtrl = 0x20000;
    badTrigger.p.m_nTarget = 0xFFFF;
    Add(page, badTrigger);
  }
  LoadAndCheckAll();
  // Messages come from the last item added back to the first, so IID 4 is reported before IID 3.
  EXPECT_EQ(Errors(), (QStringList{"(IID=4)无效的执行条件设置。", "(IID=3)无效的执行条件设置。"}));
  EXPECT_EQ(Warnings(), (QStringList{"(IID=4)既没有跳转目标也没有自定义数据，看起来没有什么意义。",
                                     "(IID=2)既没有跳转目标也没有自定义数据，看起来没有什么意义。"}));
  EmitAll();
  const PRJ_LINK_BTN a = DetailOf<PRJ_LINK_BTN>(0, 0, PRJ_CTRL_LINKBTN);
  EXPECT_EQ(a.head.trigger, 1);
  EXPECT_EQ(a.head.hold, 1500);
  // Page 7 is the second page of the pack, so its ID has become index 1.
  EXPECT_EQ(a.target, 1);
  EXPECT_EQ(a.reserved, kPrjNone32);
  std::span<const uint8_t> data;
  ASSERT_TRUE(PrjReadSendData(Main(), a.data, data));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(data.data()), 3), QByteArray("\x01\x02\x03"));
  // A warning does not remove a widget: IID 2 is still emitted, as the second control.
  const PRJ_LINK_BTN b = DetailOf<PRJ_LINK_BTN>(0, 1, PRJ_CTRL_LINKBTN);
  EXPECT_EQ(b.head.trigger, 0);
  EXPECT_EQ(b.target, kPrjNone16);
  EXPECT_EQ(b.data, kPrjNone32);
}

TEST_F(Buttons, MenuButtonNamesAMenu) {
  CVelXmlNode page = AddPage(0, 0);
  CVelXmlNode keyboard = AddPage(1, 4096);
  AddPage(2, 5120);
  {
    CDrawKeyboardInputPersist box;
    box.m_nID = 100;
    box.m_rect = RECT{0, 0, 100, 20};
    box.m_nFont = 0;
    box.m_crText = 0xFF000000;
    AddItem(keyboard, box);
    // In turn, a real menu, a keyboard in place of a menu, an ID that no page has and no choice at
    // all. The keyboard is found but is of the wrong kind, so it gets a message of its own.
    const LONG menus[] = {5120, 4096, 5121, -1};
    int id = 1;
    for (LONG m : menus) {
      Widget<CDrawMenuButtonPersist> w(id, {id * 20, 0, id * 20 + 10, 10});
      w.p.m_nMenu = m;
      Add(page, w);
      ++id;
    }
  }
  LoadAndCheckAll();
  EXPECT_EQ(Errors(),
            (QStringList{"(IID=4)没有指定菜单。", "(IID=3)没有指定菜单。", "(IID=2)所指定的菜单对象不是有效的菜单。"}));
  EmitAll();
  // A menu button is written as a link button whose target is the menu. Page 0 and keyboard 4096
  // come before it, which makes the target index 2, and there is no data to send.
  const PRJ_LINK_BTN r = DetailOf<PRJ_LINK_BTN>(0, 0, PRJ_CTRL_LINKBTN);
  EXPECT_EQ(r.target, 2);
  EXPECT_EQ(r.data, kPrjNone32);
  EXPECT_EQ(r.reserved, kPrjNone32);
  EXPECT_EQ(r.head.trigger, 1);
}

TEST_F(Buttons, BitButtonOperations) {
  // The last two types, 7 and -1, are outside the known range and fall back to setting the bits.
  const std::pair<LONG, int> cases[] = {{0, PRJ_BIT_SET},       {1, PRJ_BIT_CLEAR}, {2, PRJ_BIT_TOGGLE},
                                        {3, PRJ_BIT_MOMENTARY}, {7, PRJ_BIT_SET},   {-1, PRJ_BIT_SET}};
  CVelXmlNode page = AddPage(0, 0, 0xFF00FF00);
  {
    int id = 1;
    for (const auto& [type, op] : cases) {
      Widget<CDrawBitButtonPersist> w(id, {id * 20, 0, id * 20 + 8, 8});
      w.p.m_nType = type;
      w.p.m_nReg = kU16;
      w.p.m_nMask = 0x8001;
      // Only one button gets the picture, because an image ID can be emitted only once. The others
      // show that both references stay empty without one.
      if (id == 1) w.look.GetPressed().SetBkImage(Image(8192, QStringLiteral("BLUE.BMP")).get());
      Add(page, w);
      ++id;
    }
    Widget<CDrawBitButtonPersist> noReg(10, {300, 0, 310, 10});
    // Added last, so its refusal does not shift the indexes read below.
    noReg.p.m_nReg = kR32;  // not an integer register
    Add(page, noReg);
  }
  LoadAndCheckAll();
  EXPECT_EQ(Errors(), QStringList{"(IID=10)没有寄存器。"});
  EmitAll();
  for (UINT i = 0; i < std::size(cases); ++i) {
    const PRJ_BIT_BTN r = DetailOf<PRJ_BIT_BTN>(0, i, PRJ_CTRL_BITBTN);
    EXPECT_EQ(r.operation, cases[i].second) << cases[i].first;
    EXPECT_EQ(r.mask, 0x8001u);
    EXPECT_EQ(r.reg, RegIndex(kU16));
    EXPECT_TRUE(Same(r.released, kNone));
    EXPECT_TRUE(Same(r.pressed, i == 0 ? PRJ_IMAGE_REF{1, 0, 0, 8192} : kNone));
  }
}

TEST_F(Buttons, SpinAndInchingButtons) {
  CVelXmlNode page = AddPage(0, 0);
  {
    Widget<CDrawSpinButtonPersist> spin(1, {0, 0, 10, 10});
    spin.p.m_nReg = kR32;
    spin.p.m_bWrap = TRUE;
    // The step is read like a fixed value, with blanks before the number and text after it
    // ignored. -0.25 is exact in binary, so the record can be compared for equality.
    spin.p.m_strDelta = QStringLiteral(" -0.25 per step");
    Add(page, spin);
    Widget<CDrawSpinButtonPersist> bad(2, {20, 0, 30, 10});
    bad.p.m_nReg = kStr;  // not numeric
    // Register and step are both wrong, and both must be reported for the same widget.
    bad.p.m_strDelta = QStringLiteral("many");
    Add(page, bad);
    Widget<CDrawInchingButtonPersist> inching(3, {40, 0, 50, 10});
    std::memcpy(inching.p.m_dataDown.Alloc(2), "\xAA\x01", 2);
    std::memcpy(inching.p.m_dataPulse.Alloc(1), "\x55", 1);
    inching.p.m_nInterval = 250;
    Add(page, inching);
  }
  LoadAndCheckAll();
  EXPECT_EQ(Errors(), (QStringList{"(IID=2)没有关联寄存器。", "(IID=2)错误的增量数值：many。"}));
  EmitAll();
  const PRJ_SPIN_BTN s = DetailOf<PRJ_SPIN_BTN>(0, 0, PRJ_CTRL_SPINBTN);
  EXPECT_EQ(s.reg, RegIndex(kR32));
  EXPECT_EQ(s.wrap, 1);
  EXPECT_EQ(s.step, -0.25f);
  EXPECT_EQ(s.head.kind, PRJ_BTN_MOMENTARY);
  // The refused spin button takes no place, so the inching button with IID 3 is the second
  // control.
  const PRJ_INCHING_BTN in = DetailOf<PRJ_INCHING_BTN>(0, 1, PRJ_CTRL_INCHINGBTN);
  std::span<const uint8_t> bytes;
  ASSERT_TRUE(PrjReadSendData(Main(), in.press, bytes));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()), 2), QByteArray("\xAA\x01"));
  // No data was given for the release, and that is stored as kPrjNone32 and not as an empty block.
  EXPECT_EQ(in.release, kPrjNone32);
  ASSERT_TRUE(PrjReadSendData(Main(), in.repeat, bytes));
  EXPECT_EQ(bytes.size(), 1u);
  EXPECT_EQ(in.interval, 250);
}

TEST_F(Buttons, AReaderRefusesADetailOfAnotherKindOrOutsideTheData) {
  const PRJ_SPIN_BTN s =
      CompileOne<CDrawSpinButtonPersist, PRJ_SPIN_BTN>(0, 0, PRJ_CTRL_SPINBTN, [](CDrawSpinButtonPersist& p) {
        p.m_nReg = kU8;
        p.m_strDelta = QStringLiteral("1");
      });
  EXPECT_EQ(s.step, 1.0f);
  PRJ_CTRL ctrl = Ctrl(0, 0);
  PRJ_CHECK_BTN other{};
  // The control is a spin button, so asking for a check button must fail whatever the offset says.
  EXPECT_FALSE(PrjReadDetail(Main(), ctrl, PRJ_CTRL_CHECKBTN, other));
  // Only 8 bytes remain from this offset, fewer than the record needs. The type now matches, so
  // the refusal can only come from the bounds.
  ctrl.detail = static_cast<uint32_t>(Main().Size() - 8);
  EXPECT_FALSE(PrjReadDetail(Main(), ctrl, PRJ_CTRL_SPINBTN, other));
  // The marker for no detail has to be refused as well and not be used as an offset.
  ctrl.detail = kPrjNone32;
  EXPECT_FALSE(PrjReadDetail(Main(), ctrl, PRJ_CTRL_SPINBTN, other));
}

}  // namespace
