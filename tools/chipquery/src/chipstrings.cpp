/*
 * Defines the table that maps the program's message ids to their Chinese texts.
 */
#include "chipstrings.h"

namespace {

constexpr StringTableEntry kEntries[] = {
    {kMsgNoUsb, "初始化USB失败。"},
    {kMsgNoModule, "未检测到彩屏设备\r\n请用USB线连接好彩屏和电脑。"},
    {kMsgReadFailed, "读取彩屏信息失败。"},
};

}  // namespace

const CStringTable kChipStrings{kEntries};
