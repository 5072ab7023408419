// The designer's one table of widget kinds: for each type code its class and
// base, display name, project-file tag and the containers that accept it, the
// compiled control code (and sub-kind) with the simulator class that runs it,
// the drawing tools and editor commands that create it, its property page with
// dialog id and title, and its undo records. Beside it the registry in which
// the widget kinds' library registers one creator per kind (shapes also their
// filled one); a kind without a creator stays in the table and creates nothing.
#pragma once

#include <QString>
#include <span>

#include "platform/wintypes.h"

class CDrawObj;

// Designer type codes.
enum DrawObjType : int {
  DRAWOBJ_KEYBOARD_INPUT = 2,
  DRAWOBJ_KEYBOARD_LIMITS = 3,
  DRAWOBJ_LINE = 4,
  DRAWOBJ_RECT = 5,
  DRAWOBJ_ROUND_RECT = 6,
  DRAWOBJ_ELLIPSE = 7,
  DRAWOBJ_IMAGE_STC = 8,
  DRAWOBJ_IMAGE_DYN = 9,
  DRAWOBJ_TEXT_STC = 10,
  DRAWOBJ_TEXT_DYN = 11,
  DRAWOBJ_KEY_BUTTON = 12,
  DRAWOBJ_LINK_BUTTON = 13,
  DRAWOBJ_CHECK_BUTTON = 14,
  DRAWOBJ_SPIN_BUTTON = 15,
  DRAWOBJ_ASSIGN_BUTTON = 16,
  DRAWOBJ_INCHING_BUTTON = 17,
  DRAWOBJ_CLOCK = 18,
  DRAWOBJ_POINTER = 19,
  DRAWOBJ_PROGRESS = 20,
  DRAWOBJ_TREND_CHART = 21,
  DRAWOBJ_BIT_LAMP = 22,
  DRAWOBJ_MENU_BUTTON = 23,
  DRAWOBJ_MENU_ITEM = 24,
  DRAWOBJ_BAR = 25,
  DRAWOBJ_IMAGE_SWIPE = 26,
  DRAWOBJ_CANVAS = 27,
  DRAWOBJ_TIMER1 = 28,
  DRAWOBJ_TEXT_SCROLLING = 29,
  DRAWOBJ_SLIDER = 30,
  DRAWOBJ_QR_CODE = 31,
  DRAWOBJ_BIT_BUTTON = 32,
};

// Drawing-tool types; 1 does not exist.
enum DrawToolType : int {
  DRAWTOOL_SELECT = 0,
  DRAWTOOL_LINE = 2,
  DRAWTOOL_RECT = 3,
  DRAWTOOL_RECT_FILLED = 4,
  DRAWTOOL_ROUND_RECT = 5,
  DRAWTOOL_ROUND_RECT_FILLED = 6,
  DRAWTOOL_ELLIPSE = 7,
  DRAWTOOL_ELLIPSE_FILLED = 8,
  DRAWTOOL_IMAGE_STC = 9,
  DRAWTOOL_IMAGE_DYN = 10,
  DRAWTOOL_TEXT_STC = 11,
  DRAWTOOL_TEXT_DYN = 12,
  DRAWTOOL_KEY_BUTTON = 13,
  DRAWTOOL_LINK_BUTTON = 14,
  DRAWTOOL_CHECK_BUTTON = 15,
  DRAWTOOL_SPIN_BUTTON = 16,
  DRAWTOOL_ASSIGN_BUTTON = 17,
  DRAWTOOL_INCHING_BUTTON = 18,
  DRAWTOOL_MENU_BUTTON = 19,
  DRAWTOOL_MENU_ITEM = 20,
  DRAWTOOL_CLOCK = 21,
  DRAWTOOL_POINTER = 22,
  DRAWTOOL_PROGRESS = 23,
  DRAWTOOL_TREND_CHART = 24,
  DRAWTOOL_BIT_LAMP = 25,
  DRAWTOOL_BAR = 26,
  DRAWTOOL_IMAGE_SWIPE = 27,
  DRAWTOOL_CANVAS = 28,
  DRAWTOOL_TIMER1 = 29,
  DRAWTOOL_TEXT_SCROLLING = 30,
  DRAWTOOL_SLIDER = 31,
  DRAWTOOL_QR_CODE = 32,
  DRAWTOOL_BIT_BUTTON = 33,
};

// The command that selects the select tool ("选择工具").
inline constexpr UINT ID_DRAW_SELECT = 10203;

// Builds a widget of one kind at a page point; null when memory is short.
using DrawObjCreator = CDrawObj* (*)(int x, int y);

// One row of the table. Texts are UTF-8; an empty text or 0 means "none".
struct DrawObjKind {
  int type;               // designer type code 2..32
  const char* className;  // the designer class
  const char* baseName;   // its base: CDrawObj, CDrawTextBase or CDrawButtonBase
  QString (*tag)();       // the project-file tag (CDrawObjPersist::TagType...)
  UINT containers;        // bit 1 << DRAWOBJ_IN_... per container that accepts it
  int controlCode;        // first byte of the compiled control record
  int subKind;            // the keyboard boxes' sub-kind byte (1 input, 2 limits)
  const char* simClass;   // the class the simulator runs the control code with
  int tool;               // drawing-tool type
  UINT toolCommand;       // the editor command that selects it
  const char* toolText;   // its menu text under "绘图(D)"
  int toolFilled;         // the filled shape's tool, command and menu text
  UINT toolFilledCommand;
  const char* toolFilledText;
  const char* pageClass;  // the property page
  int dialogId;           // its dialog template
  const char* pageTitle;  // its dialog title
  const char* records;    // the undo records of the kind's own properties
};

// Every kind, by type code.
std::span<const DrawObjKind> DrawObjKinds();
// The kind of a type code; null for a code outside the table.
const DrawObjKind* FindDrawObjKind(int type);
// The tags a container accepts, in the order they are tried; empty for an
// unknown container kind.
std::span<const int> DrawObjTypesOf(int containerKind);

// The tool commands an editor (DRAWOBJ_IN_PAGE, _KEYBOARD, _MENU, the kind of
// container it edits) offers: the select tool, then the tools of every kind the
// container accepts, by type code. Empty for another editor kind.
std::span<const UINT> DrawToolCommandsOf(int editorKind);
// The tool type a command selects; -1 for a command that selects none.
int DrawToolOfCommand(UINT command);

// Makes `create` the creator of the kind (and `createFilled` that of its filled
// form); FALSE for a code outside the table or a null creator. A later call
// replaces an earlier one.
BOOL RegisterDrawObjCreator(int type, DrawObjCreator create, DrawObjCreator createFilled = nullptr);
// Calls a kind's creator at (x, y); null without one or when it fails.
CDrawObj* CreateDrawObj(int type, BOOL filled, int x, int y);
// The creation step of a drawing tool: the widget of the tool type at (x, y),
// and in *dragHandle the handle the drag then moves (1, the second end, for a
// line; 4, bottom-right, for every other kind). Null for a tool type outside
// the table or a failed creator.
CDrawObj* CreateDrawObjForTool(int toolType, int x, int y, int* dragHandle);

// The display name of a type code (strings 1300..1330) into `name`, and its
// length; 0 and an empty name for a code outside the table.
int GetDrawObjTypeName(int type, QString& name);
