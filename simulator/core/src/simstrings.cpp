/*
 * Keeps the simulator's Chinese interface texts in one constant table keyed by resource id and
 * gives the program a single lookup object over it.
 */
#include "simcore/simstrings.h"

namespace {
// Texts with %s or %d are format patterns, so an edited placeholder must still match the argument
// passed for that id. The ID_FILE, ID_VIEW, ID_COMM and ID_LOG entries hold a long description, a
// line break and a short label. The file filter alternates description and pattern between bars
// and ends with two bars.
constexpr StringTableEntry kEntries[] = {
    {IDS_READ_IMAGE_FAILED, "读取工程文件失败。\n%s"},
    {IDS_CREATE_READER_FAILED, "无法创建工程管理组件。\n%s"},
    {IDS_LOAD_GRAPH_FAILED, "加载图形管理组件失败。\n%s"},
    {IDS_NO_DEVICE_MODEL, "该设备配置信息不存在。\n%s"},
    {IDS_BAD_REG_ADDRESS, "寄存器地址(%d)无效。"},
    {IDS_KEYBOARD_NO_INPUT, "键盘(ID=%d)丢失输入框控件。"},
    {IDS_OPEN_PORT_FAILED, "%s\n打开串口失败，可能串口名称不正确或者该串口已经被其他程序占用。"},
    {IDS_APP_TITLE, "Panelwright-工程仿真"},
    {IDS_APP_NAME, "Panelwright Simulator"},
    {IDS_LABEL_PORT, "端口："},
    {IDS_LABEL_BAUD, "波特："},
    {IDS_REFRESH_PORTS, "刷新..."},
    {IDS_BAR_STD, "标准"},
    {IDS_PANE_RES, "资源"},
    {IDS_PANE_LOG, "日志"},
    {IDS_TAB_PAGES, "页面"},
    {IDS_TAB_KEYBOARDS, "键盘"},
    {IDS_TAB_IMAGES, "图像"},
    {IDS_TAB_MENUS, "菜单"},
    {IDS_COL_PAGE_ID, "ID"},
    {IDS_COL_PAGE_CTRLS, "控件数"},
    {IDS_COL_KEYBOARD_NO, "编号"},
    {IDS_COL_KEYBOARD_CTRLS, "控件数"},
    {IDS_COL_MENU_ID, "ID"},
    {IDS_COL_MENU_CTRLS, "控件数"},
    {IDS_COL_IMAGE_ID, "ID"},
    {IDS_COL_IMAGE_WIDTH, "宽度"},
    {IDS_COL_IMAGE_HEIGHT, "高度"},
    {IDS_OPEN_FILTER, "已编译工程文件(*.vrkbin)|*.vrkbin|所有文件(*.*)|*.*||"},
    {IDS_OPEN_EXT, "vrkbin"},
    {IDS_NO_PORT_NAME, "请从串口列表中选择一个串口名称或输入串口名称。"},
    {IDS_NO_BAUD, "请选择一个串口波特率。"},
    {ID_FILE_OPEN, "打开已编译的工程文件\n打开"},
    {ID_VIEW_RES, "显示或隐藏资源窗口\n资源窗口"},
    {ID_VIEW_LOG, "显示或隐藏日志窗口\n显示或隐藏日志窗口"},
    {ID_COMM_OPEN, "打开该串口进行通信\n打开串口"},
    {ID_COMM_PORT, "显示可用的串口\n可用串口"},
    {ID_COMM_BAUD, "该串口支持的波特率\n波特率"},
    {ID_LOG_CLEAR, "清空日志窗口\n清空"},
};
constexpr CStringTable kTable{kEntries};
}  // namespace

// The table is a compile-time constant, so the reference stays valid for the whole run.
const CStringTable& SimStringTable() { return kTable; }
