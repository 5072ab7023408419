#include "document/drawobjkinds.h"

#include <algorithm>
#include <vector>

#include "docfixture.h"
#include "document/drawobj.h"
#include "document/objidtable.h"
#include "standinkinds.h"

namespace {

class WidgetKinds : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    RegisterStandInKinds();
  }
};

// Tries the tag of each row in each container. A tag the container does not accept gives null, so
// the number of widgets made is the number of accepted kinds.
TEST_F(WidgetKinds, EachContainerAcceptsItsOwnTags) {
  const int expected[3] = {28, 10, 12};
  for (int container = 0; container < 3; ++container) {
    int made = 0;
    for (const DrawObjKind& kind : DrawObjKinds()) {
      std::unique_ptr<CDrawObj> obj(CDrawObj::CreateByTag(container, kind.tag()));
      if (!obj) continue;
      ++made;
      EXPECT_EQ(obj->GetType(), kind.type);
      // A widget made by tag starts with an empty rect at the origin, unlike one made by a tool,
      // which starts at the clicked point.
      EXPECT_EQ(obj->GetRect(), (RECT{0, 0, 0, 0}));
      EXPECT_FALSE(static_cast<CStandInObj*>(obj.get())->IsFilled());
    }
    EXPECT_EQ(made, expected[container]) << "container " << container;
  }
  std::unique_ptr<CDrawObj> input(CDrawObj::CreateByTag(DRAWOBJ_IN_KEYBOARD, QStringLiteral("KbInput")));
  EXPECT_TRUE(input);
  EXPECT_EQ(CDrawObj::CreateByTag(DRAWOBJ_IN_PAGE, QStringLiteral("KbInput")), nullptr);
  EXPECT_EQ(CDrawObj::CreateByTag(DRAWOBJ_IN_PAGE, QStringLiteral("MenuItem")), nullptr);
  EXPECT_EQ(CDrawObj::CreateByTag(DRAWOBJ_IN_KEYBOARD, QStringLiteral("MenuItem")), nullptr);
  std::unique_ptr<CDrawObj> item(CDrawObj::CreateByTag(DRAWOBJ_IN_MENU, QStringLiteral("MenuItem")));
  EXPECT_TRUE(item);
  EXPECT_EQ(CDrawObj::CreateByTag(DRAWOBJ_IN_PAGE, QStringLiteral("line")), nullptr);  // case counts
  // The loop above uses containers 0 to 2, so 3 is one past the last.
  EXPECT_EQ(CDrawObj::CreateByTag(3, QStringLiteral("Line")), nullptr);
  EXPECT_EQ(CDrawObj::CreateByTag(DRAWOBJ_IN_PAGE, QString()), nullptr);
}

// A tool starts a widget as an empty rect at the given point, sets the shared drag rect to the
// same point and reports the handle the drag goes on with. Tools 3 and 4 both make type 5 and
// differ in the fill.
TEST_F(WidgetKinds, ToolsCreateTheirKindWithTheDragHandle) {
  struct Case {
    int tool, type;
    bool filled;
    int handle;
  } cases[] = {{2, 4, false, 1},   {3, 5, false, 4},   {4, 5, true, 4},   {8, 7, true, 4},
               {19, 23, false, 4}, {20, 24, false, 4}, {33, 32, false, 4}};
  for (const Case& c : cases) {
    // No expected handle is -1, so a tool that fails to write the handle is noticed.
    int handle = -1;
    std::unique_ptr<CDrawObj> obj(CreateDrawObjForTool(c.tool, 7, 9, &handle));
    ASSERT_TRUE(obj) << "tool " << c.tool;
    EXPECT_EQ(obj->GetType(), c.type);
    EXPECT_EQ(static_cast<CStandInObj*>(obj.get())->IsFilled(), c.filled);
    EXPECT_EQ(obj->GetRect(), (RECT{7, 9, 7, 9}));
    EXPECT_EQ(CDrawObj::s_dragRect, (RECT{7, 9, 7, 9}));
    EXPECT_EQ(handle, c.handle);
  }
  int handle = -1;
  // A tool that makes nothing must also leave the handle alone, which the -1 checked afterwards
  // shows.
  for (const int tool : {0, 1, 34, -1}) EXPECT_EQ(CreateDrawObjForTool(tool, 0, 0, &handle), nullptr);
  EXPECT_EQ(handle, -1);
}

// The result is the name's length in characters, 7 and 3 for the two names here. A code without a
// name gives 0 and empties the string.
TEST(WidgetKindNames, CodesOfTheTableHaveNames) {
  SetProgramStringTable(&kDesignerStrings);
  // Starts with text so that the clearing can be seen.
  QString name = QStringLiteral("old");
  EXPECT_EQ(GetDrawObjTypeName(33, name), 0);
  EXPECT_TRUE(name.isEmpty());
  EXPECT_EQ(GetDrawObjTypeName(1, name), 0);
  EXPECT_EQ(GetDrawObjTypeName(2, name), 7);
  EXPECT_EQ(name, QStringLiteral("键盘输入内容框"));
  EXPECT_EQ(GetDrawObjTypeName(32, name), 3);
  EXPECT_EQ(name, QStringLiteral("位按钮"));
  // Codes 2 to 32, the first and last named ones tested here, span 31 values.
  EXPECT_EQ(DrawObjKinds().size(), 31u);
}

// Both ends are included: Range(10228, 10231) gives four ids.
std::vector<UINT> Range(UINT first, UINT last) {
  std::vector<UINT> ids;
  for (UINT id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

TEST(WidgetKindTools, EachEditorOffersExactlyItsToolCommands) {
  // The three lists must be written in ascending order, because they are compared with a sorted
  // copy and are not sorted themselves.
  std::vector<UINT> page = Range(10203, 10226), keyboard = Range(10203, 10213), menu = Range(10203, 10214);
  for (UINT id : Range(10228, 10231)) page.push_back(id);
  page.insert(page.end(), {20144, 20146, 20148, 20232});
  keyboard.push_back(10215);
  menu.insert(menu.end(), {10221, 10227, 20146, 20232});
  const std::vector<UINT>* expected[] = {&page, &keyboard, &menu};
  for (int editor = 0; editor < 3; ++editor) {
    // Begin and end come from two separate calls, so both calls must refer to the same storage.
    std::vector<UINT> offered(DrawToolCommandsOf(editor).begin(), DrawToolCommandsOf(editor).end());
    // The order in which an editor offers its commands does not matter here, but a missing, extra
    // or repeated one fails the comparison.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, *expected[editor]) << "editor " << editor;
  }
  EXPECT_TRUE(DrawToolCommandsOf(3).empty());
  // The tool cannot be worked out from the command number. 10204, 10206 and 10210 lie 10202 above
  // their tools, but 10226 gives 19, not 24. -1 means no tool, whereas 0 is a valid answer for
  // 10203 although tool 0 creates no widget.
  struct Case {
    UINT command;
    int tool;
  } cases[] = {{10203, 0},  {10204, 2},  {10206, 4},  {10210, 8},  {10226, 19}, {10227, 20},
               {20232, 30}, {20148, 33}, {10202, -1}, {10232, -1}, {0, -1}};
  for (const Case& c : cases) EXPECT_EQ(DrawToolOfCommand(c.command), c.tool) << c.command;
}

TEST(WidgetKindTools, RowsCarryCodesPagesAndRecords) {
  const DrawObjKind* input = FindDrawObjKind(DRAWOBJ_KEYBOARD_INPUT);
  ASSERT_TRUE(input);
  EXPECT_EQ(input->controlCode, 200);
  EXPECT_EQ(input->subKind, 1);
  EXPECT_EQ(FindDrawObjKind(DRAWOBJ_KEYBOARD_LIMITS)->subKind, 2);
  const DrawObjKind* menuButton = FindDrawObjKind(DRAWOBJ_MENU_BUTTON);
  EXPECT_EQ(menuButton->controlCode, 203);
  EXPECT_STREQ(menuButton->simClass, "CDrawLinkButton");
  const DrawObjKind* text = FindDrawObjKind(DRAWOBJ_TEXT_STC);
  EXPECT_EQ(text->dialogId, 413);
  EXPECT_EQ(QString::fromUtf8(text->pageTitle), QStringLiteral("属性-静态文本"));
  EXPECT_STREQ(text->records, "sudo::TextBaseRd");
  // Two rules a new row has to keep: its page class is the class name followed by "Prop", and its
  // tool and tool command are either both set or both zero.
  for (const DrawObjKind& kind : DrawObjKinds()) {
    EXPECT_EQ(QString::fromUtf8(kind.pageClass), QString::fromUtf8(kind.className) + QStringLiteral("Prop"));
    EXPECT_EQ(kind.tool != 0, kind.toolCommand != 0) << kind.type;
  }
}

// The fixture owns the widgets through unique_ptr, so the pointers the tests and the table hold
// stay valid while the vector grows.
class IdTable : public ::testing::Test {
 protected:
  // A widget that carries `id` as if loaded with it.
  CStandInObj* Widget(int id) {
    m_objs.push_back(std::make_unique<CStandInObj>());
    CDrawRectPersist loaded;
    loaded.m_nID = id;
    m_objs.back()->LoadCommon(loaded);
    return m_objs.back().get();
  }
  CObjIdTable m_table;
  std::vector<std::unique_ptr<CStandInObj>> m_objs;
};

TEST_F(IdTable, RegisteringKeepsAFreeIdAndOtherwiseTakesTheLowest) {
  CStandInObj* seven = Widget(7);
  EXPECT_EQ(m_table.Register(seven), CObjIdTable::kRegistered);
  EXPECT_EQ(seven->GetId(), 7);  // kept though 0..6 are free
  CStandInObj* other = Widget(7);
  EXPECT_EQ(m_table.Register(other), CObjIdTable::kRegistered);
  // Id 7 is taken, so the widget gets the lowest free one and its loaded id is overwritten.
  EXPECT_EQ(other->GetId(), 0);
  CStandInObj* none = Widget(-1);
  EXPECT_EQ(m_table.Register(none), CObjIdTable::kRegistered);
  // -1 stands for no id yet. 0 and 7 are in use, so 1 is next.
  EXPECT_EQ(none->GetId(), 1);
  EXPECT_EQ(m_table.Register(seven), CObjIdTable::kRegistered);  // twice: same count
  EXPECT_EQ(m_table.GetCount(), 3);
  EXPECT_EQ(m_table.Register(nullptr), CObjIdTable::kNoWidget);

  EXPECT_TRUE(m_table.Assign(seven, 7));   // its own
  EXPECT_FALSE(m_table.Assign(seven, 0));  // taken
  EXPECT_EQ(seven->GetId(), 7);
  // Ids end at 0xFFFE, so 0xFFFF is refused even though no widget has it.
  EXPECT_FALSE(m_table.Assign(seven, 0xFFFF));
  EXPECT_FALSE(m_table.Assign(nullptr, 3));
  // A successful change moves the widget: slot 3 now holds it, slot 7 is free and the count stays
  // at 3.
  EXPECT_TRUE(m_table.Assign(seven, 3));
  EXPECT_EQ(m_table.Get(3), seven);
  EXPECT_EQ(m_table.Get(7), nullptr);
  EXPECT_EQ(m_table.GetCount(), 3);
  EXPECT_EQ(m_table.Get(0xFFFF), nullptr);
  // Converted to UINT this is the largest value, which must be answered with null and not used as
  // an index.
  EXPECT_EQ(m_table.Get(static_cast<UINT>(-1)), nullptr);

  // Removal compares the widget itself, not just its id. Otherwise this unregistered widget with
  // id 0 would throw out the one in slot 0.
  EXPECT_FALSE(m_table.Unregister(Widget(0)));  // slot 0 holds another
  EXPECT_TRUE(m_table.Unregister(other));
  EXPECT_FALSE(m_table.Unregister(other));
  EXPECT_EQ(m_table.GetCount(), 2);
  m_table.Clear();
  EXPECT_EQ(m_table.GetCount(), 0);
  EXPECT_EQ(m_table.Get(3), nullptr);
}

TEST_F(IdTable, AFullTableRefusesTheNextWidget) {
  // Ids 0 to 0xFFFE make 0xFFFF widgets, which fills every slot.
  for (int id = 0; id <= 0xFFFE; ++id) ASSERT_EQ(m_table.Register(Widget(id)), CObjIdTable::kRegistered);
  EXPECT_EQ(m_table.GetCount(), 0xFFFF);
  CStandInObj* extra = Widget(-1);
  EXPECT_EQ(m_table.Register(extra), CObjIdTable::kFull);
  // A refused widget keeps the id it came with.
  EXPECT_EQ(extra->GetId(), -1);
}

}  // namespace
