/*
 * Describes the drawable object kinds in one constant table and answers the lookups that start
 * from a type code, a container, a tool, a command or a saved tag. Rows are found by position, so
 * the type codes must run without a gap from the first row to the last. Creation is kept apart:
 * factory functions are entered in a registry that uses the same index as the table, and a kind
 * with no entry there cannot be created. Tools and tags both end in CreateDrawObj, which picks the
 * outline or the filled factory. Unknown input gives null, an empty span, zero or -1 rather than
 * an error.
 */
#include "document/drawobjkinds.h"

#include <array>
#include <new>
#include <vector>

#include "document/drawobj.h"
#include "modelcore/project/drawobjpersist.h"
#include "shellbase/designerstrings.h"

namespace {

using P = CDrawObjPersist;
// One bit for each container, shifted by the container's code, so a row can name several at once.
// ToolCommandsOf tests the same bit with 1u << containerKind.
constexpr UINT kPage = 1u << DRAWOBJ_IN_PAGE;
constexpr UINT kKeyboard = 1u << DRAWOBJ_IN_KEYBOARD;
constexpr UINT kMenu = 1u << DRAWOBJ_IN_MENU;
// Type code of row 0. The table, the registry and the type name strings are all indexed by type -
// kFirstType, so type 10 uses index 8 in each of them.
constexpr int kFirstType = 2;
constexpr int kLineType = 4;  // dragged out by its second end

// Each row: type, class, base, tag, containers, control code, sub-kind, simulator class;
// tool, command, menu text, filled tool, command, menu text; page, dialog, title, records.
// clang-format off
constexpr DrawObjKind kKinds[] = {
    {2, "CDrawKeyboardInput", "CDrawTextBase", &P::TagTypeKeyboardInput, kKeyboard, 200, 1, "CDrawKeyboardInput",
     0, 0, "", 0, 0, "",
     "CDrawKeyboardInputProp", 405, "属性-键盘录入框", "sudo::TextBaseRd"},
    {3, "CDrawKeyboardLimits", "CDrawTextBase", &P::TagTypeKeyboardLimits, kKeyboard, 200, 2, "CDrawKeyboardLimits",
     0, 0, "", 0, 0, "",
     "CDrawKeyboardLimitsProp", 406, "属性-键盘数值范围提示", "sudo::TextBaseRd"},
    {4, "CDrawLine", "CDrawObj", &P::TagTypeLine, kPage | kKeyboard | kMenu, 0, 0, "CDrawLine",
     2, 10204, "直线", 0, 0, "",
     "CDrawLineProp", 407, "属性-直线", "sudo::DrawLineRd"},
    {5, "CDrawRect", "CDrawObj", &P::TagTypeRect, kPage | kKeyboard | kMenu, 1, 0, "CDrawRect",
     3, 10205, "矩形", 4, 10206, "实心矩形",
     "CDrawRectProp", 408, "属性-矩形", "sudo::DrawRectRd"},
    {6, "CDrawRoundRect", "CDrawObj", &P::TagTypeRoundRect, kPage | kKeyboard | kMenu, 2, 0, "CDrawRoundRect",
     5, 10207, "圆角矩形", 6, 10208, "实心圆角矩形",
     "CDrawRoundRectProp", 409, "属性-圆角矩形", "sudo::DrawRoundRectRd"},
    {7, "CDrawEllipse", "CDrawObj", &P::TagTypeEllipse, kPage | kKeyboard | kMenu, 3, 0, "CDrawEllipse",
     7, 10209, "椭圆", 8, 10210, "实心椭圆",
     "CDrawEllipseProp", 410, "属性-椭圆", "sudo::DrawEllipseRd"},
    {8, "CDrawImageStc", "CDrawObj", &P::TagTypeImageStc, kPage | kKeyboard | kMenu, 4, 0, "CDrawBitmap",
     9, 10211, "静态图像", 0, 0, "",
     "CDrawImageStcProp", 411, "属性-静态图像", "sudo::DrawImageStcRd"},
    {9, "CDrawImageDyn", "CDrawObj", &P::TagTypeImageDyn, kPage | kKeyboard | kMenu, 4, 0, "CDrawBitmap",
     10, 10212, "可变图像", 0, 0, "",
     "CDrawImageDynProp", 412, "属性-可变图像", "sudo::DrawImageDynRd"},
    {10, "CDrawTextStc", "CDrawTextBase", &P::TagTypeTextStc, kPage | kKeyboard | kMenu, 5, 0, "CDrawTextStc",
     11, 10213, "静态文本", 0, 0, "",
     "CDrawTextStcProp", 413, "属性-静态文本", "sudo::TextBaseRd"},
    {11, "CDrawTextDyn", "CDrawTextBase", &P::TagTypeTextDyn, kPage | kMenu, 201, 0, "CDrawTextDyn",
     12, 10214, "参数显示", 0, 0, "",
     "CDrawTextDynProp", 414, "属性-参数显示", "sudo::TextDynRd, sudo::TextBaseRd"},
    {12, "CDrawKeyButton", "CDrawButtonBase", &P::TagTypeKeyButton, kPage | kKeyboard, 202, 0, "CDrawKeyButton",
     13, 10215, "按键按钮", 0, 0, "",
     "CDrawKeyButtonProp", 415, "属性-按键按钮", "sudo::DrawKeyButtonRd, sudo::DrawButtonBaseRd"},
    {13, "CDrawLinkButton", "CDrawButtonBase", &P::TagTypeLinkButton, kPage, 203, 0, "CDrawLinkButton",
     14, 10216, "跳转按钮", 0, 0, "",
     "CDrawLinkButtonProp", 416, "属性-跳转按钮", "sudo::DrawLinkButtonRd, sudo::DrawButtonBaseRd"},
    {14, "CDrawCheckButton", "CDrawButtonBase", &P::TagTypeCheckButton, kPage, 204, 0, "CDrawCheckButton",
     15, 10217, "选择按钮", 0, 0, "",
     "CDrawCheckButtonProp", 417, "属性-选择按钮", "sudo::DrawCheckButtonRd, sudo::DrawButtonBaseRd"},
    {15, "CDrawSpinButton", "CDrawButtonBase", &P::TagTypeSpinButton, kPage, 205, 0, "CDrawSpinButton",
     16, 10218, "增减按钮", 0, 0, "",
     "CDrawSpinButtonProp", 418, "属性-增减按钮", "sudo::DrawSpinButtonRd, sudo::DrawButtonBaseRd"},
    {16, "CDrawAssignButton", "CDrawButtonBase", &P::TagTypeAssignButton, kPage, 206, 0, "CDrawAssignButton",
     17, 10219, "赋值按钮", 0, 0, "",
     "CDrawAssignButtonProp", 419, "属性-赋值按钮", "sudo::DrawAssignButtonRd, sudo::DrawButtonBaseRd"},
    {17, "CDrawInchingButton", "CDrawButtonBase", &P::TagTypeInchingButton, kPage, 207, 0, "CDrawInchingButton",
     18, 10220, "点动按钮", 0, 0, "",
     "CDrawInchingButtonProp", 420, "属性-点动按钮", "sudo::DrawInchingButtonRd, sudo::DrawButtonBaseRd"},
    {18, "CDrawClock", "CDrawTextBase", &P::TagTypeClock, kPage | kMenu, 6, 0, "CDrawClock",
     21, 10221, "时钟控件", 0, 0, "",
     "CDrawClockProp", 421, "属性-时钟", "sudo::DrawClockRd, sudo::TextBaseRd"},
    {19, "CDrawPointer", "CDrawObj", &P::TagTypePointer, kPage, 7, 0, "CDrawPointer",
     22, 10222, "指针控件", 0, 0, "",
     "CDrawPointerProp", 422, "属性-指针", "sudo::DrawPointerRd"},
    {20, "CDrawProgress", "CDrawObj", &P::TagTypeProgress, kPage, 8, 0, "CDrawProgress",
     23, 10223, "进度控件", 0, 0, "",
     "CDrawProgressProp", 423, "属性-进度条", "sudo::DrawProgressRd"},
    {21, "CDrawTrendChart", "CDrawObj", &P::TagTypeTrendChart, kPage, 9, 0, "CDrawTrendChart",
     24, 10224, "趋势曲线", 0, 0, "",
     "CDrawTrendChartProp", 424, "属性-趋势曲线", "sudo::DrawTrendChartRd"},
    {22, "CDrawBitLamp", "CDrawObj", &P::TagTypeBitLamp, kPage, 10, 0, "CDrawBitLamp",
     25, 10225, "位状态灯", 0, 0, "",
     "CDrawBitLampProp", 425, "属性-位状态灯", "sudo::DrawBitLampRd"},
    {23, "CDrawMenuButton", "CDrawButtonBase", &P::TagTypeMenuButton, kPage, 203, 0, "CDrawLinkButton",
     19, 10226, "菜单按钮", 0, 0, "",
     "CDrawMenuButtonProp", 426, "属性-菜单按钮", "sudo::DrawMenuButtonRd, sudo::DrawButtonBaseRd"},
    {24, "CDrawMenuItem", "CDrawButtonBase", &P::TagTypeMenuItem, kMenu, 206, 0, "CDrawAssignButton",
     20, 10227, "菜单项目", 0, 0, "",
     "CDrawMenuItemProp", 428, "属性-菜单项", "sudo::DrawMenuItemRd, sudo::DrawButtonBaseRd"},
    {25, "CDrawBar", "CDrawObj", &P::TagTypeBar, kPage, 11, 0, "CDrawBar",
     26, 10228, "柱状图", 0, 0, "",
     "CDrawBarProp", 429, "属性-柱状图", "sudo::DrawBarRd"},
    {26, "CDrawImageSwipe", "CDrawObj", &P::TagTypeImageSwipe, kPage, 208, 0, "CDrawBitmapSwipe",
     27, 10229, "滑屏换图", 0, 0, "",
     "CDrawImageSwipeProp", 430, "属性-滑动换图", "sudo::DrawImageSwipeRd"},
    {27, "CDrawCanvas", "CDrawObj", &P::TagTypeCanvas, kPage, 12, 0, "CDrawCanvas",
     28, 10230, "画板控件", 0, 0, "",
     "CDrawCanvasProp", 432, "属性-画板", "sudo::DrawCanvasRd"},
    {28, "CDrawTimer1", "CDrawObj", &P::TagTypeTimer1, kPage, 13, 0, "CDrawTimer1",
     29, 10231, "增减定时器", 0, 0, "",
     "CDrawTimer1Prop", 433, "属性-增减定时器", "sudo::DrawTimer1Rd"},
    {29, "CDrawTextScrolling", "CDrawTextBase", &P::TagTypeTextScrolling, kPage | kMenu, 14, 0, "CDrawTextScrolling",
     30, 20232, "滚动文本", 0, 0, "",
     "CDrawTextScrollingProp", 434, "属性-滚动文本", "sudo::TextScrollingRd, sudo::TextBaseRd"},
    {30, "CDrawSlider", "CDrawObj", &P::TagTypeSlider, kPage, 209, 0, "CDrawSlider",
     31, 20144, "滑块控件", 0, 0, "",
     "CDrawSliderProp", 435, "属性-滑块", "sudo::DrawSliderRd"},
    {31, "CDrawQRCode", "CDrawObj", &P::TagTypeQRCode, kPage | kMenu, 15, 0, "CDrawQRCode",
     32, 20146, "二维码控件", 0, 0, "",
     "CDrawQRCodeProp", 436, "属性-二维码", "sudo::DrawQRCodeRd"},
    {32, "CDrawBitButton", "CDrawButtonBase", &P::TagTypeBitButton, kPage, 210, 0, "CDrawBitButton",
     33, 20148, "位按钮", 0, 0, "",
     "CDrawBitButtonProp", 437, "属性-位按钮", "sudo::DrawBitButtonRd, sudo::DrawButtonBaseRd"},
};
// clang-format on
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

// The type codes each container tries, in order.
constexpr int kPageTypes[] = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                              18, 19, 20, 21, 22, 23, 25, 26, 27, 28, 29, 30, 31, 32};
// These lists repeat by hand what the container bits in kKinds say, so a new kind has to be
// entered in both places. Types 2 and 3 are here although they have no tool: they can be created
// from a tag but not picked as a drawing tool.
constexpr int kKeyboardTypes[] = {4, 5, 6, 7, 12, 8, 9, 10, 2, 3};
constexpr int kMenuTypes[] = {24, 4, 5, 6, 7, 8, 9, 10, 11, 18, 29, 31};

// Factory functions of one kind. A null outline means the kind has not been registered; a null
// filled means it has no filled form.
struct Creators {
  DrawObjCreator outline = nullptr;
  DrawObjCreator filled = nullptr;
};

// The select command and the tool commands of the kinds the container accepts.
std::vector<UINT> ToolCommandsOf(int containerKind) {
  std::vector<UINT> commands{ID_DRAW_SELECT};
  for (const DrawObjKind& kind : kKinds) {
    // Rows with tool 0 have no drawing command, so they are left out even when the container
    // accepts the kind.
    if (!(kind.containers & (1u << containerKind)) || !kind.tool) continue;
    commands.push_back(kind.toolCommand);
    // A kind with two forms adds two commands in a row: the rectangle gives 10205 and then 10206.
    if (kind.toolFilled) commands.push_back(kind.toolFilledCommand);
  }
  return commands;
}

// The array is built on the first call, so a registration that runs while another source file's
// static objects are being initialised still finds it ready.
std::array<Creators, kKindCount>& Registry() {
  static std::array<Creators, kKindCount> registry;
  return registry;
}

}  // namespace

// The span points at the constant table itself, so it stays valid for the whole run.
std::span<const DrawObjKind> DrawObjKinds() { return kKinds; }

// Turns the type into a row index and checks it against the table: type 2 gives row 0, type 32
// gives row 30, and 1 or 33 gives null. The other functions use it as their test for a known type
// before they index the registry.
const DrawObjKind* FindDrawObjKind(int type) {
  const int index = type - kFirstType;
  return index >= 0 && index < kKindCount ? &kKinds[index] : nullptr;
}

std::span<const int> DrawObjTypesOf(int containerKind) {
  switch (containerKind) {
    case DRAWOBJ_IN_PAGE: return kPageTypes;
    case DRAWOBJ_IN_KEYBOARD: return kKeyboardTypes;
    case DRAWOBJ_IN_MENU: return kMenuTypes;
    // An unknown container accepts nothing, so a loop over the result, as in CreateByTag, simply
    // does not run.
    default: return {};
  }
}

std::span<const UINT> DrawToolCommandsOf(int editorKind) {
  // Built once, on the first call, and kept, because the returned spans point into these vectors.
  // The array is indexed by editorKind, so its entries must stand in the order of the container
  // codes.
  static const std::vector<UINT> lists[] = {ToolCommandsOf(DRAWOBJ_IN_PAGE), ToolCommandsOf(DRAWOBJ_IN_KEYBOARD),
                                            ToolCommandsOf(DRAWOBJ_IN_MENU)};
  if (editorKind < 0 || editorKind >= static_cast<int>(std::size(lists))) return {};
  return lists[editorKind];
}

int DrawToolOfCommand(UINT command) {
  if (command == ID_DRAW_SELECT) return DRAWTOOL_SELECT;
  for (const DrawObjKind& kind : kKinds) {
    // The test of kind.tool matters as well as the command: rows without a tool store command 0,
    // and without the test a command of 0 would match them. The filled form has the same guard.
    // Command 10206 fails on the rectangle's toolCommand, matches its toolFilledCommand and
    // returns tool 4.
    if (kind.tool && kind.toolCommand == command) return kind.tool;
    if (kind.toolFilled && kind.toolFilledCommand == command) return kind.toolFilled;
  }
  return -1;
}

// Enters the factories of one kind; it has to run before the first CreateDrawObj for that type. An
// unknown type or a missing outline factory is refused with FALSE, while createFilled may be null.
// A second registration of the same type replaces the first.
BOOL RegisterDrawObjCreator(int type, DrawObjCreator create, DrawObjCreator createFilled) {
  if (!FindDrawObjKind(type) || !create) return FALSE;
  Registry()[type - kFirstType] = {create, createFilled};
  return TRUE;
}

CDrawObj* CreateDrawObj(int type, BOOL filled, int x, int y) {
  if (!FindDrawObjKind(type)) return nullptr;
  const Creators& c = Registry()[type - kFirstType];
  // There is no fallback from one form to the other: asking for a filled object of a kind without
  // a filled factory returns null.
  const DrawObjCreator create = filled ? c.filled : c.outline;
  if (!create) return nullptr;
  try {
    return create(x, y);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

CDrawObj* CreateDrawObjForTool(int toolType, int x, int y, int* dragHandle) {
  // Zero marks "no tool" in the table, so it must be refused here; otherwise it would match the
  // first row.
  if (toolType <= 0) return nullptr;
  for (const DrawObjKind& kind : kKinds) {
    if (kind.tool != toolType && kind.toolFilled != toolType) continue;
    // The column that matched decides the form. Tool 5 matches the rounded rectangle's tool and
    // makes an outline; tool 6 matches its toolFilled and makes a filled one.
    CDrawObj* obj = CreateDrawObj(kind.type, kind.toolFilled == toolType, x, y);
    // The handle is written only when an object was made, so the caller's value stays as it was
    // after a failure.
    if (obj && dragHandle) *dragHandle = kind.type == kLineType ? 1 : 4;
    return obj;
  }
  return nullptr;
}

// Returns the length of the name, or 0 with an empty name for an unknown type. The strings must
// have consecutive ids in type order: type 4 loads kStrDrawObjTypeFirst + 2.
int GetDrawObjTypeName(int type, QString& name) {
  name.clear();
  if (!FindDrawObjKind(type)) return 0;
  name = LoadStr(kStrDrawObjTypeFirst + static_cast<UINT>(type - kFirstType));
  return static_cast<int>(name.size());
}

CDrawObj* CDrawObj::CreateByTag(int containerKind, const QString& tag) {
  if (tag.isEmpty()) return nullptr;
  for (const int type : DrawObjTypesOf(containerKind)) {
    // The lookup result is used without a null test, so each code in the container lists must have
    // a row in kKinds. A tag the container does not accept falls through to null, even if another
    // container knows it. The object starts as an outline at 0, 0.
    if (FindDrawObjKind(type)->tag() == tag) return CreateDrawObj(type, FALSE, 0, 0);
  }
  return nullptr;
}
