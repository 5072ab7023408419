#include "simcore/simstrings.h"

namespace {
constexpr StringTableEntry kEntries[] = {
    {IDS_OPEN_PORT_FAILED, "%s\n打开串口失败，可能串口名称不正确或者该串口已经被其他程序占用。"},
};
constexpr CStringTable kTable{kEntries};
}  // namespace

const CStringTable& SimStringTable() { return kTable; }
