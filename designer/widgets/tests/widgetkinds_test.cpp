// The built kinds in the kinds table: creation by tag per container, the
// keyboard's one box of each kind, the shared helpers.
#include "widgets/widgetkinds.h"

#include <QLineEdit>

#include "document/drawobjkinds.h"
#include "document/keyboardobj.h"
#include "document/regref.h"
#include "shellbase/framehooks.h"
#include "widgetfixture.h"
#include "widgets/drawkeyboardinput.h"
#include "widgets/drawtextstc.h"

namespace {

using WidgetKinds = WidgetTest;

// Checks the table of widget kinds against the opened example project: which tag makes which type
// in which container, how the types are ordered per container, and what a keyboard page accepts.
// Creation by tag answers null for a kind that does not belong in the container, which the first
// test writes as type 0. The last test covers the helpers that bind a register by address and put
// back a refused entry.
TEST_F(WidgetKinds, TagsCreateTheBuiltKindsInTheirContainersOnly) {
  struct Case {
    int container;
    const char* tag;
    int type;  // 0: nothing is made
  } cases[] = {
      {DRAWOBJ_IN_PAGE, "Text", 10},       {DRAWOBJ_IN_KEYBOARD, "Text", 10},    {DRAWOBJ_IN_MENU, "Text", 10},
      {DRAWOBJ_IN_KEYBOARD, "KbInput", 2}, {DRAWOBJ_IN_KEYBOARD, "KbLimits", 3}, {DRAWOBJ_IN_PAGE, "KbInput", 0},
      {DRAWOBJ_IN_MENU, "KbLimits", 0},    {DRAWOBJ_IN_PAGE, "MenuItem", 0},     {DRAWOBJ_IN_KEYBOARD, "Input", 0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CDrawObj> obj(CDrawObj::CreateByTag(c.container, QString::fromLatin1(c.tag)));
    EXPECT_EQ(obj ? obj->GetType() : 0, c.type) << c.container << " " << c.tag;
  }
  std::span<const int> page = DrawObjTypesOf(DRAWOBJ_IN_PAGE), keyboard = DrawObjTypesOf(DRAWOBJ_IN_KEYBOARD),
                       menu = DrawObjTypesOf(DRAWOBJ_IN_MENU);
  EXPECT_EQ(page.size(), 28u);
  EXPECT_EQ(keyboard.size(), 10u);
  EXPECT_EQ(menu.size(), 12u);
  EXPECT_EQ(std::vector<int>(keyboard.begin(), keyboard.end()), (std::vector<int>{4, 5, 6, 7, 12, 8, 9, 10, 2, 3}));
  EXPECT_EQ(std::vector<int>(menu.begin(), menu.end()), (std::vector<int>{24, 4, 5, 6, 7, 8, 9, 10, 11, 18, 29, 31}));
  QString name;
  // 1 and 33 name no kind and give 0; a known type gives a positive result and fills in the name.
  EXPECT_EQ(GetDrawObjTypeName(1, name), 0);
  EXPECT_EQ(GetDrawObjTypeName(33, name), 0);
  EXPECT_GT(GetDrawObjTypeName(10, name), 0);
  EXPECT_EQ(name, QStringLiteral("静态文本"));
}

TEST_F(WidgetKinds, AKeyboardTakesNoSecondBox) {
  CPageObj* keyboard = FirstOf(PAGE_KIND_KEYBOARD);
  const int count = keyboard->GetObjCount();
  // The example's keyboard already has its input box, so this one is refused and the count stays;
  // a plain text is still accepted.
  EXPECT_FALSE(keyboard->AddObj(new CDrawKeyboardInput(0, 0)));
  EXPECT_EQ(keyboard->GetObjCount(), count);
  EXPECT_TRUE(keyboard->AddObj(new CDrawTextStc(0, 0)));
  EXPECT_EQ(keyboard->GetObjCount(), count + 1);
}

TEST_F(WidgetKinds, ANewKeyboardGetsBothBoxes) {
  CPageObj* keyboard = Project().GetPageMgr().AddKeyboard();
  ASSERT_TRUE(keyboard);
  // Counts input and limits boxes together, so other objects on the new keyboard do not matter.
  int boxes = 0;
  for (int i = 0; i < keyboard->GetObjCount(); ++i) {
    const int type = keyboard->GetObjAt(i)->GetType();
    boxes += type == DRAWOBJ_KEYBOARD_INPUT || type == DRAWOBJ_KEYBOARD_LIMITS;
  }
  EXPECT_EQ(boxes, 2);
}

TEST_F(WidgetKinds, RegistersBindByAddressAndRefusalsRestoreTheEntry) {
  CRegRef ref;
  EXPECT_EQ(RegAddressOf(ref), -1);
  EXPECT_TRUE(BindRegAddress(ref, -1));       // unchanged: none
  EXPECT_FALSE(BindRegAddress(ref, 0x7FFF));  // nothing there
  EXPECT_EQ(RegAddressOf(ref), -1);
  QString status;
  // The hook writes to the local status, so the hooks are cleared again before this test returns.
  SetFrameHooks({[&](const QString& text) { status = text; }, {}, {}});
  QLineEdit edit(QStringLiteral("abc"));
  RefuseEntry(&edit, QStringLiteral("12"));
  EXPECT_EQ(edit.text(), QStringLiteral("12"));
  EXPECT_EQ(status, QStringLiteral("数值错误。"));
  SetFrameHooks({});
}

}  // namespace
