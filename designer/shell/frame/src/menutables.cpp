/*
 * Holds the two menu bars, one for an open project and one for none, and the accelerator keys as
 * constant tables. Each bar is a list of popups, and each popup a list of command ids with their
 * texts. The frame walks both bars to create its actions, so an id listed in neither gets no
 * action there. Nothing here runs a command; the ids are resolved by the frame's command router.
 */
#include "shellframe/menutables.h"

#include "document/drawobjview.h"
#include "shellframe/cmdids.h"

namespace {

// An item with id 0 and no text is a separator, so code that reads texts must test the id first.
// kRecentSubMenu only marks where the recent projects go. In the texts "&" marks the access key,
// and the part after the tab is the key shown beside the item.
constexpr CMenuItemDef kFile101[] = {
    {ID_NEW_PROJECT, "新建工程(&N)\tCtrl+N"},
    {ID_OPEN_PROJECT, "打开工程(&O)\tCtrl+O"},
    {0, nullptr},
    {kRecentSubMenu, kRecentTitle},
    {0, nullptr},
    {ID_APP_EXIT, "退出(&X)"},
};
// Without a project only the layout reset is offered here; the commands that toggle panes and bars
// still get their actions from the other menu's table.
constexpr CMenuItemDef kView101[] = {{ID_RESET_LAYOUT, "恢复默认界面设置(&D)"}};
constexpr CMenuItemDef kProject101[] = {{ID_SIMULATE, "演示工程(&S)..."}, {ID_UPLOAD, "上传工程(&U)..."}};
// Used by both menu bars, as is kHelp, so a change here shows up with and without a project.
constexpr CMenuItemDef kTools[] = {
    {ID_VERSION_QUERY, "检测固件版本信息(&V)..."}, {0, nullptr}, {ID_MASS_PRODUCTION, "量产工具(&M)..."}, {0, nullptr},
    {ID_SERIAL_ASSISTANT, "串口调试助手(&H)..."},
};
constexpr CMenuItemDef kHelp[] = {{ID_APP_ABOUT, "联系我们(&C)..."}};

// The bar without a project has no edit, drawing or layout popup.
constexpr CPopupDef kMenu101[] = {
    {"文件(&F)", kFile101}, {"视图(&V)", kView101}, {"工程(&P)", kProject101},
    {"工具(&T)", kTools},   {"帮助(&H)", kHelp},
};

// Repeats the items of kFile101 and adds saving, backup and closing. Keep the shared texts alike:
// the frame makes one action per id and takes its text from this bar.
constexpr CMenuItemDef kFile102[] = {
    {ID_NEW_PROJECT, "新建工程(&N)\tCtrl+N"},
    {ID_OPEN_PROJECT, "打开工程(&O)\tCtrl+O"},
    {ID_SAVE_PROJECT, "保存工程(&S)\tCtrl+S"},
    {ID_BACKUP_PROJECT, "备份工程(&B)..."},
    {0, nullptr},
    {ID_CLOSE_PROJECT, "关闭工程(&C)"},
    {0, nullptr},
    {kRecentSubMenu, kRecentTitle},
    {0, nullptr},
    {ID_APP_EXIT, "退出(&X)"},
};
// The keys in these texts are for display; an action's shortcut comes from kAccel, so a changed
// key has to be edited in both places.
constexpr CMenuItemDef kEdit102[] = {
    {ID_EDIT_UNDO, "撤消(&U)\tCtrl+Z"},
    {ID_EDIT_REDO, "恢复(&R)\tCtrl+Y"},
    {0, nullptr},
    {ID_EDIT_CLEAR, "删除(&D)\tDelete"},
    {ID_EDIT_CUT, "剪切(&T)\tCtrl+X"},
    {ID_EDIT_COPY, "复制(&C)\tCtrl+C"},
    {ID_EDIT_PASTE, "粘贴(&P)\tCtrl+V"},
    {0, nullptr},
    {ID_EDIT_SELECT_ALL, "全选(&A)\tCtrl+A"},
    {0, nullptr},
    {ID_SHOW_TEXT_BORDER, "显示文本虚线框(&B)"},
    {ID_SHOW_REG_ADDRESS, "显示寄存器地址(&R)"},
    {0, nullptr},
    {ID_SAVE_PAGE_PICTURE, "保存当前页面内容为图像(&S)..."},
};
// The bar and pane items have a matching row in the frame's toggle table, which supplies their
// tick.
constexpr CMenuItemDef kView102[] = {
    {ID_VIEW_STD_BAR, "标准工具栏(&A)"},
    {ID_VIEW_OBJS_BAR, "控件工具栏(&C)"},
    {ID_VIEW_LAYOUT_BAR, "布局工具栏(&L)"},
    {ID_VIEW_TOOLS_BAR, "工具工具栏(&T)"},
    {ID_VIEW_STATUS_BAR, "状态栏(&S)"},
    {0, nullptr},
    {ID_VIEW_PAGES, "页面窗口(&P)"},
    {ID_VIEW_KEYBOARDS, "键盘窗口(&K)"},
    {ID_VIEW_MENUS, "菜单窗口(&M)"},
    {ID_VIEW_USER_IMAGES, "图像窗口(&I)"},
    {ID_VIEW_OBJ_LIST, "控件列表(&J)"},
    {ID_VIEW_PROPERTIES, "属性窗口(&R)"},
    {0, nullptr},
    {ID_VIEW_BUILD_LOG, "编译窗口(&B)"},
    {ID_VIEW_FIND_LOG, "查找窗口(&F)"},
    {0, nullptr},
    {ID_RESET_LAYOUT, "恢复默认界面设置(&D)"},
};
// The tools are given by plain numbers that must match those in the object toolbar's table, which
// holds the same set of ids in a slightly different order. The ids don't follow the menu order, so
// sorting them would shuffle the menu. These texts have neither access keys nor shortcuts.
constexpr CMenuItemDef kDraw102[] = {
    {10203, "选择工具"},
    {0, nullptr},
    {10204, "直线"},
    {10205, "矩形"},
    {10206, "实心矩形"},
    {10207, "圆角矩形"},
    {10208, "实心圆角矩形"},
    {10209, "椭圆"},
    {10210, "实心椭圆"},
    {0, nullptr},
    {10211, "静态图像"},
    {10212, "可变图像"},
    {10229, "滑屏换图"},
    {0, nullptr},
    {10213, "静态文本"},
    {10214, "参数显示"},
    {20232, "滚动文本"},
    {0, nullptr},
    {10216, "跳转按钮"},
    {10215, "按键按钮"},
    {10217, "选择按钮"},
    {10218, "增减按钮"},
    {10220, "点动按钮"},
    {10219, "赋值按钮"},
    {20148, "位按钮"},
    {10225, "位状态灯"},
    {10226, "菜单按钮"},
    {10227, "菜单项目"},
    {0, nullptr},
    {10231, "增减定时器"},
    {10221, "时钟控件"},
    {0, nullptr},
    {10223, "进度控件"},
    {20144, "滑块控件"},
    {0, nullptr},
    {10222, "指针控件"},
    {10224, "趋势曲线"},
    {10228, "柱状图"},
    {10230, "画板控件"},
    {20146, "二维码控件"},
};
// Popup of the commands that change stacking order, alignment, spacing, size, grid and locking.
// Access keys are unique within the popup; a new item needs a free letter.
constexpr CMenuItemDef kLayout102[] = {
    {ID_OBJ_MOVE_UP, "上移(&U)"},
    {ID_OBJ_MOVE_DOWN, "下移(&D)"},
    {ID_OBJ_MOVE_TOP, "移到顶层(&T)"},
    {ID_OBJ_MOVE_BOTTOM, "移到底层(&B)"},
    {0, nullptr},
    {ID_ALIGN_LEFT, "左对齐(&L)"},
    {ID_ALIGN_RIGHT, "右对齐(&R)"},
    {ID_ALIGN_TOP, "上对齐(&O)"},
    {ID_ALIGN_BOTTOM, "下对齐(&M)"},
    {ID_CENTER_HORZ, "水平居中对齐(&H)"},
    {ID_CENTER_VERT, "垂直居中对齐(&V)"},
    {ID_DISTRIBUTE_HORZ, "水平平均分布(&P)"},
    {ID_DISTRIBUTE_VERT, "垂直平均分布(&A)"},
    {0, nullptr},
    {ID_SAME_WIDTH, "等宽(&W)"},
    {ID_SAME_HEIGHT, "等高(&E)"},
    {ID_SAME_SIZE, "等大(&S)"},
    {0, nullptr},
    {ID_SHOW_GRID, "显示网格(&G)"},
    {ID_GRID_SETTINGS, "设置网格(&I)..."},
    {0, nullptr},
    {ID_OBJ_LOCK, "锁定对象(&C)"},
    {ID_OBJ_UNLOCK, "解锁对象(&K)"},
    {0, nullptr},
};
// Simulating and uploading are also in kProject101, because the frame keeps both enabled without
// an open project.
constexpr CMenuItemDef kProject102[] = {
    {ID_COMPILE, "编译工程(&C)..."},
    {0, nullptr},
    {ID_SIMULATE, "演示工程(&S)..."},
    {ID_UPLOAD, "上传工程(&U)..."},
    {0, nullptr},
    {ID_PROJECT_PROPS, "配置工程参数(&P)..."},
    {0, nullptr},
    {ID_FONT_MGR, "配置字库(&F)..."},
    {ID_REGISTER_MGR, "配置寄存器(&R)..."},
    {0, nullptr},
    {ID_DEVICE_PARAMS, "配置设备参数(&D)..."},
    {0, nullptr},
    {ID_RENUMBER_OBJ_IDS, "重排工程内控件ID(&I)"},
};

// The popups appear in this order. The first popup holding an id supplies its text, so an id
// listed twice with different texts would show only the first.
constexpr CPopupDef kMenu102[] = {
    {"文件(&F)", kFile102},   {"编辑(&E)", kEdit102},    {"视图(&V)", kView102}, {"绘图(&D)", kDraw102},
    {"布局(&L)", kLayout102}, {"工程(&P)", kProject102}, {"工具(&T)", kTools},   {"帮助(&H)", kHelp},
};

// The single source of the actions' shortcuts: an id has at most one effective key, as the lookup
// stops at its first entry. The key names are read as Latin-1 and parsed by QKeySequence.
constexpr CAccelDef kAccel[] = {
    {ID_EDIT_COPY, "Ctrl+C"},   {ID_EDIT_CUT, "Ctrl+X"},        {ID_EDIT_PASTE, "Ctrl+V"},
    {ID_EDIT_REDO, "Ctrl+Y"},   {ID_EDIT_SELECT_ALL, "Ctrl+A"}, {ID_EDIT_UNDO, "Ctrl+Z"},
    {ID_NEW_PROJECT, "Ctrl+N"}, {ID_OPEN_PROJECT, "Ctrl+O"},    {ID_SAVE_PROJECT, "Ctrl+S"},
};

}  // namespace

// The spans point into constant tables that last as long as the program, so callers may keep them.
std::span<const CPopupDef> MenuNoProject() { return kMenu101; }
std::span<const CPopupDef> MenuProject() { return kMenu102; }
std::span<const CAccelDef> AccelTable() { return kAccel; }
