/*
 * Pairs each message id with its text; where a text holds "%s", the output path or the error's
 * text goes in.
 */
#include "tovstrings.h"

namespace {

constexpr StringTableEntry kEntries[] = {
    {kMsgNoSource, "请输入一个有效的工程编译文件。"},
    {kMsgNoOutput, "请输入一个有效的输出文件名。"},
    {kMsgCreateFailed, "建立输出文件失败。\n%s"},
    {kMsgNoLoader, "无法建立工程管理组件。\n%s"},
    {kMsgLoadFailed, "加载工程文件失败。\n%s"},
    {kMsgReadFailed, "读取资源失败。\n%s"},
    {kMsgWriteFailed, "写入资源失败。\n%s"},
    {kMsgOverwrite, "文件已经存在，要覆盖它吗？\n%s"},
    {kMsgDone, "已经成功输出文件。\n%s"},
};

}  // namespace

const CStringTable kTovStrings{kEntries};
