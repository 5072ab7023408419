// The records inside a compiled image's resources, byte for byte, shared by the
// compiler that writes them and the programs that read them (simulator, upload
// tools). Every integer is little-endian; an "offset" is a byte offset from the
// first byte of the main data (resource 1) unless its comment says otherwise.
// 0xFFFFFFFF in a 32-bit offset and 0xFFFF in a 16-bit index mean "none".
// prjbinreader.h reads them back with every offset and count checked.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "modelcore/format/initparam.h"
#include "modelcore/graphics/dib.h"  // VRK_RECT

static_assert(std::endian::native == std::endian::little, "records are written and read in place");

// ---- Resources -------------------------------------------------------------

enum PrjResourceId : uint32_t {
  PRJ_RES_INFO = 0,         // PRJ_INFO
  PRJ_RES_MAIN = 1,         // PRJ_MAIN_HEADER and the areas
  PRJ_RES_MAIN_MD5 = 2,     // MD5 of resource 1
  PRJ_RES_FONT_TABLE = 3,   // PRJ_TABLE_HEAD and 32 PRJ_FONT
  PRJ_RES_FONT_DATA = 4,    // glyph bitmaps
  PRJ_RES_FONT_MD5 = 5,     // the first 16 bytes of resource 3
  PRJ_RES_IMAGE_TABLE = 6,  // PRJ_TABLE_HEAD and PRJ_IMAGE entries
  PRJ_RES_IMAGE_DATA = 7,   // pixel data
  PRJ_RES_IMAGE_MD5 = 8,    // the first 16 bytes of resource 6
};

inline constexpr uint32_t kPrjNone32 = 0xFFFFFFFF;
inline constexpr uint16_t kPrjNone16 = 0xFFFF;
inline constexpr uint32_t kPrjFormatVersion = 0x00010003;
inline constexpr uint32_t kPrjMainHeaderSize = 56;
inline constexpr uint32_t kPrjMainHeaderConst = 24;  // the fixed value at header offset 44
inline constexpr uint32_t kPrjMainAlign = 8;         // each non-empty area of the main data
inline constexpr uint32_t kPrjBlockAlign = 4;        // each block inside an area, and each data part
inline constexpr uint32_t kPrjFontCount = 32;        // entries of the font table, ids 0..31
inline constexpr uint32_t kPrjMaxPageControls = 255;
// Page coordinates in a control record's VRK_RECT and a line's end points.
inline constexpr int32_t kPrjMinCoord = INT16_MIN;
inline constexpr int32_t kPrjMaxCoord = INT16_MAX;

// ---- Resource 0 ---------------------------------------------------------------

struct PRJ_INFO {
  uint8_t md5[16];    // MD5 of resource 1
  uint32_t version;   // kPrjFormatVersion
  uint32_t reserved;  // 0
  uint32_t mainSize;  // bytes of resource 1
  uint16_t width;     // screen width of the device model
  uint16_t height;
};
static_assert(sizeof(PRJ_INFO) == 32);
static_assert(offsetof(PRJ_INFO, version) == 16);
static_assert(offsetof(PRJ_INFO, reserved) == 20);
static_assert(offsetof(PRJ_INFO, mainSize) == 24);
static_assert(offsetof(PRJ_INFO, width) == 28);
static_assert(offsetof(PRJ_INFO, height) == 30);

// ---- Resource 1: header and tables ---------------------------------------------

struct PRJ_MAIN_HEADER {
  uint32_t headerSize;  // 56
  uint32_t version;     // kPrjFormatVersion
  uint32_t reserved0;
  uint16_t width;  // the device model's resolution, never exchanged for rotation
  uint16_t height;
  uint16_t startPage;  // page-table index; 0xFFFF with no pages
  uint16_t reserved1;
  uint32_t pageCount;
  uint32_t pageTable;  // 0 when pageCount is 0
  uint32_t regCount;
  uint32_t regTable;
  uint32_t initParamSize;  // 44
  uint32_t initParam;
  uint32_t constant24;  // kPrjMainHeaderConst
  uint32_t ctrlIndexCount;
  uint32_t ctrlIndexTable;
};
static_assert(sizeof(PRJ_MAIN_HEADER) == kPrjMainHeaderSize);
static_assert(offsetof(PRJ_MAIN_HEADER, version) == 4);
static_assert(offsetof(PRJ_MAIN_HEADER, reserved0) == 8);
static_assert(offsetof(PRJ_MAIN_HEADER, width) == 12);
static_assert(offsetof(PRJ_MAIN_HEADER, height) == 14);
static_assert(offsetof(PRJ_MAIN_HEADER, startPage) == 16);
static_assert(offsetof(PRJ_MAIN_HEADER, reserved1) == 18);
static_assert(offsetof(PRJ_MAIN_HEADER, pageCount) == 20);
static_assert(offsetof(PRJ_MAIN_HEADER, pageTable) == 24);
static_assert(offsetof(PRJ_MAIN_HEADER, regCount) == 28);
static_assert(offsetof(PRJ_MAIN_HEADER, regTable) == 32);
static_assert(offsetof(PRJ_MAIN_HEADER, initParamSize) == 36);
static_assert(offsetof(PRJ_MAIN_HEADER, initParam) == 40);
static_assert(offsetof(PRJ_MAIN_HEADER, constant24) == 44);
static_assert(offsetof(PRJ_MAIN_HEADER, ctrlIndexCount) == 48);
static_assert(offsetof(PRJ_MAIN_HEADER, ctrlIndexTable) == 52);

static_assert(sizeof(PRJ_INIT_PARAM) == 44);

enum PrjPageKind : uint16_t { PRJ_PAGE_PAGE = 0, PRJ_PAGE_KEYBOARD = 1, PRJ_PAGE_MENU = 2 };

// One per page, keyboard and menu; sorted by page id.
struct PRJ_PAGE {
  uint16_t kind;         // PrjPageKind
  uint16_t id;           // pages 0..4095, keyboards 4096..5119, menus 5120..6143
  uint16_t defaultCtrl;  // index among the page's controls; 0xFFFF none
  uint16_t ctrlCount;    // at most 255
  uint32_t firstCtrl;    // offset of the first PRJ_CTRL; 0xFFFFFFFF without controls
  uint32_t showData;     // PRJ_SEND_DATA sent on show; 0xFFFFFFFF none
  uint32_t hideData;     // PRJ_SEND_DATA sent on hide; 0xFFFFFFFF none
  uint32_t reserved;
};
static_assert(sizeof(PRJ_PAGE) == 24);
static_assert(offsetof(PRJ_PAGE, id) == 2);
static_assert(offsetof(PRJ_PAGE, defaultCtrl) == 4);
static_assert(offsetof(PRJ_PAGE, ctrlCount) == 6);
static_assert(offsetof(PRJ_PAGE, firstCtrl) == 8);
static_assert(offsetof(PRJ_PAGE, showData) == 12);
static_assert(offsetof(PRJ_PAGE, hideData) == 16);
static_assert(offsetof(PRJ_PAGE, reserved) == 20);

enum PrjCtrlType : uint8_t {
  PRJ_CTRL_LINE = 0,
  PRJ_CTRL_RECT = 1,  // also a page background colour
  PRJ_CTRL_ROUNDRECT = 2,
  PRJ_CTRL_ELLIPSE = 3,
  PRJ_CTRL_IMAGE = 4,  // also a page background image
  PRJ_CTRL_TEXT = 5,
  PRJ_CTRL_CLOCK = 6,
  PRJ_CTRL_POINTER = 7,
  PRJ_CTRL_PROGRESS = 8,
  PRJ_CTRL_TRENDCHART = 9,
  PRJ_CTRL_BITLAMP = 10,
  PRJ_CTRL_BAR = 11,
  PRJ_CTRL_CANVAS = 12,
  PRJ_CTRL_TIMER = 13,
  PRJ_CTRL_TEXTSCROLLING = 14,
  PRJ_CTRL_QRCODE = 15,
  PRJ_CTRL_KBINPUT = 200,  // keyboard input and keyboard limits
  PRJ_CTRL_INPUT = 201,    // dynamic text
  PRJ_CTRL_KEYBTN = 202,
  PRJ_CTRL_LINKBTN = 203,  // link button and menu button
  PRJ_CTRL_CHECKBTN = 204,
  PRJ_CTRL_SPINBTN = 205,
  PRJ_CTRL_ASSIGNBTN = 206,  // assign button and menu item
  PRJ_CTRL_INCHINGBTN = 207,
  PRJ_CTRL_IMAGESWIPE = 208,
  PRJ_CTRL_SLIDER = 209,
  PRJ_CTRL_BITBTN = 210,
};

inline constexpr uint8_t kPrjCtrlFlags = 1;

// The common header of every control; a page's controls lie back to back.
struct PRJ_CTRL {
  uint8_t type;     // PrjCtrlType
  uint8_t flags;    // kPrjCtrlFlags
  uint16_t id;      // 0..0xFFFE
  VRK_RECT rect;    // page coordinates
  uint32_t detail;  // offset of the detail record; 0xFFFFFFFF none
};
static_assert(sizeof(PRJ_CTRL) == 16);
static_assert(offsetof(PRJ_CTRL, flags) == 1);
static_assert(offsetof(PRJ_CTRL, id) == 2);
static_assert(offsetof(PRJ_CTRL, rect) == 4);
static_assert(offsetof(PRJ_CTRL, detail) == 12);

// One per control of every page; sorted by control id.
struct PRJ_CTRL_INDEX {
  uint32_t id;
  uint16_t page;  // page-table index
  uint16_t ctrl;  // index among the page's controls
};
static_assert(sizeof(PRJ_CTRL_INDEX) == 8);
static_assert(offsetof(PRJ_CTRL_INDEX, page) == 4);
static_assert(offsetof(PRJ_CTRL_INDEX, ctrl) == 6);

// PRJ_REG flags: bits 0-3 the value type, then these.
enum PrjRegTypeCode : uint8_t {
  PRJ_REG_TYPE_S8 = 1,
  PRJ_REG_TYPE_U8 = 2,
  PRJ_REG_TYPE_S16 = 3,
  PRJ_REG_TYPE_U16 = 4,
  PRJ_REG_TYPE_S32 = 5,
  PRJ_REG_TYPE_U32 = 6,
  PRJ_REG_TYPE_R32 = 7,
  PRJ_REG_TYPE_STR = 8,
};
inline constexpr uint8_t kPrjRegTypeMask = 0x0F;
inline constexpr uint8_t kPrjRegAlways = 0x10;
inline constexpr uint8_t kPrjRegWritable = 0x20;
inline constexpr uint8_t kPrjRegNotify = 0x40;

// One per register; sorted by address. Value cells hold S8/U8 in the first byte,
// S16/U16 in the first two, 32-bit values and IEEE singles in all four, the rest
// 0. For STR: value = offset of the PRJ_STR_VALUE block, min = 0, max = maximum
// text length in bytes.
struct PRJ_REG {
  uint16_t addr;  // 0..0xFFFE; 0xFF00..0xFF0F system registers
  uint8_t flags;
  uint8_t userCount;
  uint32_t users;  // offset of the PRJ_REG_USER list; 0xFFFFFFFF without users
  uint32_t value;
  uint32_t min;
  uint32_t max;
};
static_assert(sizeof(PRJ_REG) == 20);
static_assert(offsetof(PRJ_REG, flags) == 2);
static_assert(offsetof(PRJ_REG, userCount) == 3);
static_assert(offsetof(PRJ_REG, users) == 4);
static_assert(offsetof(PRJ_REG, value) == 8);
static_assert(offsetof(PRJ_REG, min) == 12);
static_assert(offsetof(PRJ_REG, max) == 16);

// A widget bound to a register. A list holds each pair once, by page index
// ascending and, within a page, by control index descending.
struct PRJ_REG_USER {
  uint16_t page;  // page-table index
  uint16_t ctrl;  // index among the page's controls
};
static_assert(sizeof(PRJ_REG_USER) == 4);

// ---- Blocks of the areas (the head; the bytes follow it) ---------------------

// String area: n text bytes in a multi-byte code page, the last one NUL.
struct PRJ_STRING {
  uint16_t size;  // n, 1..1024
};
static_assert(sizeof(PRJ_STRING) == 2);
inline constexpr uint32_t kPrjMaxStringBytes = 1023;  // without the NUL

// String-value area: capacity bytes, the initial text then NULs.
struct PRJ_STR_VALUE {
  uint16_t capacity;  // maximum length + 1, 2..1024
};
static_assert(sizeof(PRJ_STR_VALUE) == 2);

// Byte-data area: the length twice, then the bytes.
struct PRJ_BYTES {
  uint16_t length;
  uint16_t length2;
};
static_assert(sizeof(PRJ_BYTES) == 4);
inline constexpr uint32_t kPrjMaxBytes = 16384;

// Send-data area: bytes sent to the host as they are.
#pragma pack(push, 1)
struct PRJ_SEND_DATA {
  uint16_t length;  // 1..32
  uint8_t kind;     // 0
};
#pragma pack(pop)
static_assert(sizeof(PRJ_SEND_DATA) == 3);
inline constexpr uint32_t kPrjMaxSendData = 32;

// ---- Image references inside detail records -----------------------------------

// mode bit 0 set: `image` is an image id; clear: `image` is a register-table
// index and the image id is that register's value plus (mode >> 1).
struct PRJ_IMAGE_REF {
  uint16_t mode;
  int16_t x;  // source offset inside the image
  int16_t y;
  uint16_t image;  // image id or register index; 0xFFFF none
};
static_assert(sizeof(PRJ_IMAGE_REF) == 8);
static_assert(offsetof(PRJ_IMAGE_REF, x) == 2);
static_assert(offsetof(PRJ_IMAGE_REF, y) == 4);
static_assert(offsetof(PRJ_IMAGE_REF, image) == 6);

// Image ids the id base of a register-driven reference can reach: the base is
// kept in the 15 upper bits of the mode word.
inline constexpr uint32_t kPrjMaxImageIdBase = 32767;

// Swipe image (control type 208).
struct PRJ_SWIPE {
  PRJ_IMAGE_REF image;  // register-driven
  uint8_t mode;         // 0 none, 1 horizontal, 2 vertical
  uint8_t distance;     // percent of the widget; 0 when mode is 0
};
static_assert(sizeof(PRJ_SWIPE) == 10);
static_assert(offsetof(PRJ_SWIPE, mode) == 8);
static_assert(offsetof(PRJ_SWIPE, distance) == 9);

// ---- Detail records of the drawn shapes ----------------------------------------

// Line (control type 0); its PRJ_CTRL rectangle holds X1, Y1, X2, Y2 as drawn,
// not sorted.
struct PRJ_LINE {
  uint16_t color;  // RGB565
};
static_assert(sizeof(PRJ_LINE) == 2);

// Rectangle and ellipse (types 1 and 3), and a page background colour (type 1).
struct PRJ_RECT {
  uint16_t color;  // RGB565
  uint8_t filled;  // 1 filled, 0 outlined
  uint8_t reserved;
};
static_assert(sizeof(PRJ_RECT) == 4);
static_assert(offsetof(PRJ_RECT, filled) == 2);

// Rounded rectangle (type 2): the radius comes before the filled flag.
struct PRJ_ROUND_RECT {
  uint16_t color;  // RGB565
  uint8_t radius;  // 0..kPrjMaxCornerRadius
  uint8_t filled;
};
inline constexpr uint32_t kPrjMaxCornerRadius = UINT8_MAX;
static_assert(sizeof(PRJ_ROUND_RECT) == 4);
static_assert(offsetof(PRJ_ROUND_RECT, radius) == 2);
static_assert(offsetof(PRJ_ROUND_RECT, filled) == 3);

// ---- Detail records of the text widgets ----------------------------------------

enum PrjTextBackground : uint8_t { PRJ_TEXT_BK_NONE = 0, PRJ_TEXT_BK_COLOR = 1, PRJ_TEXT_BK_IMAGE = 2 };

// Margins and gaps of a text, each in one byte of PRJ_TEXT_HEAD.
inline constexpr uint32_t kPrjMaxTextGap = UINT8_MAX;

// The first 28 bytes of every text detail record. With a colour background the
// first reference holds the background colour in its bytes 0-1 and the active
// background colour in its bytes 2-3 (see PrjTextBkColors), the rest is 0; with
// an image background the two references name the background pictures (the
// second a copy of the first without an active picture); otherwise all is 0.
struct PRJ_TEXT_HEAD {
  uint8_t background;  // PrjTextBackground
  uint8_t align;       // 0 left, 1 centre, 2 right
  uint8_t marginH;
  uint8_t marginV;
  uint8_t lineGap;
  uint8_t charGap;
  uint8_t reserved;
  uint8_t font;            // font id
  uint16_t color;          // RGB565
  uint16_t activeColor;    // RGB565; the colour again when there is no active one
  PRJ_IMAGE_REF bk;        // offset 12
  PRJ_IMAGE_REF bkActive;  // offset 20
};
static_assert(sizeof(PRJ_TEXT_HEAD) == 28);
static_assert(offsetof(PRJ_TEXT_HEAD, align) == 1);
static_assert(offsetof(PRJ_TEXT_HEAD, marginH) == 2);
static_assert(offsetof(PRJ_TEXT_HEAD, marginV) == 3);
static_assert(offsetof(PRJ_TEXT_HEAD, lineGap) == 4);
static_assert(offsetof(PRJ_TEXT_HEAD, charGap) == 5);
static_assert(offsetof(PRJ_TEXT_HEAD, font) == 7);
static_assert(offsetof(PRJ_TEXT_HEAD, color) == 8);
static_assert(offsetof(PRJ_TEXT_HEAD, activeColor) == 10);
static_assert(offsetof(PRJ_TEXT_HEAD, bk) == 12);
static_assert(offsetof(PRJ_TEXT_HEAD, bkActive) == 20);

// The two colours of a colour background, as they lie at offsets 12 and 14.
inline void PrjSetTextBkColors(PRJ_TEXT_HEAD& head, uint16_t color, uint16_t active) {
  head.bk = PRJ_IMAGE_REF{color, static_cast<int16_t>(active), 0, 0};
}
inline void PrjTextBkColors(const PRJ_TEXT_HEAD& head, uint16_t& color, uint16_t& active) {
  color = head.bk.mode;
  active = static_cast<uint16_t>(head.bk.x);
}

// Static text (control type 5).
struct PRJ_TEXT_STC {
  PRJ_TEXT_HEAD head;
  uint32_t text;  // offset of a PRJ_STRING
};
static_assert(sizeof(PRJ_TEXT_STC) == 32);
static_assert(offsetof(PRJ_TEXT_STC, text) == 28);

// Input methods of a register text besides a keyboard's page index.
inline constexpr uint16_t kPrjInputHostOnly = 0xFFFE;
inline constexpr uint16_t kPrjInputHostAndKeys = 0xFFFF;
inline constexpr uint16_t kPrjTextAppendMode = 0x0001;

// Register text with input (control type 201).
struct PRJ_TEXT_DYN {
  PRJ_TEXT_HEAD head;
  uint16_t reg;       // register-table index
  uint16_t input;     // kPrjInput* or the page index of the keyboard
  uint8_t precision;  // 0xFF for a text register without precision
  uint8_t password;   // 1 shows the text as a password
  uint16_t flags;     // kPrjTextAppendMode
};
static_assert(sizeof(PRJ_TEXT_DYN) == 36);
static_assert(offsetof(PRJ_TEXT_DYN, reg) == 28);
static_assert(offsetof(PRJ_TEXT_DYN, input) == 30);
static_assert(offsetof(PRJ_TEXT_DYN, precision) == 32);
static_assert(offsetof(PRJ_TEXT_DYN, password) == 33);
static_assert(offsetof(PRJ_TEXT_DYN, flags) == 34);

enum PrjKbTextRole : uint16_t { PRJ_KB_TEXT_INPUT = 1, PRJ_KB_TEXT_LIMITS = 2 };

// Input box and limits text of an on-screen keyboard (control type 200).
struct PRJ_KB_TEXT {
  PRJ_TEXT_HEAD head;
  uint16_t role;  // PrjKbTextRole
};
static_assert(sizeof(PRJ_KB_TEXT) == 30);
static_assert(offsetof(PRJ_KB_TEXT, role) == 28);

// Scrolling text (control type 14).
struct PRJ_TEXT_SCROLL {
  PRJ_TEXT_HEAD head;
  uint16_t textReg;      // register-table index of the STR register
  uint16_t distanceReg;  // register-table index of the numeric register
  uint16_t interval;     // milliseconds, 50..5000
  uint8_t direction;     // 0 left to right, 1 right to left, 2 top to bottom, 3 bottom to top
  uint8_t reserved[5];
};
static_assert(sizeof(PRJ_TEXT_SCROLL) == 40);
static_assert(offsetof(PRJ_TEXT_SCROLL, textReg) == 28);
static_assert(offsetof(PRJ_TEXT_SCROLL, distanceReg) == 30);
static_assert(offsetof(PRJ_TEXT_SCROLL, interval) == 32);
static_assert(offsetof(PRJ_TEXT_SCROLL, direction) == 34);

// ---- Detail records of the buttons -----------------------------------------------

enum PrjButtonKind : uint16_t { PRJ_BTN_MOMENTARY = 0, PRJ_BTN_TOGGLE = 2 };

// The first 24 bytes of every button detail record but the bit button's.
struct PRJ_BTN_HEAD {
  uint16_t kind;  // PrjButtonKind
  uint8_t state;  // 0 in the image; the module's pressed and toggled bits
  uint8_t reserved0;
  PRJ_IMAGE_REF released;  // offset 4
  PRJ_IMAGE_REF pressed;   // offset 12; the released look again without a pressed picture
  uint8_t trigger;         // 1 acts on release, 0 on press
  uint8_t reserved1;
  uint16_t hold;  // milliseconds; a key button's control key code
};
static_assert(sizeof(PRJ_BTN_HEAD) == 24);
static_assert(offsetof(PRJ_BTN_HEAD, state) == 2);
static_assert(offsetof(PRJ_BTN_HEAD, released) == 4);
static_assert(offsetof(PRJ_BTN_HEAD, pressed) == 12);
static_assert(offsetof(PRJ_BTN_HEAD, trigger) == 20);
static_assert(offsetof(PRJ_BTN_HEAD, hold) == 22);

enum PrjAssignSource : uint8_t { PRJ_ASSIGN_FIXED = 0, PRJ_ASSIGN_REG = 1, PRJ_ASSIGN_KEYBOARD = 2 };
enum PrjValueType : uint8_t { PRJ_VALUE_S32 = 5, PRJ_VALUE_U32 = 6, PRJ_VALUE_FLOAT = 7, PRJ_VALUE_TEXT = 8 };

// Assign button and menu item (control type 206).
struct PRJ_ASSIGN_BTN {
  PRJ_BTN_HEAD head;
  uint16_t target;    // register-table index
  uint8_t source;     // PrjAssignSource
  uint8_t valueType;  // PrjValueType for a fixed value, else 0
  // A fixed value: int32, uint32 or IEEE single, or the offset of a PRJ_STRING;
  // otherwise the low 16 bits hold the source register's or the keyboard's index.
  uint32_t value;
};
static_assert(sizeof(PRJ_ASSIGN_BTN) == 32);
static_assert(offsetof(PRJ_ASSIGN_BTN, target) == 24);
static_assert(offsetof(PRJ_ASSIGN_BTN, source) == 26);
static_assert(offsetof(PRJ_ASSIGN_BTN, valueType) == 27);
static_assert(offsetof(PRJ_ASSIGN_BTN, value) == 28);

// Check button (control type 204).
struct PRJ_CHECK_BTN {
  PRJ_BTN_HEAD head;
  uint16_t reg;
  uint16_t reserved;
  uint32_t value;  // written, and shown as selected
};
static_assert(sizeof(PRJ_CHECK_BTN) == 32);
static_assert(offsetof(PRJ_CHECK_BTN, reg) == 24);
static_assert(offsetof(PRJ_CHECK_BTN, value) == 28);

// Spin button (control type 205).
struct PRJ_SPIN_BTN {
  PRJ_BTN_HEAD head;
  uint16_t reg;
  uint8_t wrap;  // 1 wraps at the register's limits
  uint8_t reserved;
  float step;
};
static_assert(sizeof(PRJ_SPIN_BTN) == 32);
static_assert(offsetof(PRJ_SPIN_BTN, reg) == 24);
static_assert(offsetof(PRJ_SPIN_BTN, wrap) == 26);
static_assert(offsetof(PRJ_SPIN_BTN, step) == 28);

// Inching button (control type 207): PRJ_SEND_DATA offsets, 0xFFFFFFFF when empty.
struct PRJ_INCHING_BTN {
  PRJ_BTN_HEAD head;
  uint32_t press;
  uint32_t release;
  uint32_t repeat;
  uint16_t interval;  // repeat interval in milliseconds
  uint16_t reserved;
};
static_assert(sizeof(PRJ_INCHING_BTN) == 40);
static_assert(offsetof(PRJ_INCHING_BTN, press) == 24);
static_assert(offsetof(PRJ_INCHING_BTN, release) == 28);
static_assert(offsetof(PRJ_INCHING_BTN, repeat) == 32);
static_assert(offsetof(PRJ_INCHING_BTN, interval) == 36);

// Key button (control type 202): the head's hold field is the control key code
// (0 for a character key); each character is one byte and 0, or a double-byte
// character, in the page's code page; both are 0 for control keys.
struct PRJ_KEY_BTN {
  PRJ_BTN_HEAD head;
  uint8_t lower[2];
  uint8_t upper[2];
};
static_assert(sizeof(PRJ_KEY_BTN) == 28);
static_assert(offsetof(PRJ_KEY_BTN, lower) == 24);
static_assert(offsetof(PRJ_KEY_BTN, upper) == 26);

// Link button and menu button (control type 203).
struct PRJ_LINK_BTN {
  PRJ_BTN_HEAD head;
  uint32_t data;      // PRJ_SEND_DATA sent when the button acts; 0xFFFFFFFF none
  uint32_t reserved;  // 0xFFFFFFFF
  uint16_t target;    // page index of the page, keyboard or menu; 0xFFFF none
  uint16_t reserved1;
};
static_assert(sizeof(PRJ_LINK_BTN) == 36);
static_assert(offsetof(PRJ_LINK_BTN, data) == 24);
static_assert(offsetof(PRJ_LINK_BTN, reserved) == 28);
static_assert(offsetof(PRJ_LINK_BTN, target) == 32);

enum PrjBitOperation : uint8_t { PRJ_BIT_SET = 1, PRJ_BIT_CLEAR = 2, PRJ_BIT_TOGGLE = 3, PRJ_BIT_MOMENTARY = 4 };

// Bit button (control type 210), without PRJ_BTN_HEAD.
struct PRJ_BIT_BTN {
  PRJ_IMAGE_REF released;
  PRJ_IMAGE_REF pressed;  // shown while all bits of the mask are set
  uint32_t mask;
  uint16_t reg;
  uint8_t operation;  // PrjBitOperation
  uint8_t reserved;
};
static_assert(sizeof(PRJ_BIT_BTN) == 24);
static_assert(offsetof(PRJ_BIT_BTN, pressed) == 8);
static_assert(offsetof(PRJ_BIT_BTN, mask) == 16);
static_assert(offsetof(PRJ_BIT_BTN, reg) == 20);
static_assert(offsetof(PRJ_BIT_BTN, operation) == 22);

// ---- Detail records of the gauges, clock, timer, canvas, QR code and chart -------

// Needle gauge (control type 7): its frames are rendered under the needle
// picture's id, one per step.
struct PRJ_POINTER {
  uint16_t image;  // id of the needle picture
  uint16_t reg;    // register-table index
};
static_assert(sizeof(PRJ_POINTER) == 4);
static_assert(offsetof(PRJ_POINTER, reg) == 2);

// Progress bar (control type 8); bytes 3 to 10 are 0 without text.
struct PRJ_PROGRESS {
  uint8_t direction;  // 0 L2R, 1 R2L, 2 T2B, 3 B2T
  uint8_t fgColor;    // 1: the foreground is a colour
  uint8_t bkColor;    // 1: the background is a colour
  uint8_t percentMode;
  uint8_t showText;
  uint8_t follow;  // 1: the text follows the bar's end
  uint8_t precision;
  uint8_t showPercent;
  uint16_t textColor;  // RGB565
  uint8_t font;
  uint8_t reserved0;
  uint16_t reg;  // register-table index
  uint16_t fg;   // RGB565
  uint8_t reserved1[6];
  uint16_t bk;  // RGB565; 0 without a colour background
  uint8_t reserved2[6];
};
static_assert(sizeof(PRJ_PROGRESS) == 30);
static_assert(offsetof(PRJ_PROGRESS, textColor) == 8);
static_assert(offsetof(PRJ_PROGRESS, font) == 10);
static_assert(offsetof(PRJ_PROGRESS, reg) == 12);
static_assert(offsetof(PRJ_PROGRESS, fg) == 14);
static_assert(offsetof(PRJ_PROGRESS, bk) == 22);

// Bar graph (control type 11): the fill's start, end and colour come from registers.
struct PRJ_BAR {
  uint8_t horizontal;
  uint8_t bkColor;  // 1: the background is a colour
  uint16_t startReg;
  uint16_t endReg;
  uint16_t colorReg;
  uint16_t bk;  // RGB565; 0 without a colour background
  uint8_t reserved[6];
};
static_assert(sizeof(PRJ_BAR) == 16);
static_assert(offsetof(PRJ_BAR, startReg) == 2);
static_assert(offsetof(PRJ_BAR, endReg) == 4);
static_assert(offsetof(PRJ_BAR, colorReg) == 6);
static_assert(offsetof(PRJ_BAR, bk) == 8);

// Slider (control type 209); offsets along the track count from the widget's
// left edge (horizontal) or top edge (vertical).
struct PRJ_SLIDER {
  uint8_t horizontal;
  uint8_t touch;         // 1: the thumb can be dragged
  uint8_t notifyOnDrop;  // 1: the register changes when the drag ends
  uint8_t background;    // 2 with a background picture, else 0
  uint16_t reg;          // register-table index
  uint16_t steps;
  PRJ_IMAGE_REF bk;  // zero without background
  PRJ_IMAGE_REF thumb;
  uint16_t thumbWidth;  // on the screen
  uint16_t thumbHeight;
  uint16_t minPos;
  uint16_t maxPos;
  uint16_t cross;  // offset of the track across its direction
  uint16_t reserved;
};
// Either side of a slider's thumb, in pixels.
inline constexpr uint32_t kPrjMaxSliderThumb = 1023;
// The farthest offset of minPos, maxPos and cross.
inline constexpr int32_t kPrjMaxSliderOffset = UINT16_MAX;
static_assert(sizeof(PRJ_SLIDER) == 36);
static_assert(offsetof(PRJ_SLIDER, reg) == 4);
static_assert(offsetof(PRJ_SLIDER, steps) == 6);
static_assert(offsetof(PRJ_SLIDER, bk) == 8);
static_assert(offsetof(PRJ_SLIDER, thumb) == 16);
static_assert(offsetof(PRJ_SLIDER, thumbWidth) == 24);
static_assert(offsetof(PRJ_SLIDER, thumbHeight) == 26);
static_assert(offsetof(PRJ_SLIDER, minPos) == 28);
static_assert(offsetof(PRJ_SLIDER, maxPos) == 30);
static_assert(offsetof(PRJ_SLIDER, cross) == 32);

// Bit lamp (control type 10): lit when all mask bits are set (allBits, never
// with mask 0) or when any of them is.
struct PRJ_BIT_LAMP {
  PRJ_IMAGE_REF lit;  // a missing picture: mode 1, id 0xFFFF
  PRJ_IMAGE_REF unlit;
  uint32_t mask;
  uint16_t reg;
  uint8_t allBits;
  uint8_t reserved;
};
static_assert(sizeof(PRJ_BIT_LAMP) == 24);
static_assert(offsetof(PRJ_BIT_LAMP, unlit) == 8);
static_assert(offsetof(PRJ_BIT_LAMP, mask) == 16);
static_assert(offsetof(PRJ_BIT_LAMP, reg) == 20);
static_assert(offsetof(PRJ_BIT_LAMP, allBits) == 22);

inline constexpr uint32_t kPrjClockMaxItems = 17;
inline constexpr uint16_t kPrjClockLiteral = 0x0001;  // item code: (offset << 8) | 1

// Clock (control type 6).
struct PRJ_CLOCK {
  PRJ_TEXT_HEAD head;
  uint32_t names;    // offset of a PRJ_CLOCK_NAMES in the clock-name area
  uint32_t literal;  // offset of a PRJ_BYTES in the byte-data area; 0xFFFFFFFF none
  uint16_t count;    // bits 0-4: number of items
  uint16_t items[kPrjClockMaxItems];
};
static_assert(sizeof(PRJ_CLOCK) == 72);
static_assert(offsetof(PRJ_CLOCK, names) == 28);
static_assert(offsetof(PRJ_CLOCK, literal) == 32);
static_assert(offsetof(PRJ_CLOCK, count) == 36);
static_assert(offsetof(PRJ_CLOCK, items) == 38);

// The locale's texts of a clock: designators, day and month names; the texts
// follow the head, each ended by a zero byte.
inline constexpr uint32_t kPrjClockNames = 40;
struct PRJ_CLOCK_NAMES {
  uint16_t offsets[kPrjClockNames];  // counted from the end of the head
};
static_assert(sizeof(PRJ_CLOCK_NAMES) == 80);

enum PrjTimerValueType : uint8_t { PRJ_TIMER_S32 = 5, PRJ_TIMER_U32 = 6, PRJ_TIMER_FLOAT = 7 };
inline constexpr uint8_t kPrjTimerWrap = 0x01;
inline constexpr uint8_t kPrjTimerEnabled = 0x02;

// Register timer (control type 13).
struct PRJ_TIMER {
  uint32_t interval;  // milliseconds
  uint32_t lastTick;  // 0; the module's own
  int32_t loop;       // ticks; -1 endless
  uint32_t value;     // added per tick, typed by `type`
  uint16_t reg;
  uint8_t type;   // PrjTimerValueType
  uint8_t flags;  // kPrjTimerWrap, kPrjTimerEnabled
};
static_assert(sizeof(PRJ_TIMER) == 20);
static_assert(offsetof(PRJ_TIMER, loop) == 8);
static_assert(offsetof(PRJ_TIMER, value) == 12);
static_assert(offsetof(PRJ_TIMER, reg) == 16);
static_assert(offsetof(PRJ_TIMER, type) == 18);
static_assert(offsetof(PRJ_TIMER, flags) == 19);

// Canvas (control type 12).
inline constexpr uint32_t kPrjCanvasMaxAddr = 0x20000;
struct PRJ_CANVAS {
  uint32_t addr;
};
static_assert(sizeof(PRJ_CANVAS) == 4);

// QR code (control type 15) of a text register.
struct PRJ_QRCODE {
  uint16_t reg;
  uint8_t scale;
  uint8_t version;  // 0: the smallest that holds the text
  uint8_t level;    // 0 L, 1 M, 2 Q, 3 H
  uint8_t reserved;
  uint16_t margin;  // 0..kPrjMaxQRMargin
  uint16_t color;   // RGB565
};
inline constexpr uint32_t kPrjMaxQRMargin = UINT16_MAX;
static_assert(sizeof(PRJ_QRCODE) == 10);
static_assert(offsetof(PRJ_QRCODE, scale) == 2);
static_assert(offsetof(PRJ_QRCODE, version) == 3);
static_assert(offsetof(PRJ_QRCODE, level) == 4);
static_assert(offsetof(PRJ_QRCODE, margin) == 6);
static_assert(offsetof(PRJ_QRCODE, color) == 8);

// One channel of a trend chart; an entry beyond the channel count has buffer
// 0xFF, colour 0 and no registers.
struct PRJ_TREND_CHANNEL {
  uint8_t buffer;  // sample buffer 0..7
  uint8_t reserved;
  uint16_t color;       // RGB565
  uint16_t offsetXReg;  // register-table indexes, 0xFFFF none
  uint16_t offsetYReg;
  uint16_t scaleXReg;
  uint16_t scaleYReg;
};
static_assert(sizeof(PRJ_TREND_CHANNEL) == 12);
static_assert(offsetof(PRJ_TREND_CHANNEL, color) == 2);
static_assert(offsetof(PRJ_TREND_CHANNEL, offsetXReg) == 4);
static_assert(offsetof(PRJ_TREND_CHANNEL, offsetYReg) == 6);
static_assert(offsetof(PRJ_TREND_CHANNEL, scaleXReg) == 8);
static_assert(offsetof(PRJ_TREND_CHANNEL, scaleYReg) == 10);

inline constexpr uint32_t kPrjTrendChannels = 8;
// Samples across a trend chart, at least 1.
inline constexpr uint32_t kPrjMaxTrendSamples = 1024;

// Trend chart (control type 9).
struct PRJ_TREND_CHART {
  uint8_t direction;  // 0 L2R, 1 R2L, 2 T2B, 3 B2T
  uint8_t depth;      // bits per sample
  uint16_t samples;   // samples across the chart, 1..kPrjMaxTrendSamples
  uint8_t reserved;
  uint8_t channelMask;  // the low n bits for n channels
  uint16_t selectReg;   // channel-select register index, 0xFFFF none
  PRJ_TREND_CHANNEL channels[kPrjTrendChannels];
};
static_assert(sizeof(PRJ_TREND_CHART) == 104);
static_assert(offsetof(PRJ_TREND_CHART, samples) == 2);
static_assert(offsetof(PRJ_TREND_CHART, channelMask) == 5);
static_assert(offsetof(PRJ_TREND_CHART, selectReg) == 6);
static_assert(offsetof(PRJ_TREND_CHART, channels) == 8);

// ---- Font and image tables (resources 3 and 6) --------------------------------

struct PRJ_TABLE_HEAD {
  // MD5 over the table from its byte 16 to its end, then the whole data resource.
  uint8_t md5[16];
  uint32_t entrySize;  // 24 fonts, 16 images
  uint32_t count;
};
static_assert(sizeof(PRJ_TABLE_HEAD) == 24);
static_assert(offsetof(PRJ_TABLE_HEAD, entrySize) == 16);
static_assert(offsetof(PRJ_TABLE_HEAD, count) == 20);

// Charset codes of PRJ_FONT.
enum PrjFontCharset : uint16_t {
  PRJ_CHARSET_ASCII = 1252,
  PRJ_CHARSET_GBK = 936,
  PRJ_CHARSET_GB2312 = 10936,
  PRJ_CHARSET_SHIFTJIS = 932,
  PRJ_CHARSET_KOREAN = 949,
  PRJ_CHARSET_BIG5 = 950,
};

inline constexpr uint8_t kPrjFontNoId = 0xFF;

// Entry i describes font id i. An id without a used font has id 0xFF, bytes 2..15
// zero and both offsets 0xFFFFFFFF. Offsets are into resource 4.
struct PRJ_FONT {
  uint8_t id;
  uint8_t one;       // 1
  uint16_t charset;  // PrjFontCharset
  uint8_t mbcWidth;
  uint8_t sbcWidth;
  uint8_t mbcHeight;  // 0 without the double-byte part
  uint8_t sbcHeight;  // 0 without the single-byte part
  uint16_t mbcCount;
  uint16_t sbcCount;
  uint16_t mbcGlyphSize;
  uint16_t sbcGlyphSize;
  uint32_t mbcData;
  uint32_t sbcData;
};
static_assert(sizeof(PRJ_FONT) == 24);
static_assert(offsetof(PRJ_FONT, one) == 1);
static_assert(offsetof(PRJ_FONT, charset) == 2);
static_assert(offsetof(PRJ_FONT, mbcWidth) == 4);
static_assert(offsetof(PRJ_FONT, sbcWidth) == 5);
static_assert(offsetof(PRJ_FONT, mbcHeight) == 6);
static_assert(offsetof(PRJ_FONT, sbcHeight) == 7);
static_assert(offsetof(PRJ_FONT, mbcCount) == 8);
static_assert(offsetof(PRJ_FONT, sbcCount) == 10);
static_assert(offsetof(PRJ_FONT, mbcGlyphSize) == 12);
static_assert(offsetof(PRJ_FONT, sbcGlyphSize) == 14);
static_assert(offsetof(PRJ_FONT, mbcData) == 16);
static_assert(offsetof(PRJ_FONT, sbcData) == 20);
static_assert(sizeof(PRJ_TABLE_HEAD) + kPrjFontCount * sizeof(PRJ_FONT) == 792);

enum PrjImageFormat : uint16_t {
  PRJ_IMAGE_RGB565 = 0,
  PRJ_IMAGE_ARGB = 2,
  PRJ_IMAGE_POINTS_RGB565 = 3,
  PRJ_IMAGE_POINTS_ARGB = 4,
  PRJ_IMAGE_JPEG = 5,
};

// Sorted by image id, no id twice. Offsets are into resource 7.
struct PRJ_IMAGE {
  uint16_t id;
  uint16_t format;  // bits 0-3 PrjImageFormat, bits 4-15 frame count
  // Page orientation, and never more than the page: the compiler draws every
  // picture on a page-sized surface before it stores it.
  uint16_t width;
  uint16_t height;
  uint32_t frameSize;
  uint32_t data;  // first frame; 0xFFFFFFFF without data
};
static_assert(sizeof(PRJ_IMAGE) == 16);
static_assert(offsetof(PRJ_IMAGE, format) == 2);
static_assert(offsetof(PRJ_IMAGE, width) == 4);
static_assert(offsetof(PRJ_IMAGE, height) == 6);
static_assert(offsetof(PRJ_IMAGE, frameSize) == 8);
static_assert(offsetof(PRJ_IMAGE, data) == 12);

// Head of one frame of a point-list image; the points follow it.
struct PRJ_POINT_FRAME {
  uint16_t x;   // smallest x
  uint16_t y;   // smallest y
  uint16_t cx;  // largest x - smallest x + 1
  uint16_t cy;
  uint32_t count;
};
static_assert(sizeof(PRJ_POINT_FRAME) == 12);
static_assert(offsetof(PRJ_POINT_FRAME, cx) == 4);
static_assert(offsetof(PRJ_POINT_FRAME, count) == 8);

// The points of a frame: format 3 holds the composed RGB565 colour, format 4 the
// 32-bit ARGB value; x and y are inside the picture.
#pragma pack(push, 1)
struct PRJ_POINT_RGB565 {
  uint16_t x;
  uint16_t y;
  uint16_t color;
};
#pragma pack(pop)
static_assert(sizeof(PRJ_POINT_RGB565) == 6);
struct PRJ_POINT_ARGB {
  uint16_t x;
  uint16_t y;
  uint32_t color;
};
static_assert(sizeof(PRJ_POINT_ARGB) == 8);
static_assert(offsetof(PRJ_POINT_ARGB, color) == 4);

// The frame count of an image entry has 12 bits.
inline constexpr uint32_t kPrjMaxImageFrames = 4095;
