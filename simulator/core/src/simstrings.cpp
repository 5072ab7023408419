#include "simcore/simstrings.h"

namespace {
constexpr StringTableEntry kEntries[] = {
    {IDS_READ_IMAGE_FAILED, "读取工程文件失败。\n%s"},
    {IDS_CREATE_READER_FAILED, "无法创建工程管理组件。\n%s"},
    {IDS_LOAD_GRAPH_FAILED, "加载图形管理组件失败。\n%s"},
    {IDS_NO_DEVICE_MODEL, "该设备配置信息不存在。\n%s"},
    {IDS_OPEN_PORT_FAILED, "%s\n打开串口失败，可能串口名称不正确或者该串口已经被其他程序占用。"},
};
constexpr CStringTable kTable{kEntries};
}  // namespace

const CStringTable& SimStringTable() { return kTable; }
